#pragma once
// The main window's one common dialog, shared by the open, save and font
// commands. What a command does not set keeps the value the last use left:
// the title last given, the file name chosen last, the font face chosen last.
#include <QString>
#include <optional>

class SharedDialog {
 public:
  // The open dialog with this title (remembered for later file dialogs).
  std::optional<QString> ShowOpen(const QString& title, const QString& filter, int flags);
  // The save dialog; it shows the title last given.
  std::optional<QString> ShowSave(const QString& filter, int flags);
  // The font dialog; returns the face afterwards, which a cancel leaves as it was.
  QString ShowFont(int flags);

 private:
  QString title_;
  QString fileName_;
  QString fontName_;
};

// CommonDialog1 of the main window.
SharedDialog& CommonDialog1();

#pragma once
// The script editor "Script Editor": a plain text control for client-side
// scripts, buttons that insert skeletons, save and open through the main
// window's shared dialog, a copy to the clipboard, and "Send To Varnello",
// which opens the script in a new numbered document. At most one exists; its
// close box destroys it and its text. It cannot be maximised.
#include <QWidget>

class QTabWidget;
class RichTextBox;

class Form9 : public QWidget {
  Q_OBJECT

 public:
  // The "Script Editor" menu item: made when missing, shown, brought forward.
  static void ShowWindow();
  static Form9* Existing();

  RichTextBox* scripter() const { return scripter_; }

 protected:
  void changeEvent(QEvent* e) override;

 private:
  explicit Form9(QWidget* parent);
  void Insert(QStringView text);
  void Save();
  void Open();
  void CopyToClipboard();
  void SendToVarnello();

  QTabWidget* tabs_ = nullptr;
  RichTextBox* scripter_ = nullptr;
};

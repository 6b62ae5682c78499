#pragma once
// The settings window "Settings": the two colours, the user name, the page
// template editor and "Save And Exit". At most one exists; LoadSettings makes
// it (hidden) and hides it, only its close box destroys it. It keeps one
// colour dialog for its lifetime: the dialog starts from the colour it
// returned last, black in a window made afresh.
#include <QWidget>

#include "controls/colour.h"


class Form4 : public QWidget {
  Q_OBJECT

 public:
  // The window, made (hidden) when there is none.
  static Form4* Instance();
  // The window if there is one.
  static Form4* Existing();
  // The "Settings" menu item: shows it, or brings it forward.
  static void ShowWindow();

  void SetBackgroundColour(Colour colour);

 private:
  explicit Form4(QWidget* parent);
  void SetColour(QString& setting, bool textBox);
  void SetUserName();
  void SaveAndExit();

  Colour dialogColour_ = 0;  // what the colour dialog returned last
};

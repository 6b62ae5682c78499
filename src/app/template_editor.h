#pragma once
// The page template editor "Chnage Website Template": "887gh7880.qdat" in a
// text control, "Save and Exit" (the text and one CR LF, through a temporary
// file) and "Exit Without Saving" (as the close box: the file is untouched).
// It reads the file each time it is made; a template it could not read is
// never saved over. At most one is open.
#include <QString>
#include <QWidget>

class RichTextBox;

class Form7 : public QWidget {
  Q_OBJECT

 public:
  // "Edit Website Template": made and shown, or brought forward.
  static void ShowWindow();
  // The open editor, if there is one.
  static Form7* Existing();

  RichTextBox* text1() const { return text1_; }

 private:
  explicit Form7(QWidget* parent);
  void SaveAndExit();

  RichTextBox* text1_ = nullptr;
  QString readError_;  // set when the file exists but could not be read
};

#pragma once
// The web search window: a line of text sent to the search service, whose
// answer the preview window shows. The window goes after each search.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class Form8 : public QWidget {
  Q_OBJECT

 public:
  explicit Form8(QWidget* parent = nullptr);
  // Shows the one search window, making it (with an empty box) when it is not
  // open; an open one only comes to the front.
  static Form8* ShowWindow();

  // "SearcH!": the preview window shows the search for the box's text, then
  // this window closes and is destroyed.
  void Search();

 private:
  QLabel* label1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QPushButton* command1_ = nullptr;
};

#pragma once
// The About window: who made the program and the current user name, read
// when the window is made. "OK" and the close box destroy it; "About" while
// it is open only brings it forward.
#include <QWidget>

class QLabel;

class Form5 : public QWidget {
  Q_OBJECT

 public:
  static void ShowWindow();
  static Form5* Existing();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  explicit Form5(QWidget* parent);

  QLabel* image2_ = nullptr;
};

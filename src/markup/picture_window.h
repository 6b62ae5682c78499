#pragma once
// The picture window: three boxes with hints and a button that puts an img
// tag into the newest document window, then closes.
#include <QWidget>

class QLineEdit;

class Form10 : public QWidget {
  Q_OBJECT

 public:
  explicit Form10(QWidget* parent = nullptr);
  // Shows the one picture window, making it when it is not open.
  static Form10* ShowWindow();

 private:
  void InsertPicture();

  QLineEdit* d_ = nullptr;
  QLineEdit* b_ = nullptr;
  QLineEdit* c_ = nullptr;
};

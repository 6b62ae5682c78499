#pragma once
// The splash window the program opens with; the first key that types a
// character closes it and shows the main window.
#include <QDialog>
#include <functional>

class frmSplash : public QDialog {
  Q_OBJECT

 public:
  explicit frmSplash(QWidget* parent = nullptr);
  std::function<void()> OnDismissed;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override {}  // Escape is a character key here, not a cancel
};

#pragma once
// The cleaner window: a note about the working files, "Delete Files" and
// "All Done". There is at most one; both menus that open it show the same.
#include <QWidget>

class Form6 : public QWidget {
  Q_OBJECT

 public:
  explicit Form6(QWidget* parent = nullptr);
  // Shows the one cleaner window, modeless, making it when it is not open.
  static Form6* ShowWindow();
  // The open cleaner window, or nullptr.
  static Form6* Existing();

 private:
  void DeleteFiles();
};

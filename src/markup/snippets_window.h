#pragma once
// The snippets window: stock tags that a double-click puts into the active
// document, and four sample pages (with their source texts) shown in the
// preview window. One at most; closing it destroys it, and the next one
// starts with an empty list.
#include <QWidget>

#include "controls/colour.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

class Form2 : public QWidget {
  Q_OBJECT

 public:
  explicit Form2(QWidget* parent = nullptr);

  // The snippets window if there is one; with `create`, a new hidden one is
  // made when there is none.
  static Form2* Window(bool create);
  // The menu's "Snippets": shows the window (made if needed) and brings it forward.
  static Form2* ShowWindow();

  void SetBackgroundColour(Colour colour);
  QListWidget* List2() const { return list_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void ShowTags();
  void ShowSample(int row, bool source);
  void InsertCurrentItem();

  QLabel* label_ = nullptr;
  QListWidget* list_ = nullptr;
  bool closed_ = false;
};

#pragma once
// The document window: one open document, its toolbar and its text control,
// with the keyboard shortcuts it handles itself while the user types. A click
// on a toolbar button makes the window the active one and goes to the
// handler of editor/document_toolbar.h.
#include <QMdiSubWindow>

class QToolBar;
class RichTextBox;

class Form1 : public QMdiSubWindow {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

  RichTextBox* rtb1() const { return rtb1_; }
  QToolBar* Toolbar1() const { return toolbar_; }
  // The person closed it; it goes away when the event loop next runs.
  bool IsClosed() const { return closed_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildToolbar();
  void ToolbarClick(const QString& key);
  void OnResize();
  void KeyDownInText(int& keyCode, Qt::KeyboardModifiers shift, bool keypad);

  QWidget* body_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  RichTextBox* rtb1_ = nullptr;
  bool closed_ = false;
};

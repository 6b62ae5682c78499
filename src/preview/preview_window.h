#pragma once
// The preview window: a child window of the main window with a web view under
// a navigation toolbar and an address box. It is the one place the program
// shows pages: the preview of the active document, the snippets' samples, the
// web search and the help texts all go through ShowInPreview. At most one
// exists; closing it destroys it, and the next use makes a new one.
#include <QMdiSubWindow>

#include "controls/colour.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolBar;
class WebView;

class frmBrowser : public QMdiSubWindow {
  Q_OBJECT

 public:
  explicit frmBrowser(QWidget* parent = nullptr);

  WebView* brwWebBrowser() const { return browser_; }
  QComboBox* cboAddress() const { return address_; }
  QToolBar* tbToolBar() const { return toolbar_; }
  QTimer* timTimer() const { return timer_; }
  // The colour around the page (the settings' background colour).
  void SetBackgroundColour(Colour colour);

  // A click on the toolbar button with this key.
  void ToolbarClick(const QString& key);
  // Makes the window visible and the active child window.
  void ShowActive();
  // Maximised, showing it only if it is already shown: a hidden window is
  // maximised when it is next shown.
  void Maximise();
  bool MaximisedWhenShown() const { return isMaximized() || maximiseWhenShown_; }
  // Closed by its close button or close box; it goes when the event loop next runs.
  bool IsClosed() const { return closed_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Layout();
  void AddressEntered();
  void Poll();
  void ShowLocationName();

  QWidget* body_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QPushButton* close_ = nullptr;
  QWidget* strip_ = nullptr;
  QLabel* label_ = nullptr;
  QComboBox* address_ = nullptr;
  WebView* browser_ = nullptr;
  QTimer* timer_ = nullptr;
  bool closed_ = false;
  bool maximiseWhenShown_ = false;
};

// The preview window if there is one; with `create`, a new one is made (in the
// main window's document area, not shown) when there is none.
frmBrowser* PreviewWindow(bool create);

// Shows a local file (full path) or an address in the preview window: makes
// the window when there is none, shows it and makes it the active child
// window, navigates its web view, and maximises it. With `show` false an
// existing hidden window stays hidden (a new one is shown all the same, as
// making it shows it).
void ShowInPreview(const QString& location, bool show = true);

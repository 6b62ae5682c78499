#pragma once
// What every window needs of the main window, without knowing it: the active
// and the newest document, a place for child windows, the main caption and
// the progress bar. The main window implements it and installs itself; the
// windows below it ask through here.
#include <QString>

class QKeySequence;
class QMdiSubWindow;
class QProgressBar;
class RichTextBox;

class DocumentHost {
 public:
  virtual ~DocumentHost() = default;
  // The active child window's text control, looked up now; nullptr when no
  // child window is open or the active one holds no document.
  virtual RichTextBox* ActiveDocumentText() = 0;
  // The text control of the document window made last; a new empty "Form1"
  // is made when there is none or it was closed.
  virtual RichTextBox* NewestDocumentText() = 0;
  // Takes a new child window into the main window's document area.
  virtual void AddChildWindow(QMdiSubWindow* window) = 0;
  virtual void SetMainCaption(const QString& caption) = 0;
  // The main window is on the screen (false while it is still loading).
  virtual bool IsShown() const = 0;
  virtual QProgressBar* ProgressBar() = 0;
  // The key belongs to one of the main window's enabled menu items.
  virtual bool IsWindowShortcut(const QKeySequence& keys) const = 0;
  // Shows a local file (full path) or an address in the preview window: makes
  // the window when there is none, shows it, navigates its web view and
  // maximises it. With `show` false a hidden window is navigated and
  // maximised but stays hidden (a window made now shows all the same).
  virtual void ShowLocation(const QString& location, bool show) = 0;
};

// The host of the running program; nullptr before the main window exists.
DocumentHost* Host();
void SetHost(DocumentHost* host);

// The active document window's text control, or nullptr (see DocumentHost).
RichTextBox* ActiveDocument();
// The newest document window's text control (see DocumentHost); nullptr only
// without a host.
RichTextBox* NewestDocument();
// Shows a file or an address in the preview window (see DocumentHost).
void ShowLocation(const QString& location, bool show = true);

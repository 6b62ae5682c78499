#pragma once
// The main window: a frame for the document windows with its menu bar,
// progress bar and status bar; start-up, keeping maximised, and ending. It is
// the host every other window asks for the active and the newest document.
#include <QHash>
#include <QMainWindow>
#include <functional>

#include "controls/colour.h"
#include "services/document_host.h"

class LockKeys;
class QLabel;
class QMdiArea;
class QProgressBar;

class Mainer : public QMainWindow, public DocumentHost {
  Q_OBJECT

 public:
  explicit Mainer(QWidget* parent = nullptr);
  ~Mainer() override;

  // The main window's load: start time, maximised, the settings, the note
  // file, the caption, the first document.
  void Load();
  // The colour of the empty area behind the document windows.
  void SetBackgroundColour(Colour colour);

  QMdiArea* MdiArea() const { return mdi_; }
  QProgressBar* Pb() const { return pb_; }
  QAction* MenuItem(const QString& name) const { return items_.value(name); }
  // Runs the command of a menu item; false when there is no such item.
  bool RunMenuItem(const QString& name);
  // What a menu item runs; items whose command is not set do nothing.
  void SetCommand(const QString& name, std::function<void()> command);

  // The caption the program set, and the one shown (with a maximised
  // document window's caption in brackets).
  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }
  QString ShownCaption() const;

  // How the process ends; the driver and tests replace it.
  static std::function<void()>& EndProcess();

  // DocumentHost
  RichTextBox* ActiveDocumentText() override;
  RichTextBox* NewestDocumentText() override;
  void AddChildWindow(QMdiSubWindow* window) override;
  void SetMainCaption(const QString& caption) override { SetCaption(caption); }
  bool IsShown() const override { return isVisible(); }
  QProgressBar* ProgressBar() override { return pb_; }
  bool IsWindowShortcut(const QKeySequence& keys) const override;
  void ShowLocation(const QString& location, bool show) override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildMenus();
  void BuildStatusBar();
  void RefreshShownCaption();
  void ShowLockKeys();
  void ActivateAShownChild();

  QMdiArea* mdi_ = nullptr;
  QProgressBar* pb_ = nullptr;
  QHash<QString, QAction*> items_;
  QHash<QString, std::function<void()>> commands_;
  QString caption_;
  LockKeys* lockKeys_ = nullptr;
  QLabel* capsPanel_ = nullptr;
  QLabel* numPanel_ = nullptr;
};

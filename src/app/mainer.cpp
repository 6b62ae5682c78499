#include "app/mainer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "app/commands.h"
#include "app/load_settings.h"
#include "app/menu_table.h"
#include "controls/lock_keys.h"
#include "controls/qt_colour.h"
#include "controls/rich_text_box.h"
#include "controls/window_title.h"
#include "editor/document_window.h"
#include "editor/file_commands.h"
#include "files/text_file.h"
#include "housekeeping/cleaner_window.h"
#include "preview/designer_window.h"
#include "preview/preview_window.h"
#include "services/app_folder.h"
#include "services/clock.h"
#include "services/program_options.h"
#include "services/out_of_memory.h"
#include "services/questions.h"
#include "services/settings.h"
#include "services/working_files.h"

namespace {
constexpr int kProgressBarHeight = 17;        // pixels at 96 dots per inch
constexpr int kProgressRangeBeforeAnimation = 100;
const QColor kEmptyAreaColour(0x40, 0x00, 0x00);  // 0x000040, very dark red
constexpr int kClockTickMs = 1000;
}  // namespace

Mainer::Mainer(QWidget* parent) : QMainWindow(parent) {
  SetHost(this);
  setObjectName(QStringLiteral("Mainer"));
  SetCaption(QStringLiteral("Quistel Varnello 3.0 --"));

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  pb_ = new QProgressBar(central);
  pb_->setObjectName(QStringLiteral("Pb"));
  pb_->setRange(0, kProgressRangeBeforeAnimation);
  pb_->setValue(0);
  pb_->setTextVisible(false);
  pb_->setFixedHeight(kProgressBarHeight);
  layout->addWidget(pb_);
  mdi_ = new QMdiArea(central);
  mdi_->setObjectName(QStringLiteral("MDIClient"));
  mdi_->setBackground(kEmptyAreaColour);
  layout->addWidget(mdi_, 1);
  // A closed child hands the focus to the one active before it, as the
  // platform's own frame does, not to the first window made.
  mdi_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { RefreshShownCaption(); });
  setCentralWidget(central);

  BuildMenus();
  BuildStatusBar();
  RegisterCommands(*this);
}

Mainer::~Mainer() {
  // The program's other windows end with it.
  delete Form3::Existing();
  delete Form6::Existing();
  if (Host() == this) SetHost(nullptr);
  // The document area goes with the base class, after this object is no
  // longer a Mainer: the windows it closes then must not call back here.
  disconnect(mdi_, nullptr, this, nullptr);
  for (QMdiSubWindow* w : mdi_->subWindowList()) disconnect(w, nullptr, this, nullptr);
}

RichTextBox* Mainer::ActiveDocumentText() {
  QMdiSubWindow* child = mdi_->currentSubWindow();
  return child ? child->findChild<RichTextBox*>(QStringLiteral("rtb1")) : nullptr;
}

RichTextBox* Mainer::NewestDocumentText() { return NewestDocumentWindow()->rtb1(); }

void Mainer::AddChildWindow(QMdiSubWindow* window) {
  mdi_->addSubWindow(window);
  // A maximised child's caption is part of the main caption.
  connect(window, &QWidget::windowTitleChanged, this, [this] { RefreshShownCaption(); });
  window->installEventFilter(this);
}

bool Mainer::eventFilter(QObject* watched, QEvent* e) {
  // A child window hidden or closed (the preview hidden by the settings, a
  // document closed): when no window on the screen is left active, the one
  // active last before takes over, as the platform's own frame would do,
  // instead of a hidden window staying the active one.
  if (e->type() == QEvent::Hide && !static_cast<QWidget*>(watched)->isVisibleTo(this))
    QTimer::singleShot(0, this, [this] { ActivateAShownChild(); });
  return QMainWindow::eventFilter(watched, e);
}

void Mainer::ActivateAShownChild() {
  QMdiSubWindow* current = mdi_->currentSubWindow();
  if (current && !current->isHidden()) return;
  const QList<QMdiSubWindow*> history = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = history.crbegin(); it != history.crend(); ++it) {
    if (!(*it)->isHidden() && (*it)->isVisibleTo(this)) {
      mdi_->setActiveSubWindow(*it);
      return;
    }
  }
}

void Mainer::ShowLocation(const QString& location, bool show) { ShowInPreview(location, show); }

bool Mainer::IsWindowShortcut(const QKeySequence& keys) const {
  for (const QAction* a : items_) {
    if (a->isEnabled() && !a->menu() && a->shortcuts().contains(keys)) return true;
  }
  return false;
}

std::function<void()>& Mainer::EndProcess() {
  static std::function<void()> end = [] { QCoreApplication::exit(0); };
  return end;
}

void Mainer::BuildMenus() {
  std::function<void(QMenu*, const std::vector<::MenuItem>&)> fill = [&](QMenu* menu,
                                                                         const std::vector<::MenuItem>& items) {
    for (const ::MenuItem& item : items) {
      if (item.separatorBefore) menu->addSeparator();
      if (!item.items.empty()) {
        QMenu* sub = menu->addMenu(item.caption);
        sub->setObjectName(item.name);
        sub->menuAction()->setObjectName(item.name);
        items_.insert(item.name, sub->menuAction());
        fill(sub, item.items);
        continue;
      }
      QAction* action = menu->addAction(item.caption);
      action->setObjectName(item.name);
      if (!item.shortcut.isEmpty()) action->setShortcut(QKeySequence(item.shortcut));
      const QString name = item.name;
      connect(action, &QAction::triggered, this, [this, name] { RunMenuItem(name); });
      items_.insert(item.name, action);
    }
  };
  for (const ::MenuItem& top : MainMenuTable()) {
    if (top.items.empty()) {
      QAction* action = menuBar()->addAction(top.caption);
      action->setObjectName(top.name);
      const QString name = top.name;
      connect(action, &QAction::triggered, this, [this, name] { RunMenuItem(name); });
      items_.insert(top.name, action);
      continue;
    }
    QMenu* menu = menuBar()->addMenu(top.caption);
    menu->setObjectName(top.name);
    menu->menuAction()->setObjectName(top.name);
    items_.insert(top.name, menu->menuAction());
    fill(menu, top.items);
  }
}

void Mainer::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(false);
  struct Panel {
    QString text;
    int width;
  };
  const Panel panels[] = {{QStringLiteral("Quistel Varnello 3.0"), 153}, {SystemShortDate(), 67},
                          {SystemTime(), 96},
                          {QStringLiteral("CAPS"), 60},
                          {QStringLiteral("NUM"), 60},
                          {QStringLiteral("INS"), 96}};
  QList<QLabel*> labels;
  int n = 1;
  for (const Panel& p : panels) {
    auto* label = new QLabel(p.text, bar);
    label->setObjectName(QStringLiteral("Panel%1").arg(n++));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(p.width);
    bar->addWidget(label);
    labels << label;
  }
  // The status bar keeps its date and time panels current by itself.
  auto* clock = new QTimer(this);
  connect(clock, &QTimer::timeout, this, [labels] {
    labels[1]->setText(SystemShortDate());
    labels[2]->setText(SystemTime());
  });
  clock->start(kClockTickMs);
  // The lock panels show the keys' real states; where the platform cannot
  // tell them they are greyed and claim nothing.
  capsPanel_ = labels[3];
  numPanel_ = labels[4];
  lockKeys_ = new LockKeys(this);
  connect(lockKeys_, &LockKeys::changed, this, [this] { ShowLockKeys(); });
  ShowLockKeys();
}

void Mainer::ShowLockKeys() {
  struct Panel {
    QLabel* label;
    std::optional<bool> on;
    const char* text;
    const char* key;
  };
  for (const Panel& p : {Panel{capsPanel_, lockKeys_->CapsLock(), "CAPS", "Caps Lock"},
                         Panel{numPanel_, lockKeys_->NumLock(), "NUM", "Num Lock"}}) {
    const QString key = QString::fromUtf8(p.key);
    // On: the name; off: an empty panel; unknown: the name greyed.
    p.label->setEnabled(p.on.has_value());
    p.label->setText(p.on.value_or(true) ? QString::fromUtf8(p.text) : QString());
    p.label->setToolTip(!p.on ? key + QStringLiteral(": its state cannot be read on this display")
                              : key + (*p.on ? QStringLiteral(" is on") : QStringLiteral(" is off")));
  }
}

bool Mainer::RunMenuItem(const QString& name) {
  if (!items_.contains(name)) return false;
  // A command that runs out of memory ends with a message; the program goes on.
  if (const auto it = commands_.constFind(name); it != commands_.constEnd() && *it) RunGuarded(*it);
  return true;
}

void Mainer::SetCommand(const QString& name, std::function<void()> command) {
  commands_.insert(name, std::move(command));
}

void Mainer::SetCaption(const QString& caption) {
  caption_ = caption;
  RefreshShownCaption();
}

QString Mainer::ShownCaption() const {
  // As the platform shows it: a maximised document window's caption in brackets.
  const QMdiSubWindow* child = mdi_ ? mdi_->currentSubWindow() : nullptr;
  if (child && child->isMaximized()) return caption_ + QStringLiteral(" - [") + child->windowTitle() + u']';
  return caption_;
}

void Mainer::RefreshShownCaption() { setWindowTitle(PlainWindowTitle(ShownCaption())); }

void Mainer::SetBackgroundColour(Colour colour) { mdi_->setBackground(ToQColor(colour)); }

void Mainer::Load() {
  LoadOptions();
  StartTime() = SystemTime();
  setWindowState(windowState() | Qt::WindowMaximized);
  LoadSettings();
  // The last-opened note: written at every start, read by nothing.
  WriteTextFile(WorkingFilePath(WorkingFile::LastOpenedNote),
                QStringLiteral("This Program Was Last Opened On ") + SystemShortDate() + QStringLiteral(", ") +
                    SystemTime() +
                    QStringLiteral(" <BR> this was an auto genorated temporary file made by varnello<BR>"));
  SetCaption(Settings().UserName + QStringLiteral("'s Quistel Varnello  -- "));
  RunMenuItem(QStringLiteral("new"));
}

void Mainer::closeEvent(QCloseEvent* e) {
  if (MsgBox(QStringLiteral("Are You Sure You Want To Exit?"), Buttons::YesNo, Icon::Information, Answer::Yes,
             QStringLiteral("Quistels Varnello")) == Answer::Yes) {
    e->accept();
    EndProcess()();
  } else {
    e->ignore();
  }
}

void Mainer::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) {
    // Kept maximised: anything but minimised becomes maximised again.
    const Qt::WindowStates s = windowState();
    if (!(s & Qt::WindowMinimized) && !(s & Qt::WindowMaximized)) {
      QTimer::singleShot(0, this, [this] {
        if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) showMaximized();
      });
    }
  }
}

/*
 * Keeps at most one script editor window in a guarded pointer that empties itself when the window,
 * deleted on close, goes away, so ShowWindow makes a new one next time. The constructor lays out
 * fixed geometry on one tab page: the text control, a divider and a column of buttons, each wired
 * to a lambda calling a private method. SendToVarnello writes the script to its working file,
 * reads it back and puts the result into a new numbered document window.
 */
#include "script/script_editor.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "colouring/syntax_palette.h"
#include "controls/clipboard.h"
#include "controls/rich_text_box.h"
#include "editor/document_window.h"
#include "editor/file_commands.h"
#include "files/text_file.h"
#include "script/script_texts.h"
#include "services/document_host.h"
#include "services/load_memory.h"
#include "services/progress.h"
#include "services/questions.h"
#include "services/shared_dialog.h"
#include "services/working_files.h"
#include "syntax/syntax.h"

namespace {

constexpr int kSaveFlags = 2;     // ask before overwriting
constexpr int kOpenFlags = 4096;  // only an existing file

// The fixed layout, in pixels: nothing moves when the window is resized.
constexpr QSize kWindowSize(780, 540);
constexpr QRect kTabs(8, 8, 764, 524);
constexpr QRect kText(8, 8, 568, 474);
constexpr QRect kLine(588, 8, 2, 474);
constexpr int kButtonLeft = 602;
constexpr int kButtonWidth = 144;
constexpr int kButtonHeight = 34;
constexpr int kButtonStep = 46;
constexpr int kLastButtonHeight = 48;  // "Copy To Clipboard", slightly taller

// A function-local static QPointer, which Qt clears when the Form9 is deleted, so Existing returns
// nullptr once the window has been closed.
QPointer<Form9>& Current() {
  static QPointer<Form9> window;
  return window;
}

}  // namespace

Form9* Form9::Existing() { return Current(); }

void Form9::ShowWindow() {
  // With no host, or a host that is not a QWidget, the dynamic_cast gives nullptr and the window
  // has no parent.
  if (!Current()) Current() = new Form9(dynamic_cast<QWidget*>(Host()));
  Form9* w = Current();
  w->show();
  w->raise();
  w->activateWindow();
}

// Qt::Window makes it a separate top-level window even though it has a parent.
Form9::Form9(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form9"));
  setWindowTitle(QStringLiteral("Script Editor"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(kWindowSize);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->setGeometry(kTabs);
  auto* page = new QWidget;
  tabs_->addTab(page, QStringLiteral("Script Editor"));

  scripter_ = new RichTextBox(page);
  scripter_->setObjectName(QStringLiteral("scripter"));
  scripter_->setGeometry(kText);
  auto* line = new QFrame(page);
  line->setObjectName(QStringLiteral("Line1"));
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(kLine);

  struct Button {
    const char* name;
    const char* caption;
    std::function<void()> action;
  };
  const Button buttons[] = {
      {"Command1", "Save", [this] { Save(); }},
      {"Command2", "Open", [this] { Open(); }},
      {"Command3", "Insert Function",
       [this] {
         for (QStringView part : kFunctionSkeleton) Insert(part);
       }},
      {"Command4", "Insert Sub", [this] { Insert(kSubSkeleton); }},
      {"Command5", "Insert Alert", [this] { Insert(kAlertSkeleton); }},
      {"Command6", "Insert  MsgBox", [this] { Insert(kMsgBoxSkeleton); }},
      {"Command7", "About This Script Edior",
       [] { MsgBox(QStringLiteral(" This is a add on to the html editor made by Orlandine")); }},
      {"Command8", "Send To Varnello", [this] { SendToVarnello(); }},
      {"Command9", "Copy To Clipboard", [this] { CopyToClipboard(); }},
  };
  // The buttons start level with the text. For example, the ninth sits at 8 + 8 × 46 = 376 and,
  // being 48 high, ends at 424, within the text's height.
  int top = kText.top();
  for (const Button& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), page);
    button->setObjectName(QString::fromUtf8(b.name));
    const bool last = &b == &buttons[std::size(buttons) - 1];
    button->setGeometry(kButtonLeft, top, kButtonWidth, last ? kLastButtonHeight : kButtonHeight);
    top += kButtonStep;
    connect(button, &QPushButton::clicked, this, b.action);
  }
}

void Form9::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::WindowStateChange) return;
  // Any size but minimised goes back to the normal one: maximising is undone.
  if (!(windowState() & Qt::WindowMinimized) && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    // Queued with a zero-delay timer so the reset runs after the current state change has been
    // handled. The lambda checks for minimised again because the state may have changed before it
    // runs.
    QTimer::singleShot(0, this, [this] {
      if (!(windowState() & Qt::WindowMinimized)) setWindowState(Qt::WindowNoState);
    });
  }
}

void Form9::Insert(QStringView text) { scripter_->SetSelText(text); }

void Form9::Save() {
  const auto chosen = CommonDialog1().ShowSave(ScriptSaveFilter(), kSaveFlags);
  // No optional means the dialog was cancelled; an empty name is treated the same, so nothing is
  // written.
  if (!chosen || chosen->isEmpty()) return;
  const TextFileResult saved = WriteTextFile(*chosen, scripter_->Text());
  if (!saved.ok) MsgBox(saved.error + QStringLiteral("\n\nThe script was not saved."), Buttons::Ok, Icon::Exclamation);
}

void Form9::Open() {
  const auto chosen = CommonDialog1().ShowOpen(QStringLiteral("quistel Open..."), ScriptOpenFilter(), kOpenFlags);
  if (!chosen || chosen->isEmpty()) return;
  // A file that cannot be read leaves the script as it is.
  const TextFileResult file = ReadTextFile(*chosen, DocumentReadLimits());
  if (file.ok) scripter_->SetText(file.text);
}

void Form9::CopyToClipboard() {
  ClearClipboard();
  SetClipboardText(scripter_->Text());
  MsgBox(QStringLiteral(" Set To Clipboard! "));
}

void Form9::SendToVarnello() {
  // The script travels through its working file; a file that could not be
  // written (or read back) would carry an old script, so nothing is made then.
  const QString path = WorkingFilePath(WorkingFile::FromScriptEditor);
  const TextFileResult written = WriteTextFile(path, scripter_->Text());
  // When the write fails, its own result is used in place of the read, so the message shows the
  // write's error.
  const TextFileResult file = written.ok ? ReadTextFile(path, DocumentReadLimits()) : written;
  if (!file.ok) {
    MsgBox(file.error + QStringLiteral("\n\nThe script was not sent to Varnello."), Buttons::Ok, Icon::Exclamation);
    return;
  }
  // The wait pointer covers only the palette reset; it is restored before the new window is made.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Palette().ResetPalette();
  QApplication::restoreOverrideCursor();
  // The number is taken before the window is made; the title is a space and the number, e.g. " 3".
  const qint16 number = NextDocumentNumber();
  Form1* w = CreateDocumentWindow();
  w->setWindowTitle(QStringLiteral(" ") + QString::number(number));
  w->show();
  w->showMaximized();
  AnimateProgress();
  // The text is set after the progress animation, and ColorDocument runs last so it works on the
  // script's text.
  w->rtb1()->SetText(file.text);
  w->showMaximized();
  ColorDocument(w->rtb1());
}

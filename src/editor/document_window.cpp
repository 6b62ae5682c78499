/*
 * Builds a document window with a toolbar above a rich text box, lays them out on resize, asks
 * before closing and handles shortcut keys typed into the text. The constructor builds the toolbar
 * from kToolbarButtons, then the text box, and connects the box's key callbacks to KeyDownInText
 * and ColorTypedChar. Every window sends its toolbar clicks through ToolbarClick to the one
 * handler held by Handler().
 */
#include "editor/document_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QToolBar>
#include <QToolButton>

#include "colouring/syntax_palette.h"
#include "controls/clipboard.h"
#include "controls/rich_text_box.h"
#include "editor/document_toolbar.h"
#include "editor/toolbar_icons.h"
#include "services/document_host.h"
#include "services/program_options.h"
#include "services/questions.h"
#include "services/settings.h"
#include "services/settings_file.h"
#include "syntax/syntax.h"

namespace {
// OnResize uses this offset only while the host is shown, and it also caps the toolbar's height.
constexpr int kTextTop = 52;  // keeps the text clear of the toolbar
constexpr Colour kBlack = 0x000000;
constexpr qsizetype kClosingHeadingLength = 5;  // "</Hn>"
constexpr int kToolbarIconSize = 24;

// One handler shared by every document window, created on first use.
ToolbarClickHandler& Handler() {
  static ToolbarClickHandler handler;
  return handler;
}
}  // namespace

void SetToolbarClickHandler(ToolbarClickHandler handler) { Handler() = std::move(handler); }
const ToolbarClickHandler& ToolbarClickHandlerNow() { return Handler(); }

Form1::Form1(QWidget* parent) : QMdiSubWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  setAttribute(Qt::WA_DeleteOnClose);
  body_ = new QWidget(this);
  toolbar_ = new QToolBar(body_);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  BuildToolbar();
  rtb1_ = new RichTextBox(body_);
  rtb1_->setObjectName(QStringLiteral("rtb1"));
  setWidget(body_);
  setFocusProxy(rtb1_);
  body_->setFocusProxy(rtb1_);

  // Load: the two colour settings are read again from the settings file
  // (applied to nothing here), which replaces colours chosen but not saved.
  ReadSettingsColours();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Palette().ResetPalette();
  rtb1_->SetVisible(true);
  rtb1_->SetTabStop(true);
  rtb1_->SetUndoBudget(Options().undoBudgetBytes);
  QApplication::restoreOverrideCursor();

  // The main window's menu shortcuts (Ctrl+A, F12, ...) reach its menu.
  rtb1_->IsWindowShortcut = [](const QKeySequence& keys) { return Host() && Host()->IsWindowShortcut(keys); };
  // KeyDownInText takes the event's key code by reference, so setting it to 0 writes back into the
  // args.
  rtb1_->KeyDown = [this](RichTextBox::KeyDownArgs& k) { KeyDownInText(k.keyCode, k.shift, k.keypad); };
  // Each typed character goes through ColorTypedChar, and whatever it returns takes its place.
  rtb1_->KeyPress = [this](RichTextBox::KeyPressArgs& k) { k.keyAscii = ColorTypedChar(rtb1_, k.keyAscii); };
}

void Form1::BuildToolbar() {
  toolbar_->setIconSize(QSize(kToolbarIconSize, kToolbarIconSize));
  toolbar_->setFloatable(false);
  toolbar_->setMovable(false);
  for (const ToolbarButton& b : kToolbarButtons) {
    if (b.separatorBefore) toolbar_->addSeparator();
    const QString key(b.key);
    // A button with a picture gets no text. A button without one shows its caption and is switched
    // to text only below.
    QAction* action = toolbar_->addAction(ToolbarIcon(QString(b.picture)), b.picture.isEmpty() ? QString(b.caption) : QString());
    action->setObjectName(key);
    action->setToolTip(QString(b.tooltip));
    // The button itself carries the key as its name, so it can be found and pressed.
    if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action))) {
      button->setObjectName(key);
      if (b.picture.isEmpty()) button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    connect(action, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
  }
}

void Form1::ToolbarClick(const QString& key) {
  // The clicked window's toolbar acts on that window: it becomes the active one first.
  if (QMdiArea* area = mdiArea(); area && area->currentSubWindow() != this) area->setActiveSubWindow(this);
  if (const ToolbarClickHandler& handler = ToolbarClickHandlerNow()) handler(key);
}

void Form1::resizeEvent(QResizeEvent* e) {
  QMdiSubWindow::resizeEvent(e);
  OnResize();
}

void Form1::changeEvent(QEvent* e) {
  QMdiSubWindow::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) OnResize();
}

void Form1::OnResize() {
  // The main window's caption is rewritten on every resize and state change, even while this
  // window is minimised.
  if (Host()) Host()->SetMainCaption(Settings().UserName + QStringLiteral("'s Quistel Varnello"));
  if (isMinimized()) return;
  // With the host shown, top is 52: the toolbar gets at most 52 (less if its size hint is smaller)
  // and the text starts at 52. A body 40 high leaves the text 0 high, not negative.
  const int top = Host() && Host()->IsShown() ? kTextTop : 0;
  toolbar_->setGeometry(0, 0, body_->width(), std::min(top, toolbar_->sizeHint().height()));
  rtb1_->Move(0, top, body_->width(), std::max(0, body_->height() - top));
}

void Form1::closeEvent(QCloseEvent* e) {
  if (MsgBox(QStringLiteral("Are you sure you want to close this project?"), Buttons::YesNo, Icon::Question,
             Answer::No, QStringLiteral("Exit Editor?")) == Answer::Yes) {
    // Set only on Yes. No is the default answer and ignores the event, so the window stays open.
    closed_ = true;
    e->accept();
    QMdiSubWindow::closeEvent(e);
  } else {
    e->ignore();
  }
}

void Form1::KeyDownInText(int& keyCode, Qt::KeyboardModifiers shift, bool keypad) {
  const bool enter = keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter;
  // Ctrl is checked first, so Ctrl+Shift+Enter inserts <P>, not <BR>.
  if (shift & Qt::ControlModifier) {
    if (keyCode >= Qt::Key_1 && keyCode <= Qt::Key_6 && !keypad) {
      const QString n = QString::number(keyCode - Qt::Key_0);
      // Ctrl+3 gives "<H3></H3>". The digit is always one character, so the closing tag is always
      // five long.
      InsertColored(rtb1_, QStringLiteral("<H") + n + QStringLiteral("></H") + n + QStringLiteral(">"), true);
      // Between the two tags, where the heading's text goes.
      rtb1_->SetSelStart(rtb1_->SelStart() - kClosingHeadingLength);
      rtb1_->SetSelColor(kBlack);
    } else if (keyCode == Qt::Key_V) {
      const QString text = ClipboardText();
      if (!text.isEmpty()) {
        // The selection is cleared first and the clipboard's text inserted at the caret. Then
        // everything from the start up to the caret is recoloured.
        rtb1_->SetSelText(u"");
        rtb1_->SetSelText(text);
        ColorRange(rtb1_, 0, rtb1_->SelStart(), false);
      }
      keyCode = 0;
    } else if (enter) {
      InsertColored(rtb1_, u"<P>", true);
      rtb1_->SetSelColor(kRed);
      keyCode = 0;
    } else if (keyCode == Qt::Key_Space) {
      rtb1_->SetSelColor(kRed);
      rtb1_->SetSelText(u"&nbsp;");
      keyCode = 0;
    }
  } else if ((shift & Qt::ShiftModifier) && enter) {
    InsertColored(rtb1_, u"<BR>", true);
    rtb1_->SetSelColor(kRed);
    keyCode = 0;
  }
  // Runs after every key, whether handled here or not.
  UpdateTypingColor(rtb1_);
}

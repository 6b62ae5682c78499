/*
 * Builds the single Settings window and carries out its five buttons. Current() holds a guarded
 * pointer that Qt clears when the window, deleted on close, goes away, so Instance() builds a
 * fresh one next time and Existing() gives null in between. The buttons edit the shared Settings()
 * values in memory; only SaveAndExit writes them to the settings file and then reloads them.
 */
#include "app/settings_window.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "app/load_settings.h"
#include "app/template_editor.h"
#include "controls/qt_colour.h"
#include "services/application_title.h"
#include "services/document_host.h"
#include "services/progress.h"
#include "services/questions.h"
#include "services/settings.h"
#include "services/settings_file.h"

namespace {

constexpr int kWidth = 265;
constexpr int kButtonHeight = 33;
constexpr int kMargin = 12;

// Guarded pointer: it turns null by itself once the window is deleted, so a destroyed window is
// never handed out.
QPointer<Form4>& Current() {
  static QPointer<Form4> window;
  return window;
}

// One line of text: a name typed with line breaks in it keeps its words on one line.
QString OneLine(QString text) {
  // CR LF is replaced first so that a Windows line break becomes one space, not two: "a\r\nb"
  // gives "a b".
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(u'\r', u' ');
  text.replace(u'\n', u' ');
  return text;
}

}  // namespace

Form4* Form4::Instance() {
  // If Host() is not a widget, the cast gives nullptr and the window is made without a parent.
  if (!Current()) Current() = new Form4(dynamic_cast<QWidget*>(Host()));
  return Current();
}

Form4* Form4::Existing() { return Current(); }

void Form4::ShowWindow() {
  Form4* w = Instance();
  w->show();
  w->raise();
  w->activateWindow();
}

Form4::Form4(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("Settings"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  struct ButtonRow {
    const char* name;
    const char* caption;
    std::function<void()> action;
  };
  const ButtonRow rows[] = {
      {"Command1", "Set BackGround Color", [this] { SetColour(Settings().BackgroundColor, false); }},
      {"Command6", "Set User Name", [this] { SetUserName(); }},
      {"Command3", "Edit Website Template", [] { Form7::ShowWindow(); }},
      {"Command2", "Set Text Box BackGround Color ", [this] { SetColour(Settings().TextBoxColor, true); }},
      {"Command7", "Save And Exit", [this] { SaveAndExit(); }},
  };
  // Buttons are stacked in the order of rows. Each click runs its action with this window as the
  // connection's context, so the lambdas stop firing once it is gone.
  for (const ButtonRow& row : rows) {
    auto* button = new QPushButton(QString::fromUtf8(row.caption), this);
    button->setObjectName(QString::fromUtf8(row.name));
    button->setMinimumHeight(kButtonHeight);
    connect(button, &QPushButton::clicked, this, row.action);
    layout->addWidget(button);
  }
  // The height follows the layout: five buttons of at least 33 pixels, plus the 12-pixel margins
  // and the spacing.
  setFixedSize(kWidth, layout->sizeHint().height());
}

void Form4::SetBackgroundColour(Colour colour) { SetWindowBackground(this, ToQColor(colour)); }

void Form4::SetColour(QString& setting, bool textBox) {
  if (textBox) MsgBox(QStringLiteral(" This only applies to Prellwick "));
  MsgBox(QStringLiteral(" Current Color is ") + setting);
  // A cancelled dialog changes nothing.
  const std::optional<Colour> chosen = Ask().ColourChoice({dialogColour_});
  if (!chosen) return;
  // Only the low 24 bits are kept and stored as a decimal string: a choice of 0xFF123456 becomes
  // 0x123456, saved as "1193046". The dialog starts from it next time.
  dialogColour_ = *chosen & 0xFFFFFF;
  setting = QString::number(dialogColour_);
}

void Form4::SetUserName() {
  const std::optional<QString> name =
      Ask().Input({QStringLiteral(" Please enter a name or a nick name to set as the username..."),
                   QString::fromUtf16(ApplicationTitle), {}});
  // Cancel keeps the name; OK stores what is there, an empty name too.
  if (name) Settings().UserName = OneLine(*name);
}

void Form4::SaveAndExit() {
  QString error;
  if (!WriteSettingsFile(&error)) {
    // The new values stay here, unsaved, and so does the window.
    MsgBox(error + QStringLiteral("\n\nThe settings were not saved."), Buttons::Ok, Icon::Exclamation);
    return;
  }
  LoadSettings();  // applies the colours and hides this window
  AnimateProgress();
}

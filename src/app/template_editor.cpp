/*
 * Builds the single template editor window and saves its text back to the template file in the
 * application folder. The window reads the file in its constructor and is deleted on close, so
 * every ShowWindow after a close reads the file afresh. A read failure is kept in readError_,
 * reported once when the window is made, and blocks saving for that window's life.
 */
#include "app/template_editor.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/rich_text_box.h"
#include "files/text_file.h"
#include "services/app_folder.h"
#include "services/document_host.h"
#include "services/load_memory.h"
#include "services/questions.h"

namespace {

constexpr int kWidth = 620;
constexpr int kHeight = 430;
constexpr int kMargin = 8;

QPointer<Form7>& Current() {
  static QPointer<Form7> window;
  return window;
}

QString TemplatePath() { return AppFolder::Path(QString::fromUtf16(kTemplateFileName)); }

}  // namespace

Form7* Form7::Existing() { return Current(); }

void Form7::ShowWindow() {
  // This is worked out before the window is made, so the read error is reported only for a new
  // window, not each time an open one is brought forward.
  const bool made = !Current();
  if (made) Current() = new Form7(dynamic_cast<QWidget*>(Host()));
  Form7* w = Current();
  w->show();
  w->raise();
  w->activateWindow();
  if (made && !w->readError_.isEmpty())
    MsgBox(w->readError_ + QStringLiteral("\n\nThe website template will not be saved over."), Buttons::Ok,
           Icon::Exclamation);
}

Form7::Form7(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form7"));
  setWindowTitle(QStringLiteral("Chnage Website Template"));
  setAttribute(Qt::WA_DeleteOnClose);
  text1_ = new RichTextBox(this);
  text1_->setObjectName(QStringLiteral("text1"));
  auto* save = new QPushButton(QStringLiteral("Save and Exit"), this);
  save->setObjectName(QStringLiteral("Command1"));
  auto* leave = new QPushButton(QStringLiteral("Exit Without Saving"), this);
  leave->setObjectName(QStringLiteral("Command2"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save);
  buttons->addWidget(leave);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->addWidget(text1_, 1);
  layout->addLayout(buttons);
  setFixedSize(kWidth, kHeight);
  connect(save, &QPushButton::clicked, this, [this] { SaveAndExit(); });
  connect(leave, &QPushButton::clicked, this, [this] { close(); });

  // The whole file; a missing one is an empty template, which saving creates.
  const TextFileResult file = ReadWholeFileIfAny(TemplatePath(), DocumentReadLimits());
  // On success readError_ stays empty, and that lets SaveAndExit write.
  if (file.ok) text1_->SetText(file.text);
  else readError_ = file.error;
}

void Form7::SaveAndExit() {
  if (!readError_.isEmpty()) {
    MsgBox(readError_ + QStringLiteral("\n\nThe website template was not read, so it is not saved over."),
           Buttons::Ok, Icon::Exclamation);
    return;
  }
  const TextFileResult saved = WriteTextFile(TemplatePath(), text1_->Text());
  if (!saved.ok) {
    MsgBox(saved.error + QStringLiteral("\n\nThe website template was not saved."), Buttons::Ok, Icon::Exclamation);
    return;
  }
  // The window closes only after a successful write; a failed write keeps the window and its text
  // for another try.
  close();
}

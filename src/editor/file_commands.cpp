#include "editor/file_commands.h"

#include <QApplication>
#include <QPointer>
#include <limits>

#include "colouring/syntax_palette.h"
#include "controls/rich_text_box.h"
#include "editor/document_window.h"
#include "files/file_filter.h"
#include "files/text_file.h"
#include "services/app_folder.h"
#include "services/document_host.h"
#include "services/progress.h"
#include "services/questions.h"
#include "services/shared_dialog.h"
#include "syntax/syntax.h"

namespace {

QPointer<Form1>& Newest() {
  static QPointer<Form1> newest;
  return newest;
}

constexpr int kOpenFlags = 4096;  // only an existing file
constexpr int kSaveFlags = 2;     // ask before overwriting

void ShowMaximised(Form1* w) {
  w->show();
  w->showMaximized();
}

}  // namespace

qint16& DocumentCounter() {
  static qint16 counter = 0;
  return counter;
}

qint16 NextDocumentNumber() {
  qint16& counter = DocumentCounter();
  if (counter < std::numeric_limits<qint16>::max()) ++counter;
  return counter;
}

Form1* CreateDocumentWindow() {
  auto* w = new Form1;
  if (Host()) Host()->AddChildWindow(w);
  Newest() = w;
  return w;
}

Form1* NewestDocumentWindow() {
  if (!Newest() || Newest()->IsClosed()) {
    Form1* w = CreateDocumentWindow();
    w->show();
  }
  return Newest();
}

Form1* NewNumberedDocument(const QString& text, bool animate) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Palette().ResetPalette();
  const qint16 number = NextDocumentNumber();
  Form1* w = CreateDocumentWindow();
  w->setWindowTitle(QStringLiteral(" ") + QString::number(number));
  ShowMaximised(w);
  if (animate) AnimateProgress();
  w->rtb1()->SetText(text);
  w->showMaximized();
  ColorDocument(ActiveDocument());
  QApplication::restoreOverrideCursor();
  return w;
}

void NewWebDocument() {
  // A missing or unreadable template makes an empty document.
  NewNumberedDocument(ReadWholeFileIfAny(AppFolder::Path(QString::fromUtf16(kTemplateFileName))).text, true);
}

void NewBlankPage() { NewNumberedDocument(QString(), true); }

void OpenFile() {
  const auto chosen =
      CommonDialog1().ShowOpen(QStringLiteral("quistel Open..."), QString(kDocumentFilter), kOpenFlags);
  if (!chosen || chosen->isEmpty()) return;
  const TextFileResult file = ReadTextFile(*chosen);
  if (!file.ok) {
    MsgBox(file.error, Buttons::Ok, Icon::Exclamation);
    return;
  }
  Form1* w = CreateDocumentWindow();
  ShowMaximised(w);
  AnimateProgress();
  w->rtb1()->SetText(file.text);
  w->showMaximized();
  ColorDocument(ActiveDocument());
}

void SaveAs() {
  const auto chosen = CommonDialog1().ShowSave(QString(kDocumentFilter), kSaveFlags);
  if (!chosen || chosen->isEmpty()) return;
  AnimateProgress();
  RichTextBox* doc = ActiveDocument();
  if (!doc) return;
  const TextFileResult saved = WriteTextFile(*chosen, doc->Text());
  if (!saved.ok) MsgBox(saved.error, Buttons::Ok, Icon::Exclamation);
}

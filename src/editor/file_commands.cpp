#include "editor/file_commands.h"

#include <QApplication>
#include <QPointer>
#include <limits>
#include <new>

#include "colouring/syntax_palette.h"
#include "controls/rich_text_box.h"
#include "editor/document_window.h"
#include "files/file_filter.h"
#include "files/file_reasons.h"
#include "files/text_file.h"
#include "services/app_folder.h"
#include "services/document_host.h"
#include "services/load_memory.h"
#include "services/out_of_memory.h"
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

// Makes `text` the whole text of the window's control and colours it. False
// when memory ran out on the way; the window then holds no text.
bool Fill(Form1* w, const QString& text) {
  try {
    w->rtb1()->SetText(text);
    w->showMaximized();
    ColorDocument(ActiveDocument());
    return true;
  } catch (const std::bad_alloc&) {
    try {
      w->rtb1()->SetText(QString());
    } catch (const std::bad_alloc&) {
    }
    return false;
  }
}

// A new numbered document window holding `text`, coloured, caret at the start.
void NewNumberedDocument(const QString* templatePath) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Palette().ResetPalette();
  const qint16 number = NextDocumentNumber();
  Form1* w = CreateDocumentWindow();
  w->setWindowTitle(QStringLiteral(" ") + QString::number(number));
  ShowMaximised(w);
  // A missing or unreadable template (a folder, a FIFO, a device, too big for
  // memory) makes an empty document.
  const QString text = templatePath ? ReadWholeFileIfAny(*templatePath, DocumentReadLimits()).text : QString();
  AnimateProgress();
  const bool filled = Fill(w, text);
  QApplication::restoreOverrideCursor();
  if (!filled) SayOutOfMemory();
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

void NewWebDocument() {
  const QString path = AppFolder::Path(QString::fromUtf16(kTemplateFileName));
  NewNumberedDocument(&path);
}

void NewBlankPage() { NewNumberedDocument(nullptr); }

void OpenFile() {
  const auto chosen =
      CommonDialog1().ShowOpen(QStringLiteral("quistel Open..."), QString(kDocumentFilter), kOpenFlags);
  if (!chosen || chosen->isEmpty()) return;
  // Only a regular file that fits in memory is read, without waiting.
  const TextFileResult file = ReadTextFile(*chosen, DocumentReadLimits());
  if (!file.ok) {
    MsgBox(file.error, Buttons::Ok, Icon::Exclamation);
    return;
  }
  Form1* w = CreateDocumentWindow();
  ShowMaximised(w);
  AnimateProgress();
  if (!Fill(w, file.text)) {
    delete w;
    MsgBox(ReadFailure(*chosen, NotEnoughMemoryReason() + QStringLiteral(" to hold its text")), Buttons::Ok,
           Icon::Exclamation);
  }
}

void SaveAs() {
  const auto chosen = CommonDialog1().ShowSave(QString(kDocumentFilter), kSaveFlags);
  if (!chosen || chosen->isEmpty()) return;
  AnimateProgress();
  RichTextBox* doc = ActiveDocument();
  if (!doc) return;
  TextFileResult saved;
  try {
    saved = WriteTextFile(*chosen, doc->Text());
  } catch (const std::bad_alloc&) {
    saved.error = SaveFailure(*chosen, NotEnoughMemoryReason() + QStringLiteral(" to save it"));
  }
  if (!saved.ok) MsgBox(saved.error, Buttons::Ok, Icon::Exclamation);
}

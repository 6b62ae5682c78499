#include "preview/transfers.h"

#include "controls/rich_text_box.h"
#include "editor/file_commands.h"
#include "files/text_file.h"
#include "preview/designer_window.h"
#include "services/document_host.h"
#include "services/questions.h"
#include "services/working_files.h"

namespace {

// The text through a working file, written and read back; a failure is said
// and gives nothing.
std::optional<QString> ThroughWorkingFile(WorkingFile file, QStringView text, const QString& nothingMoved) {
  const QString path = WorkingFilePath(file);
  TextFileResult result = WriteTextFile(path, text);
  if (result.ok) result = ReadTextFile(path);
  if (!result.ok) {
    MsgBox(result.error + QStringLiteral("\r\n") + nothingMoved, Buttons::Ok, Icon::Exclamation);
    return std::nullopt;
  }
  return result.text;
}

}  // namespace

void TransferCurrentToDesigner() {
  Form3* designer = Form3::ShowWindow();
  // Looked up after the designer is shown: the main window's active child is
  // still the document the person was working in.
  if (RichTextBox* doc = ActiveDocument()) {
    if (const auto text = ThroughWorkingFile(WorkingFile::ToDesigner, doc->TextView(),
                                             QStringLiteral("The document was not sent to Prellwick.")))
      designer->SetSourceText(*text);
  }
  designer->showMaximized();
}

void NewPrellwickProject() { Form3::Instance()->NewPage(); }

void ExportToVarnello(Form3& designer) {
  const auto text = ThroughWorkingFile(WorkingFile::FromDesigner, designer.maper()->TextView(),
                                       QStringLiteral("No document was made."));
  if (!text) return;
  NewNumberedDocument(*text, false);
  designer.hide();
}

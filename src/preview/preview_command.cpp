/*
 * Writes the active document's text to the preview working file, then shows that file in the
 * preview window.
 */
#include "preview/preview_command.h"

#include "controls/rich_text_box.h"
#include "files/text_file.h"
#include "preview/preview_window.h"
#include "services/document_host.h"
#include "services/questions.h"
#include "services/working_files.h"

bool WritePreviewFile() {
  const QString path = WorkingFilePath(WorkingFile::Preview);
  const RichTextBox* doc = ActiveDocument();
  // With no active document, empty bytes are written so the preview shows a blank page.
  const TextFileResult written = doc ? WriteTextFile(path, doc->Text()) : WriteFileBytes(path, {});
  if (!written.ok) {
    MsgBox(written.error, Buttons::Ok, Icon::Exclamation);
    return false;
  }
  return true;
}

void PreviewCommand() {
  if (WritePreviewFile()) ShowInPreview(WorkingFilePath(WorkingFile::Preview));
}

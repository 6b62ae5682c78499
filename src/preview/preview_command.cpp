#include "preview/preview_command.h"

#include <QDir>
#include <QSaveFile>

#include "controls/rich_text_box.h"
#include "files/text_file.h"
#include "preview/preview_window.h"
#include "services/document_host.h"
#include "services/questions.h"
#include "services/working_files.h"

namespace {

// The file made empty (no bytes at all), through a temporary file and a
// rename like every other write.
TextFileResult EmptyFile(const QString& path) {
  QSaveFile file(path);
  file.setDirectWriteFallback(false);
  TextFileResult r;
  if (file.open(QIODevice::WriteOnly) && file.commit()) {
    r.ok = true;
    return r;
  }
  r.error = QStringLiteral("Cannot save \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString());
  return r;
}

}  // namespace

bool WritePreviewFile() {
  const QString path = WorkingFilePath(WorkingFile::Preview);
  const RichTextBox* doc = ActiveDocument();
  const TextFileResult written = doc ? WriteTextFile(path, doc->Text()) : EmptyFile(path);
  if (!written.ok) {
    MsgBox(written.error, Buttons::Ok, Icon::Exclamation);
    return false;
  }
  return true;
}

void PreviewCommand() {
  if (WritePreviewFile()) ShowInPreview(WorkingFilePath(WorkingFile::Preview));
}

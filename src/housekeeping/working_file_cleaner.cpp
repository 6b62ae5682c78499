/*
 * Deletes each entry of kWorkingFiles by its path, collects the ones still present with a reason
 * for each, and turns that list into the cleaner's message.
 */
#include "housekeeping/working_file_cleaner.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "services/working_files.h"

namespace {

// A name that is gone, or why it is not.
std::optional<QString> Delete(const QString& path) {
  const QFileInfo info(path);
  // QFileInfo::exists follows links and is false for a broken one, so isSymLink is checked as
  // well. Only a name that is neither present nor a link counts as already gone.
  if (!info.exists() && !info.isSymLink()) return std::nullopt;
  // A real folder is refused. A link to a folder falls through to remove.
  if (info.isDir() && !info.isSymLink()) return QStringLiteral("it is a folder, not a file");
  QFile file(path);
  if (file.remove()) return std::nullopt;
  // Uses QFile's error text when there is one, otherwise a fixed text, so every entry carries a
  // reason.
  return file.errorString().isEmpty() ? QStringLiteral("it cannot be removed") : file.errorString();
}

}  // namespace

QList<UndeletedFile> DeleteWorkingFiles() {
  QList<UndeletedFile> undeleted;
  // A failure is recorded and the loop goes on to the remaining files.
  for (const WorkingFile file : kWorkingFiles) {
    if (const auto reason = Delete(WorkingFilePath(file))) undeleted.append({WorkingFileName(file), *reason});
  }
  return undeleted;
}

QString CleanerMessage(const QList<UndeletedFile>& undeleted) {
  if (undeleted.isEmpty()) return QStringLiteral("Temporary Files Sucsessfully Deleted!");
  QString text = QStringLiteral("These temporary files could not be deleted:");
  // Each file adds a CR LF and then "name (reason)" after the heading line.
  for (const UndeletedFile& f : undeleted) text += QStringLiteral("\r\n%1 (%2)").arg(f.name, f.reason);
  return text;
}

/*
 * Maps each WorkingFile to its fixed file name and, through AppFolder::Path, to its path in the
 * application folder.
 */
#include "services/working_files.h"

#include "services/app_folder.h"

QString WorkingFileName(WorkingFile file) {
  switch (file) {
    case WorkingFile::Preview: return QStringLiteral("temp000.html");
    case WorkingFile::ToDesigner: return QStringLiteral("temp001.html");
    case WorkingFile::FromDesigner: return QStringLiteral("temp002.html");
    case WorkingFile::FromScriptEditor: return QStringLiteral("temp005.html");
    case WorkingFile::DesignerPreview: return QStringLiteral("tempprellwick.html");
    case WorkingFile::LastOpenedNote: return QStringLiteral("temp-date-and time.html");
  }
  // Reached only for a value outside the enum, which gets an empty name.
  return {};
}

QString WorkingFilePath(WorkingFile file) { return AppFolder::Path(WorkingFileName(file)); }

/*
 * Keeps the folder in a function-local static: Set stores its absolute form, and Dir falls back to
 * the executable's folder while none is set.
 */
#include "services/app_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& Folder() {
  static QString dir;
  return dir;
}
}  // namespace

void AppFolder::Set(const QString& dir) { Folder() = QDir(dir).absolutePath(); }

QString AppFolder::Dir() {
  if (Folder().isEmpty()) Folder() = QCoreApplication::applicationDirPath();
  return Folder();
}

QString AppFolder::Path(const QString& fileName) { return Dir() + u'/' + fileName; }

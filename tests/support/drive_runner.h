#pragma once
// Runs the real varnello-drive program on a script, in an application folder.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "support/qt_printers.h"

struct DriveResult {
  int exitCode = -1;
  QString out;
  QString err;
};

DriveResult RunDrive(const QString& appDir, const QString& script);

// A temporary application folder, filled like a fresh install on first use.
struct AppDir {
  QTemporaryDir dir;
  QString path() const { return dir.path() + QStringLiteral("/app"); }
  QString file(const QString& name) const { return path() + u'/' + name; }
  DriveResult drive(const QString& script) const { return RunDrive(path(), script); }
};

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// One end-to-end case: a script for the driver and what it must print.
struct DriveScenario {
  const char* name;
  const char* script;
  const char* out;
  int exitCode = 0;
};

// Runs each scenario in a fresh application folder, `prelude` first.
void RunScenarios(const std::vector<DriveScenario>& table, const char* prelude = "");

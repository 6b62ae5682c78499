#pragma once
// Runs the real varnello-drive program on a script, in an application folder.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "support/qt_printers.h"

struct DriveResult {
  int exitCode = -1;
  QString out;
  QString err;
};

DriveResult RunDrive(const QString& appDir, const QString& script, const QStringList& extraArgs = {});
// As RunDrive, with the program running as another user (the test must be
// root to start it so); its home is the application folder.
DriveResult RunDriveAs(unsigned uid, unsigned gid, const QString& appDir, const QString& script);

// A temporary application folder, filled like a fresh install on first use.
struct AppDir {
  QTemporaryDir dir;
  QString path() const { return dir.path() + QStringLiteral("/app"); }
  QString file(const QString& name) const { return path() + u'/' + name; }
  DriveResult drive(const QString& script) const { return RunDrive(path(), script); }
};

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// One end-to-end case: a script for the driver and what it must print. In
// the script and the expected output "{APP}" stands for the application
// folder. `setup` lays files into the folder first (after it was filled like
// a fresh install); `check` looks at the folder and the result afterwards.
// Without `check`, the output must be `out` exactly.
struct DriveScenario {
  std::string name;
  std::string script;
  std::string out;
  int exitCode = 0;
  std::function<void(const AppDir&)> setup = {};
  std::function<void(const AppDir&, const DriveResult&)> check = {};
};

// Runs one scenario in a fresh application folder, `prelude` first.
void RunScenario(const DriveScenario& scenario, const std::string& prelude = {});

// Registers every row of a table as a test of its own, named after the row
// ("Ctrl+3: a heading pair" becomes Suite.Ctrl3AHeadingPair), so that a
// failure names its row and ctest -R picks rows out.
bool RegisterScenarios(const char* suite, const std::vector<DriveScenario>& table, const std::string& prelude = {});

#define VARNELLO_CONCAT_INNER(a, b) a##b
#define VARNELLO_CONCAT(a, b) VARNELLO_CONCAT_INNER(a, b)
// DRIVE_SCENARIOS(Suite, {rows}) or DRIVE_SCENARIOS_AFTER(Suite, prelude, {rows}).
#define DRIVE_SCENARIOS(suite, ...)                                                            \
  [[maybe_unused]] static const bool VARNELLO_CONCAT(suite##_registered_, __LINE__) = \
      RegisterScenarios(#suite, __VA_ARGS__)
#define DRIVE_SCENARIOS_AFTER(suite, prelude, ...)                                             \
  [[maybe_unused]] static const bool VARNELLO_CONCAT(suite##_registered_, __LINE__) = \
      RegisterScenarios(#suite, __VA_ARGS__, prelude)

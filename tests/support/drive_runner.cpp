/*
 * Runs the drive program as a child process for tests, and turns tables of scenarios into
 * registered gtest cases. Drive starts the program named by VARNELLO_DRIVE on the offscreen
 * platform with "--app-dir", writes the script to its standard input and collects its exit code
 * and output. RunDrive and RunDriveAs differ only in whether the child first switches to another
 * user and group. RunScenario makes a fresh app folder, can prime it with an empty run and a setup
 * hook, then compares the result with "{APP}" replaced by the folder's path. RegisterScenarios
 * gives each row a unique name and registers a test that runs it.
 */
#include "support/drive_runner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <cctype>
#include <grp.h>
#include <optional>
#include <unistd.h>
#include <set>

namespace {

// User and group ids the child switches to between fork and exec.
struct RunAs {
  unsigned uid = 0;
  unsigned gid = 0;
};

DriveResult Drive(const QString& appDir, const QString& script, std::optional<RunAs> as,
                  const QStringList& extraArgs = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the child run with no display.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  if (as) {
    // When switching user, HOME is set to the app folder for that run.
    env.insert(QStringLiteral("HOME"), appDir);
    const RunAs user = *as;
    p.setChildProcessModifier([user] {
      // Between fork and exec: only calls that are safe there.
      if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) ::_exit(126);
    });
  }
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(VARNELLO_DRIVE), QStringList{QStringLiteral("--app-dir"), appDir} + extraArgs);
  p.waitForStarted();
  // The whole script is written and the write channel closed, so the child reads end of input
  // after the last line.
  p.write(script.toUtf8());
  p.closeWriteChannel();
  DriveResult r;
  // There is a two-minute limit; a child still running after it is killed and reported through
  // err, and exitCode keeps DriveResult's default.
  if (!p.waitForFinished(120000)) {
    p.kill();
    r.err = QStringLiteral("varnello-drive did not finish");
    return r;
  }
  // A crash or a kill gives -1, so it is never mistaken for an exit code.
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

}  // namespace

DriveResult RunDrive(const QString& appDir, const QString& script, const QStringList& extraArgs) {
  return Drive(appDir, script, std::nullopt, extraArgs);
}

DriveResult RunDriveAs(unsigned uid, unsigned gid, const QString& appDir, const QString& script) {
  return Drive(appDir, script, RunAs{uid, gid});
}

// A missing or unreadable file gives an empty array, the same as an empty file.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// If the file cannot be opened, nothing is written and nothing is reported.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

void RunScenario(const DriveScenario& s, const std::string& prelude) {
  AppDir app;
  auto withApp = [&](const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("{APP}"), app.path());
  };
  if (s.setup) {
    // Running an empty script once fills the folder before setup adds to it.
    app.drive(QString());  // fill the folder like a fresh install
    s.setup(app);
  }
  const DriveResult r = app.drive(withApp(prelude + s.script));
  EXPECT_EQ(r.exitCode, s.exitCode) << s.name << "\n" << r.err.toStdString();
  // A check function, when given, takes the place of the plain output comparison.
  if (s.check) s.check(app, r);
  else EXPECT_EQ(r.out, withApp(s.out)) << s.name;
}

namespace {

// "Ctrl+3: a heading pair" -> "Ctrl3AHeadingPair": words joined, each
// starting with a capital, everything but letters and digits dropped.
std::string TestName(const std::string& row) {
  std::string name;
  bool wordStart = true;
  for (const char c : row) {
    const auto u = static_cast<unsigned char>(c);
    // The < 0x80 test keeps only ASCII letters and digits, whatever the locale says.
    if (std::isalnum(u) && u < 0x80) {
      name += wordStart ? static_cast<char>(std::toupper(u)) : c;
      wordStart = false;
    } else {
      wordStart = true;
    }
  }
  // A row with no letters or digits becomes "Row".
  return name.empty() ? std::string("Row") : name;
}

class ScenarioTest : public ::testing::Test {
 public:
  ScenarioTest(DriveScenario scenario, std::string prelude)
      : scenario_(std::move(scenario)), prelude_(std::move(prelude)) {}
  // gtest calls this when it runs the test; it runs the stored scenario with its prelude.
  void TestBody() override { RunScenario(scenario_, prelude_); }

 private:
  DriveScenario scenario_;
  std::string prelude_;
};

}  // namespace

bool RegisterScenarios(const char* suite, const std::vector<DriveScenario>& table, const std::string& prelude) {
  std::set<std::string> taken;
  for (const DriveScenario& row : table) {
    std::string name = TestName(row.name);
    // A duplicate name gets a number appended to the plain name, starting at 2; for example, two
    // rows named "A b" give "AB" and "AB2".
    for (int n = 2; taken.count(name); ++n) name = TestName(row.name) + std::to_string(n);
    // The factory lambda captures row and prelude by value, so the table may go away after
    // registration, and each run builds its own ScenarioTest.
    taken.insert(name);
    ::testing::RegisterTest(suite, name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [row, prelude]() -> ::testing::Test* { return new ScenarioTest(row, prelude); });
  }
  // The result is always true, so the call can serve as the initializer of a namespace-scope
  // variable.
  return true;
}

#include "support/drive_runner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

DriveResult RunDrive(const QString& appDir, const QString& script) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(VARNELLO_DRIVE), {QStringLiteral("--app-dir"), appDir});
  p.waitForStarted();
  p.write(script.toUtf8());
  p.closeWriteChannel();
  DriveResult r;
  if (!p.waitForFinished(120000)) {
    p.kill();
    r.err = QStringLiteral("varnello-drive did not finish");
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

void RunScenarios(const std::vector<DriveScenario>& table, const char* prelude) {
  for (const DriveScenario& s : table) {
    AppDir app;
    const DriveResult r = app.drive(QString::fromUtf8(prelude) + QString::fromUtf8(s.script));
    EXPECT_EQ(r.exitCode, s.exitCode) << s.name << "\n" << r.err.toStdString();
    EXPECT_EQ(r.out, QString::fromUtf8(s.out)) << s.name;
  }
}

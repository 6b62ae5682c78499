// The file commands on real files in a temporary application folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "editor/file_commands.h"
#include "support/drive_runner.h"

namespace {

QString Script(std::initializer_list<QString> lines) {
  QString s;
  for (const QString& l : lines) s += l + u'\n';
  return s;
}

}  // namespace

TEST(FileCommands, OpenedFilesAreFormOneAndUseNoNumber) {
  AppDir app;
  app.drive(QString());  // lay out the folder
  const QString page = app.file(QStringLiteral("page.html"));
  WriteBytes(page, "<b>x</b>\r\n");
  const DriveResult r = app.drive(Script({
      QStringLiteral("choose-file ") + page, QStringLiteral("menu open"),
      QStringLiteral("choose-file ") + page, QStringLiteral("menu open"),
      QStringLiteral("menu new"), QStringLiteral("dump windows"), QStringLiteral("dump asked")}));
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("  \" 1\"\n  \"Form1\"\n  \"Form1\"\n* \" 2\"\n"
                                  "open \"quistel Open...\" \"\"\n"
                                  "open \"quistel Open...\" \"%1\"\n").arg(page));
}

TEST(FileCommands, OpenAndSaveBackKeepEveryByte) {
  AppDir app;
  app.drive(QString());
  // Non-ASCII text, bytes that are not UTF-8 at all, a NUL, and a lone LF.
  const QByteArray original = QByteArray("<p>caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac</p>\r\n<b>\xff\xfe\x80 bad\xc3</b>\r\nx\0y\r\n", 46) +
                              QByteArray("last\nline");
  const QString in = app.file(QStringLiteral("in.html")), out = app.file(QStringLiteral("out.html"));
  WriteBytes(in, original);
  const DriveResult r = app.drive(Script({QStringLiteral("choose-file ") + in, QStringLiteral("menu open"),
                                          QStringLiteral("choose-file ") + out, QStringLiteral("menu saveasa")}));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QByteArray expected = original;
  expected.replace("last\nline", "last\r\nline");  // a lone LF is one line break, written as CR LF
  EXPECT_EQ(ReadBytes(out), expected + "\r\n");
}

TEST(FileCommands, SavesAndTheirFaults) {
  AppDir app;
  app.drive(QString());
  const QString empty = app.file(QStringLiteral("empty.html"));
  const QString keep = app.file(QStringLiteral("keep.html"));
  WriteBytes(keep, "precious");
  QDir(app.path()).mkdir(QStringLiteral("folder.html"));
  struct Case {
    const char* name;
    QString script;
    QString file;
    QByteArray bytes;
    const char* out;
  } cases[] = {
      {"an empty document saves as CR LF",
       Script({"menu dfgsfdyhaddfj", "choose-file " + empty, "menu saveasa"}), empty, "\r\n", ""},
      {"cancel writes nothing, even with a name remembered",
       Script({"menu dfgsfdyhaddfj", "type new text", "answer-cancel", "menu saveasa"}), keep, "precious", ""},
      {"a save that cannot write says so and leaves the old file",
       Script({"menu dfgsfdyhaddfj", "choose-file " + app.file("no/such/folder/x.html"), "answer-ok",
               "menu saveasa", "dump asked"}),
       keep, "precious",
       nullptr},
      {"a folder in the way is not overwritten",
       Script({"menu dfgsfdyhaddfj", "choose-file " + app.file("folder.html"), "answer-ok", "menu saveasa"}), keep,
       "precious", ""},
  };
  for (const Case& c : cases) {
    const DriveResult r = app.drive(c.script);
    EXPECT_EQ(r.exitCode, 0) << c.name << r.err.toStdString();
    EXPECT_EQ(ReadBytes(c.file), c.bytes) << c.name;
    if (c.out) EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.name;
    else EXPECT_TRUE(r.out.contains(QStringLiteral("x.html"))) << c.name << r.out.toStdString();
  }
}

TEST(FileCommands, AnUnreadableFileOpensNoWindow) {
  AppDir app;
  app.drive(QString());
  const DriveResult r = app.drive(Script({QStringLiteral("choose-file ") + app.file(QStringLiteral("missing.html")),
                                          QStringLiteral("answer-ok"), QStringLiteral("menu open"),
                                          QStringLiteral("answer-cancel"), QStringLiteral("menu saveasa"),
                                          QStringLiteral("dump windows")}));
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("* \" 1\"\n"));
}

TEST(FileCommands, TheSaveDialogRemembersTitleAndName) {
  AppDir app;
  app.drive(QString());
  const QString page = app.file(QStringLiteral("page.html"));
  WriteBytes(page, "x");
  const DriveResult r = app.drive(Script({QStringLiteral("answer-cancel"), QStringLiteral("menu saveasa"),
                                          QStringLiteral("choose-file ") + page, QStringLiteral("menu open"),
                                          QStringLiteral("answer-cancel"), QStringLiteral("menu saveasa"),
                                          QStringLiteral("dump asked")}));
  EXPECT_EQ(r.out, QStringLiteral("save \"\" \"\"\nopen \"quistel Open...\" \"\"\nsave \"quistel Open...\" \"%1\"\n")
                       .arg(page));
}

TEST(FileCommands, TheTemplateStartsNewWebDocuments) {
  AppDir app;
  app.drive(QString());
  WriteBytes(app.file(QStringLiteral("887gh7880.qdat")), "<html>\n</html>\r\n");
  EXPECT_EQ(app.drive(QStringLiteral("menu new\ndump text\n")).out, QStringLiteral("<html>\\r\\n</html>\\r\\n\n"));
  QFile::remove(app.file(QStringLiteral("887gh7880.qdat")));
  EXPECT_EQ(app.drive(QStringLiteral("menu new\ndump windows\ndump text\n")).out,
            QStringLiteral("  \" 1\"\n* \" 2\"\n\n"));
}

TEST(FileCommands, TheCounterStopsAtItsLargestValue) {
  DocumentCounter() = 32765;
  EXPECT_EQ(NextDocumentNumber(), 32766);
  EXPECT_EQ(NextDocumentNumber(), 32767);
  EXPECT_EQ(NextDocumentNumber(), 32767);
  DocumentCounter() = 0;
}

// The file commands on real files in a temporary application folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "editor/file_commands.h"
#include "support/drive_runner.h"

namespace {

// Runs the program on a temporary application folder through scripted steps and checks windows,
// dialogs and file bytes after opening, saving and starting new documents. A script is a list of
// lines, each given a trailing newline. Each drive returns the dumped output, the exit code and
// the error text. The DRIVE_SCENARIOS table adds a setup and a check around each run. The last
// test sets the shared document counter directly and resets it to zero.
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
  // Opening the same file twice gives two windows, both titled Form1. The new document after them
  // is " 2", so opened files take no number from the counter, and "* " marks the active window.
  const DriveResult r = app.drive(Script({
      QStringLiteral("choose-file ") + page, QStringLiteral("menu open"),
      QStringLiteral("choose-file ") + page, QStringLiteral("menu open"),
      QStringLiteral("menu new"), QStringLiteral("dump windows"), QStringLiteral("dump asked")}));
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The second Open dialog is preset with the path opened before.
  EXPECT_EQ(r.out, QStringLiteral("  \"Form1\"\n  \" 1\"\n  \"Form1\"\n  \"Form1\"\n* \" 2\"\n"
                                  "open \"quistel Open...\" \"\"\n"
                                  "open \"quistel Open...\" \"%1\"\n").arg(page));
}

TEST(FileCommands, OpenAndSaveBackKeepEveryByte) {
  AppDir app;
  app.drive(QString());
  // Non-ASCII text, bytes that are not UTF-8 at all, a NUL, and a lone LF.
  static constexpr char kBytes[] = "<p>caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac</p>\r\n<b>\xff\xfe\x80 bad\xc3</b>\r\nx\0y\r\n";
  // Subtracting one from sizeof drops only the literal's final NUL and keeps the inner one. The
  // appended tail ends without a line break.
  const QByteArray original = QByteArray(kBytes, sizeof kBytes - 1) + QByteArray("last\nline");
  const QString in = app.file(QStringLiteral("in.html")), out = app.file(QStringLiteral("out.html"));
  WriteBytes(in, original);
  const DriveResult r = app.drive(Script({QStringLiteral("choose-file ") + in, QStringLiteral("menu open"),
                                          QStringLiteral("choose-file ") + out, QStringLiteral("menu saveasa")}));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QByteArray expected = original;
  expected.replace("last\nline", "last\r\nline");  // a lone LF is one line break, written as CR LF
  // A final CR LF is added even though the file ended without a break.
  EXPECT_EQ(ReadBytes(out), expected + "\r\n");
}

// Each save leaves the target bytes as given; "precious" stands for an old
// file that must survive.
void KeepAndFolder(const AppDir& app) {
  // folder.html is a directory under a page's name, the target of the save-onto-a-folder case.
  WriteBytes(app.file(QStringLiteral("keep.html")), "precious");
  QDir(app.path()).mkdir(QStringLiteral("folder.html"));
}
std::function<void(const AppDir&, const DriveResult&)> FileHolds(const char* name, QByteArray bytes,
                                                                   const char* outContains = "") {
  // An empty outContains is found in any output, so by default only the bytes are checked.
  return [name, bytes, outContains](const AppDir& app, const DriveResult& r) {
    EXPECT_EQ(ReadBytes(app.file(QString::fromUtf8(name))), bytes);
    EXPECT_TRUE(r.out.contains(QString::fromUtf8(outContains))) << r.out.toStdString();
  };
}
// Each row gives a name, a script in which {APP} stands for the folder, the expected output, the
// exit code, a setup and a check.
DRIVE_SCENARIOS(FileCommandsSavesAndTheirFaults, {
    {"an empty document saves as CR LF", "menu dfgsfdyhaddfj\nchoose-file {APP}/empty.html\nmenu saveasa\n", "", 0,
     KeepAndFolder, FileHolds("empty.html", "\r\n")},
    {"cancel writes nothing, even with a name remembered",
     "menu dfgsfdyhaddfj\ntype new text\nanswer-cancel\nmenu saveasa\n", "", 0, KeepAndFolder,
     FileHolds("keep.html", "precious")},
    {"a save that cannot write says so and leaves the old file",
     "menu dfgsfdyhaddfj\nchoose-file {APP}/no/such/folder/x.html\nanswer-ok\nmenu saveasa\ndump asked\n", "", 0,
     KeepAndFolder, FileHolds("keep.html", "precious", "x.html")},
    {"a folder in the way is not overwritten",
     "menu dfgsfdyhaddfj\nchoose-file {APP}/folder.html\nanswer-ok\nmenu saveasa\n", "", 0, KeepAndFolder,
     FileHolds("keep.html", "precious")},
});

TEST(FileCommands, AnUnreadableFileOpensNoWindow) {
  AppDir app;
  app.drive(QString());
  // answer-ok and answer-cancel are queued answers for the read error and for the save dialog that
  // follow. The window list still holds only Form1 and " 1".
  const DriveResult r = app.drive(Script({QStringLiteral("choose-file ") + app.file(QStringLiteral("missing.html")),
                                          QStringLiteral("answer-ok"), QStringLiteral("menu open"),
                                          QStringLiteral("answer-cancel"), QStringLiteral("menu saveasa"),
                                          QStringLiteral("dump windows")}));
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("  \"Form1\"\n* \" 1\"\n"));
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
  // The first save dialog has an empty title and name. After the open it carries the open dialog's
  // title and the opened path.
  EXPECT_EQ(r.out, QStringLiteral("save \"\" \"\"\nopen \"quistel Open...\" \"\"\nsave \"quistel Open...\" \"%1\"\n")
                       .arg(page));
}

TEST(FileCommands, TheTemplateStartsNewWebDocuments) {
  AppDir app;
  app.drive(QString());
  WriteBytes(app.file(QStringLiteral("887gh7880.qdat")), "<html>\n</html>\r\n");
  // The template's lone LF comes back as CR LF, as does its own CR LF.
  EXPECT_EQ(app.drive(QStringLiteral("menu new\ndump text\n")).out, QStringLiteral("<html>\\r\\n</html>\\r\\n\n"));
  QFile::remove(app.file(QStringLiteral("887gh7880.qdat")));
  // With the template gone, the new document is empty and numbered " 2".
  EXPECT_EQ(app.drive(QStringLiteral("menu new\ndump windows\ndump text\n")).out,
            QStringLiteral("  \"Form1\"\n  \" 1\"\n* \" 2\"\n\n"));
}

TEST(FileCommands, TheCounterStopsAtItsLargestValue) {
  // The counter is shared state: from 32765 it climbs to 32767 and stays there. It is reset to
  // zero at the end so later tests start from a known value.
  DocumentCounter() = 32765;
  EXPECT_EQ(NextDocumentNumber(), 32766);
  EXPECT_EQ(NextDocumentNumber(), 32767);
  EXPECT_EQ(NextDocumentNumber(), 32767);
  DocumentCounter() = 0;
}

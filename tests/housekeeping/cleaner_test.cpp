// The cleaner: exactly the six working files go, everything else in the
// application folder stays; a file that cannot go is named.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "housekeeping/working_file_cleaner.h"
#include "services/app_folder.h"
#include "services/working_files.h"
#include "support/drive_runner.h"

namespace {

// The six names the cleaner deletes, in the same order as the kWorkingFiles table.
const char* const kWorkingNames[] = {"temp000.html",       "temp001.html",
                                     "temp002.html",       "temp005.html",
                                     "tempprellwick.html", "temp-date-and time.html"};
// Files the cleaner must never touch, some with names close to the working files'.
const char* const kKeptNames[] = {"settings.qdat",   "887gh7880.qdat", "help.txt",      "redirect.htm",
                                  "temp003.html",    "temp000.htm",    "Temp000.html",  "temp000.html.bak",
                                  "mytemp001.html",  "tempprellwick.qprw"};

// Each test gets a fresh temporary folder, set as the application folder and filled with every
// working name and every kept name.
struct CleanerFolder : ::testing::Test {
  QTemporaryDir dir;
  void SetUp() override {
    // Points the cleaner at this temporary folder instead of the real application folder.
    AppFolder::Set(dir.path());
    for (const char* name : kWorkingNames) WriteBytes(dir.filePath(QString::fromUtf8(name)), "work");
    for (const char* name : kKeptNames) WriteBytes(dir.filePath(QString::fromUtf8(name)), "keep");
  }
  bool Exists(const char* name) const { return QFileInfo::exists(dir.filePath(QString::fromUtf8(name))); }
};

}  // namespace

// Ties the table to kWorkingNames: adding, removing or reordering a name in kWorkingFiles fails
// here.
TEST(WorkingFiles, TheTableHoldsTheSixNamesInTheCleanersOrder) {
  QStringList names;
  for (const WorkingFile f : kWorkingFiles) names << WorkingFileName(f);
  QStringList expected;
  for (const char* name : kWorkingNames) expected << QString::fromUtf8(name);
  EXPECT_EQ(names, expected);
}

TEST_F(CleanerFolder, DeletesTheSixAndNothingElse) {
  // An empty list of undeleted files means each deletion succeeded.
  EXPECT_TRUE(DeleteWorkingFiles().isEmpty());
  for (const char* name : kWorkingNames) EXPECT_FALSE(Exists(name)) << name;
  for (const char* name : kKeptNames) EXPECT_TRUE(Exists(name)) << name;
  // Nothing left to delete is still success.
  EXPECT_TRUE(DeleteWorkingFiles().isEmpty());
  // CleanerMessage of an empty list is the success text.
  EXPECT_EQ(CleanerMessage({}), QStringLiteral("Temporary Files Sucsessfully Deleted!"));
}

// temp002.html is swapped for a folder that is not empty, which deleting a file cannot remove.
TEST_F(CleanerFolder, AFileThatCannotGoIsNamedAndTheOthersStillGo) {
  const QString blocked = dir.filePath(QStringLiteral("temp002.html"));
  QFile::remove(blocked);
  QDir().mkpath(blocked + QStringLiteral("/inside"));
  const QList<UndeletedFile> left = DeleteWorkingFiles();
  // Only the blocked name is reported, and the other five are still removed.
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left[0].name, QStringLiteral("temp002.html"));
  EXPECT_TRUE(QFileInfo(blocked).isDir()) << "a folder is not emptied";
  for (const char* name : kWorkingNames)
    EXPECT_EQ(Exists(name), QByteArray(name) == "temp002.html") << name;
  const QString message = CleanerMessage(left);
  EXPECT_FALSE(message.contains(u"Sucsessfully"));
  EXPECT_TRUE(message.contains(u"temp002.html")) << message.toStdString();
}

// temp005.html is made a symbolic link to settings.qdat. Deleting it must remove the link itself
// and leave the target's bytes "keep" untouched.
TEST_F(CleanerFolder, ALinkIsRemovedNotWhatItPointsAt) {
  const QString target = dir.filePath(QStringLiteral("settings.qdat"));
  const QString link = dir.filePath(QStringLiteral("temp005.html"));
  QFile::remove(link);
  ASSERT_TRUE(QFile::link(target, link));
  EXPECT_TRUE(DeleteWorkingFiles().isEmpty());
  // isSymLink is false once the link is gone, while settings.qdat is checked separately below.
  EXPECT_FALSE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadBytes(target), QByteArray("keep"));
}

namespace {

// Setup step for the driven scenarios: the same files as the fixture, laid out in the driver's own
// application folder.
void LayWorkingAndKeptFiles(const AppDir& app) {
  for (const char* name : kWorkingNames) WriteBytes(app.file(QString::fromUtf8(name)), "work");
  for (const char* name : kKeptNames) WriteBytes(app.file(QString::fromUtf8(name)), "keep");
}

// Builds a check that the six working files are gone, the rest are kept, and the program's output
// equals out.
std::function<void(const AppDir&, const DriveResult&)> SixGoneOthersKept(const char* out) {
  return [out](const AppDir& app, const DriveResult& r) {
    for (const char* name : kWorkingNames) EXPECT_FALSE(QFileInfo::exists(app.file(QString::fromUtf8(name)))) << name;
    for (const char* name : kKeptNames) EXPECT_TRUE(QFileInfo::exists(app.file(QString::fromUtf8(name)))) << name;
    EXPECT_EQ(r.out, QString::fromUtf8(out));
  };
}

}  // namespace

// Each row gives a name, a driver script and the expected output, optionally followed by a setup
// step run on the folder before the program and a check run after it. Rows with a check leave the
// expected text empty and compare r.out themselves. The last row shows that after cleaning,
// tempprellwick.html is gone until the next designer change writes it again.
DRIVE_SCENARIOS(Cleaner, {
    {"Delete Files deletes the six, says so and closes",
     "menu clean\ndump window Form6\ndump Form6.Label1\nanswer-ok\nclick Form6.Command1\ndump asked\ndump window Form6\n",
     "", 0, LayWorkingAndKeptFiles,
     SixGoneOthersKept("shown \"Clean Temporary Files\"\n"
                       "There are .htm  or .html files on your computer  , usaly under this programs directory , that "
                       "are temporary files used to store data.Deleteing these will have no feecet on anything.\n"
                       "message \"quistels varnello\" \"Temporary Files Sucsessfully Deleted!\"\n(no window)\n")},
    {"All Done deletes nothing",
     "menu clean\ndump Form6.Command2\nclick Form6.Command2\ndump window Form6\ndump file temp000.html\n",
     "All Done\n(no window)\nwork\n", 0, LayWorkingAndKeptFiles},
    {"both menus show the same one window",
     "menu clean\nmenu ddbd\nmenu Form3.jbskjdb\nmenu clean\ndump window Form6\nclose Form6\ndump window Form6\n",
     "shown \"Clean Temporary Files\"\n(no window)\n"},
    {"with nothing left to delete it still succeeds",
     "menu clean\nanswer-ok\nclick Form6.Command1\nmenu clean\nanswer-ok\nclick Form6.Command1\ndump asked\n",
     "message \"quistels varnello\" \"Temporary Files Sucsessfully Deleted!\"\n"
     "message \"quistels varnello\" \"Temporary Files Sucsessfully Deleted!\"\n"},
    {"a file that cannot be deleted is named instead of success",
     "menu clean\nanswer-ok\nclick Form6.Command1\ndump asked\n", "", 0,
     [](const AppDir& app) { QDir(app.path()).mkpath(QStringLiteral("temp001.html/inside")); },
     [](const AppDir&, const DriveResult& r) {
       // The message opens with the failure text instead of success.
       EXPECT_TRUE(r.out.startsWith(u"message \"quistels varnello\" \"These temporary files could not be deleted:"))
           << r.out.toStdString();
       // The folder is named together with the reason it could not be deleted.
       EXPECT_TRUE(r.out.contains(u"temp001.html (it is a folder, not a file)")) << r.out.toStdString();
       // Files that were deleted are not listed.
       EXPECT_FALSE(r.out.contains(u"temp000.html"));
     }},
    {"the designer's next change writes its page again",
     "menu ddbd\nmenu Form3.jbskjdb\nanswer-ok\nclick Form6.Command1\ndump file tempprellwick.html\n"
     "menu Form3.eae\ndump file tempprellwick.html\n",
     "(no file)\n<br><html>\\r\\n<head>\\r\\n<title>My Web Page</title>\\r\\n<!-- Made with Quistel Varnello 3.0 "
     "-->\\r\\n</head>\\r\\n<body bgcolor=\"#FFFFFF\" text=\"#000000\">\\r\\n\\r\\n</body>\\r\\n</html>\\r\\n\\r\\n\n"},
});

// The preview command end to end, through the driver: the working file, the
// one preview window, its caption and what its view was asked to show.
#include <gtest/gtest.h>

#include <QDir>

#include "support/drive_runner.h"

namespace {

// The title gives the preview its caption, and the whole text is what the working file must hold.
const char* kPage = "<title>My Page</title><p style=\"color:red\">hello</p>";

void ExpectPreviewFile(const AppDir& app, const QByteArray& bytes) {
  EXPECT_EQ(ReadBytes(app.file(QStringLiteral("temp000.html"))), bytes);
}

// The preview file holds the page typed in the rows below, with CR LF.
void HoldsThePage(const AppDir& app, const DriveResult&) { ExpectPreviewFile(app, QByteArray(kPage) + "\r\n"); }

// Each script starts with the menu dfgsfdyhaddfj step, which on its own gives an empty document,
// and then puts text into Form1.rtb1 with one set line.
std::string Blank(const std::string& text) { return "menu dfgsfdyhaddfj\nset Form1.rtb1 " + text + "\n"; }

}  // namespace

// Each row gives a name, a script and the expected output, with {APP} for the folder's path. It
// can also give an exit code, a setup run on the folder and a check. All three entry points must
// report the same shown page.
DRIVE_SCENARIOS(PreviewCommandEveryEntryShowsTheDocument, {
      {"PREVIEW on the menu bar", Blank(kPage) + "menu pv\ndump preview\ndump windows\ndump caption\n",
       "\"My Page\" shown maximised \"{APP}/temp000.html\"\n* \"My Page\"\n  \"Form1\"\n  \" 1\"\n  \" 2\"\n"
       "'s Quistel Varnello - [My Page]\n",
       0, {}, nullptr},
      {"PREVIEW in the Edit menu", Blank(kPage) + "menu ewew\ndump preview\n",
       "\"My Page\" shown maximised \"{APP}/temp000.html\"\n"},
      {"the toolbar's p", Blank(kPage) + "click Form1.p\ndump preview\n",
       "\"My Page\" shown maximised \"{APP}/temp000.html\"\n"},
  });

// The rows above also leave the page in the file.
DRIVE_SCENARIOS(PreviewCommandWritesTheWorkingFile, {
      {"the text and CR LF", Blank(kPage) + "menu pv\n", "", 0, {}, HoldsThePage},
      {"an empty document gives two bytes", "menu dfgsfdyhaddfj\nmenu pv\ndump preview\n",
       "\"temp000.html\" shown maximised \"{APP}/temp000.html\"\n", 0, {},
       [](const AppDir& app, const DriveResult& r) {
         // With an empty document the caption falls back to the file name, and the file holds only
         // the CR LF that ends the one empty line.
         EXPECT_EQ(r.out, QStringLiteral("\"temp000.html\" shown maximised \"%1/temp000.html\"\n").arg(app.path()));
         ExpectPreviewFile(app, "\r\n");
       }},
      {"line breaks go out as CR LF, text beyond ASCII as UTF-8",
       "menu dfgsfdyhaddfj\ntype café\nkey Return\ntype 日本\nmenu pv\n", "", 0, {},
       [](const AppDir& app, const DriveResult&) { ExpectPreviewFile(app, "caf\xc3\xa9\r\n\xe6\x97\xa5\xe6\x9c\xac\r\n"); }},
      {"with the preview window active: an empty page from an empty file",
       Blank(kPage) + "menu pv\nmenu pv\ndump preview\ndump windows\n", "", 0, {},
       [](const AppDir& app, const DriveResult& r) {
         // A second pv while the preview window itself is active writes an empty file, so the page
         // has no title and the caption falls back to the file name. The * in the window list
         // marks the preview as the active window.
         EXPECT_EQ(r.out, QStringLiteral("\"temp000.html\" shown maximised \"%1/temp000.html\"\n"
                                         "* \"temp000.html\"\n  \"Form1\"\n  \" 1\"\n  \" 2\"\n")
                              .arg(app.path()));
         ExpectPreviewFile(app, "");
       }},
  });

// After the first preview, activate 4 brings back a document so that its text can be replaced
// before the second pv.
DRIVE_SCENARIOS(PreviewCommandOneWindow, {
      {"two previews reuse one window and replace the page",
       Blank("<title>First</title>") + "menu pv\nactivate 4\nset Form1.rtb1 " + kPage +
           "\nmenu pv\ndump preview\ndump windows\n",
       "", 0, {},
       [](const AppDir& app, const DriveResult& r) {
         // The window list still holds exactly one preview entry, now captioned with the new
         // title.
         EXPECT_EQ(r.out, QStringLiteral("\"My Page\" shown maximised \"%1/temp000.html\"\n"
                                         "* \"My Page\"\n  \"Form1\"\n  \" 1\"\n  \" 2\"\n")
                              .arg(app.path()));
         // The file was overwritten, so it holds kPage and nothing is left of the first text.
         HoldsThePage(app, r);
       }},
      {"the close button destroys it; the next preview makes it again, maximised",
       Blank(kPage) + "menu pv\nclick frmBrowser.Command1\ndump preview\ndump windows\nactivate 3\nmenu pv\n"
                      "dump preview\ndump windows\n",
       "none\n  \"Form1\"\n  \" 1\"\n* \" 2\"\n\"My Page\" shown maximised \"{APP}/temp000.html\"\n  \"Form1\"\n  \" 1\"\n  \" 2\"\n"
       "* \"My Page\"\n"},
      {"so does its close box", Blank(kPage) + "menu pv\nclose frmBrowser\ndump preview\nactivate 3\nmenu pv\ndump preview\n",
       "none\n\"My Page\" shown maximised \"{APP}/temp000.html\"\n"},
  });

// When "temp000.html" cannot be written, the person is told and no page is shown as if it were the document.
DRIVE_SCENARIOS(PreviewCommandAFileThatCannotBeWritten, {
      {"a document: the message, the hidden preview window untouched", Blank(kPage) + "answer-ok\nmenu pv\ndump preview\ndump asked\n",
       "\"\" hidden normal \"\"\nmessage \"quistels varnello\" \"Cannot save \"{APP}/temp000.html\": it is a folder, not a file\"\n", 0,
       [](const AppDir& app) { QDir().mkdir(app.file(QStringLiteral("temp000.html"))); }},
      {"no document: the message, the hidden preview window untouched", "answer-yes\nclose document\nanswer-yes\nclose document\nanswer-ok\nmenu pv\ndump preview\ndump asked\n",
       "", 0, [](const AppDir& app) { QDir().mkdir(app.file(QStringLiteral("temp000.html"))); },
       [](const AppDir&, const DriveResult& r) {
         // The exact message text contains the folder path, so this row checks the lines one by
         // one instead of giving expected output.
         const QStringList lines = r.out.split(u'\n');
         ASSERT_GE(lines.size(), 4) << r.out.toStdString();
         EXPECT_EQ(lines[0], QStringLiteral("\"\" hidden normal \"\""));  // made hidden at start-up, never shown
         EXPECT_EQ(lines[1], QStringLiteral("message \"Exit Editor?\" \"Are you sure you want to close this project?\""));
         // Both close document steps ask the same question, each answered by the answer-yes queued
         // before it.
         EXPECT_EQ(lines[2], lines[1]);
         EXPECT_TRUE(lines[3].startsWith(QStringLiteral("message \"quistels varnello\" \"Cannot save ")))
             << lines[3].toStdString();
       }},
  });

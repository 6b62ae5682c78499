// The settings, the script editor and the About window through the real
// program, driven from scripts.
#include <gtest/gtest.h>

#include <QDir>

#include "support/drive_runner.h"

namespace {
// Builds the check half of a scenario: a zero exit code (printing stderr on failure), stdout
// exactly equal to out, and settings.qdat holding exactly bytes. Both are captured by value
// because the returned lambda runs after this call has returned.
std::function<void(const AppDir&, const DriveResult&)> SettingsFileHolds(QByteArray bytes, std::string out) {
  return [bytes, out](const AppDir& app, const DriveResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), out);
    EXPECT_EQ(ReadBytes(app.file(QStringLiteral("settings.qdat"))), bytes);
  };
}
}  // namespace

// In each row, the fourth field is the expected exit code and the fifth prepares the app folder
// before the run. The first row saves with no colours set: the file gets three empty CR LF lines
// before the name, and the next new document's caption uses the name. In the second row the file's
// bare LF endings come back as CR LF, and its 0xff byte is kept. Both cancelled dialogs leave the
// file as it was, and the colour dialog starts from "0".
DRIVE_SCENARIOS(SettingsSavedAndShown, {
      {"a first save with only the name Bob",
       "menu set\nanswer Bob\nclick Form4.Command6\nclick Form4.Command7\ndump shown\nmenu new\ndump caption\n", "",
       0, {},
       SettingsFileHolds("\r\n\r\n\r\nBob\r\n", "Bob's Quistel Varnello - [ 2]\n")},
      {"cancelled colour and name change nothing",
       "menu set\nanswer-ok\nanswer-cancel\nclick Form4.Command1\nanswer-cancel\nclick Form4.Command6\n"
       "click Form4.Command7\ndump asked\n",
       "", 0, [](const AppDir& app) { WriteBytes(app.file(QStringLiteral("settings.qdat")), "255\n1\n\xff\nAnn"); },
       SettingsFileHolds("255\r\n1\r\n\xff\r\nAnn\r\n",
                         "message \"quistels varnello\" \" Current Color is 255\"\n"
                         "colour \"\" \"0\"\n"
                         "input \"quistels varnello\" \" Please enter a name or a nick name to set as the username...\"\n")},
      {"the name is read at start-up",
       "dump caption\n", "Cid's Quistel Varnello - [ 1]\n", 0,
       [](const AppDir& app) { WriteBytes(app.file(QStringLiteral("settings.qdat")), "x\r\ny\r\nz\r\nCid\r\n"); }},
      {"Save And Exit hides the snippets and the preview windows and closes itself",
       "menu hsnip\nmenu dfgsfdyhaddfj\nmenu pv\nmenu set\ndump shown\ndump windows\nclick Form4.Command7\ndump shown\n"
       "dump preview\ndump windows\n",
       "Form2\nForm4\n* \"temp000.html\"\n  \"Form1\"\n  \" 1\"\n  \" 2\"\n"
       "\"temp000.html\" hidden maximised \"{APP}/temp000.html\"\n  \"Form1\"\n  \" 1\"\n* \" 2\"\n"},
      {"Save And Exit hides an open designer too",
       "menu ddbd\ndump window Form3\nmenu set\nclick Form4.Command7\ndump window Form3\n",
       "shown maximised \"Prellwick 2.0\"\nhidden maximised \"Prellwick 2.0\"\n"},
      {"the settings window closes with its close box",
       "menu set\ndump shown\nclose Form4\ndump shown\nmenu set\ndump caption Form4\n", "Form4\nSettings\n"},
  });

// The About caption and the curn field show the user name as stored. Markup and an ampersand pass
// through unchanged; with no name, both end empty.
DRIVE_SCENARIOS(AboutWindowCaption, {
      {"with no user name", "menu csv\ndump caption Form5\ndump Form5.curn\nclick Form5.Command1\ndump shown\n",
       "About Tobrin'S Quistel Varnello -- Current User: \n\n"},
      {"with a name that looks like markup", "menu csv\ndump caption Form5\ndump Form5.curn\n",
       "About Tobrin'S Quistel Varnello -- Current User: <b>Di & Co</b>\n<b>Di & Co</b>\n", 0,
       [](const AppDir& app) {
         // Three empty lines put the markup-like text on the fourth line, the one read as the user
         // name.
         WriteBytes(app.file(QStringLiteral("settings.qdat")), "\r\n\r\n\r\n<b>Di & Co</b>\r\n");
       }},
  });

// The four insert buttons append their snippets back to back with no separator. Each Send To
// Varnello click opens one more numbered document, whose text dump shows the CR LF that was added
// as escaped \r\n.
DRIVE_SCENARIOS(ScriptEditorEndToEnd, {
      {"inserts", "key Ctrl+S\nclick Form9.Command3\nclick Form9.Command4\nclick Form9.Command5\nclick Form9.Command6\n"
                  "dump Form9.scripter\n",
       "function newfunction (){}sub newsub ()Alert (\" ALERT TEXT HERE \")msgbox \" message box test here \" \n"},
      {"Send To Varnello twice: two new numbered documents",
       "menu ssdfs\nset Form9.scripter <script>\nclick Form9.Command8\nclick Form9.Command8\ndump windows\ndump text\n"
       "dump Form9.scripter\n",
       "  \"Form1\"\n  \" 1\"\n  \" 2\"\n* \" 3\"\n<script>\\r\\n\n<script>\n"},
      {"an empty script saves as two bytes",
       "menu ssdfs\nchoose-file {APP}/empty.vbs\nclick Form9.Command1\n", "", 0, {},
       [](const AppDir& app, const DriveResult& r) {
         // Saving an empty script writes only a CR LF pair, so the file is two bytes long.
         EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
         EXPECT_EQ(ReadBytes(app.file(QStringLiteral("empty.vbs"))), QByteArray("\r\n"));
       }},
  });

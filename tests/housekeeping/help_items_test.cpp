// The Help menu's texts through the real program: each shows its file in the
// one preview window, maximised, in place of whatever page it showed.
#include <gtest/gtest.h>

#include <QFile>

#include "support/drive_runner.h"

DRIVE_SCENARIOS(HelpItemsShowTheirFilesInThePreview, {
      {"Help Contents replaces a document preview in the same maximised window",
       "menu dfgsfdyhaddfj\nset Form1.rtb1 <title>Mine</title>\nmenu pv\nmenu hcswe\ndump preview\ndump windows\n",
       "\"help.txt\" shown maximised \"{APP}/help.txt\"\n* \"help.txt\"\n  \"Form1\"\n  \" 1\"\n  \" 2\"\n"},
      {"Tips And Tricks, a rendered page", "menu jdrfjkdiofghdghidgfhdfhdfjhdfhdfh\ndump preview\n",
       "\"Tips And Tricks - Quistel Varnello 3.0\" shown maximised \"{APP}/tipsandtricks.html\"\n"},
      {"the plans", "menu dhksdgf\ndump preview\n", "\"in next version.txt\" shown maximised \"{APP}/in next version.txt\"\n"},
      {"the dedications", "menu awdrgha\ndump preview\n",
       "\"dedicationsetc.txt\" shown maximised \"{APP}/dedicationsetc.txt\"\n"},
      {"a missing file: the view's own error page, no message", "menu hcswe\ndump preview\ndump asked\n",
       "", 0, [](const AppDir& app) { QFile::remove(app.file(QStringLiteral("help.txt"))); },
       [](const AppDir& app, const DriveResult& r) {
         // Standard error is printed if the program did not exit cleanly.
         EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
         EXPECT_TRUE(r.out.endsWith(QStringLiteral(" shown maximised \"%1/help.txt\"\n").arg(app.path())))
             << r.out.toStdString();
       }},
  });

// The driver lets pages load before its next action, and gives up loudly on a
// page that never ends.
#include <gtest/gtest.h>

#include "support/drive_runner.h"
#include "support/http_test_server.h"

namespace {

// A fresh folder whose Home page is `home`.
void HomeIs(const AppDir& app, const QString& home) {
  // The empty script runs before the options file is written, so the next drive in the test is the
  // one that reads this home-page line.
  app.drive(QString());
  WriteBytes(app.file(QStringLiteral("options.qdat")), "home-page = " + home.toUtf8() + "\n");
}

}  // namespace

TEST(DriverWaitsForPages, ASlowPageHasLoadedBeforeTheNextAction) {
  HttpTestServer server;
  const QByteArray body = "<html><head><title>Slow Page</title></head><body>slow</body></html>";
  // The head goes out at once and the body only after a delay of 1500, so the click's page is
  // still loading when the script reaches dump preview, unless the driver waits for it.
  server.serve("/slow", HttpResponse{{{HttpResponse::Head(200, body.size())}, {body, 1500}}});
  AppDir app;
  HomeIs(app, server.url(QStringLiteral("/slow")));
  const DriveResult r = app.drive(QStringLiteral("menu pv\nclick frmBrowser.Home\ndump preview\n"));
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("\"Slow Page\" shown maximised \"%1/temp000.html\"\n").arg(app.path()));
}

TEST(DriverWaitsForPages, APageThatNeverEndsStopsTheScriptAtTheDeadline) {
  HttpTestServer server;
  // The head promises 100000 bytes but only a title follows, so the load can never finish.
  server.serve("/forever", HttpResponse::Stall(HttpResponse::Head(200, 100000) + "<title>Never</title>"));
  AppDir app;
  HomeIs(app, server.url(QStringLiteral("/forever")));
  // RunDrive is used instead of app.drive so that --page-deadline can be set; the 2 here is the
  // figure the error text repeats.
  const DriveResult r = RunDrive(app.path(), QStringLiteral("menu pv\nclick frmBrowser.Home\ndump preview\n"),
                                 {QStringLiteral("--page-deadline"), QStringLiteral("2")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("a page was still loading after 2 seconds"))) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("stopped at line 2: click frmBrowser.Home"))) << r.err.toStdString();
  EXPECT_TRUE(r.out.isEmpty()) << "nothing after the page that never ended ran";
}

// The web view on the real web engine, offscreen, with real files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <functional>

#include "controls/web_view.h"
#include "support/http_test_server.h"

namespace {

// Drives a live WebView offscreen and checks what it shows, its location name and its Busy flag.
// Each test writes real files into a temporary folder and navigates with the fixture's Show. Show
// expects Busy at once, waits for idle and counts DownloadComplete along the way. The rendered
// text is then read through the page's asynchronous toPlainText. The cases cover HTML against
// plain text, reloading a changed file, page dialogs, history and refresh, a stalled load
// overtaken by a second one, and an in-page anchor.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Lets the engine work until the view is idle (or a generous deadline passes).
bool WaitIdle(WebView& view) {
  // The do-while pumps events at least once before reading Busy, in 50 ms slices. After 30 seconds
  // it gives up, and the false result fails the caller's ASSERT.
  QDeadlineTimer deadline(30000);
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  } while (view.Busy() && !deadline.hasExpired());
  return !view.Busy();
}

QString ShownText(WebView& view) {
  QString text;
  bool done = false;
  // toPlainText answers through a callback only once the event loop runs, so the flag tells the
  // wait below when the text is set. On a 10 second timeout the empty string is returned.
  view.Page()->toPlainText([&](const QString& t) {
    text = t;
    done = true;
  });
  QDeadlineTimer deadline(10000);
  while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return text;
}

struct WebViewTest : ::testing::Test {
  QTemporaryDir dir;
  WebView view;
  QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  void Show(const QString& location) {
    int completed = 0;
    auto connection = QObject::connect(&view, &WebView::DownloadComplete, [&] { ++completed; });
    view.Navigate(location);
    // Checked before any event is processed, so Busy must be set by Navigate itself.
    EXPECT_TRUE(view.Busy());
    ASSERT_TRUE(WaitIdle(view));
    // The lambda holds a reference to the local counter, so the connection is cut before Show
    // returns.
    QObject::disconnect(connection);
    EXPECT_GE(completed, 1) << "DownloadComplete after every navigation";
  }
};

}  // namespace

TEST_F(WebViewTest, HtmlIsRenderedOtherFilesShowAsPlainText) {
  struct Case {
    const char* file;
    QByteArray bytes;
    QString shown;         // the page's text as shown
    QString locationName;
  } cases[] = {
      {"page.html", "<html><head><title>My Page</title></head><body><b>bold</b> text</body></html>",
       QStringLiteral("bold text"), QStringLiteral("My Page")},
      {"notes.txt", "<b>not a tag</b>\nline two", QStringLiteral("<b>not a tag</b>\nline two"),
       QStringLiteral("notes.txt")},
      {"settings.qdat", "255\r\n0\r\n\r\nBob\r\n", QStringLiteral("255\n0\n\nBob"), QStringLiteral("settings.qdat")},
  };
  // The third case has CR LF breaks that show as LF, and trimmed() drops the final break. HTML
  // gives its title as the location name, while the other files fall back to the file name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteFile(Path(c.file), c.bytes);
    Show(Path(c.file));
    EXPECT_EQ(ShownText(view).trimmed(), c.shown);
    EXPECT_EQ(view.LocationName(), c.locationName);
    // RequestedLocation must equal the plain path passed to Navigate.
    EXPECT_EQ(view.RequestedLocation(), Path(c.file));
  }
}

TEST_F(WebViewTest, ShowingThePathAgainShowsTheFileAsItIsNow) {
  WriteFile(Path("temp000.html"), "<p>first</p>");
  Show(Path("temp000.html"));
  EXPECT_EQ(ShownText(view).trimmed(), QStringLiteral("first"));
  // Same path, new bytes: the second Show must read the file again rather than keep the first
  // rendering.
  WriteFile(Path("temp000.html"), "<p>second</p>");
  Show(Path("temp000.html"));
  EXPECT_EQ(ShownText(view).trimmed(), QStringLiteral("second"));
}

TEST_F(WebViewTest, PageScriptsDialogsNeverBlock) {
  WriteFile(Path("dialogs.html"),
            "<html><body><script>alert('hello'); var c = confirm('sure?'); var p = prompt('name?', 'x');"
            "document.body.textContent = 'confirm=' + c + ' prompt=' + p;</script></body></html>");
  Show(Path("dialogs.html"));
  // The script only reaches its last statement if alert, confirm and prompt all return at once,
  // with confirm yielding false and prompt null.
  EXPECT_EQ(ShownText(view).trimmed(), QStringLiteral("confirm=false prompt=null"));
}

TEST_F(WebViewTest, StopAndHistoryWithNothingToDoAreHarmless) {
  // A fresh view has no history and no load, so these calls must leave it idle.
  view.GoBack();
  view.GoForward();
  view.Stop();
  EXPECT_FALSE(view.Busy());
  WriteFile(Path("a.html"), "<title>A</title>a");
  WriteFile(Path("b.html"), "<title>B</title>b");
  Show(Path("a.html"));
  Show(Path("b.html"));
  view.GoBack();
  ASSERT_TRUE(WaitIdle(view));
  EXPECT_EQ(view.LocationName(), QStringLiteral("A"));
}

TEST_F(WebViewTest, BusyFromTheRequestUntilTheLatestPageHasLoaded) {
  // A page that never finishes, replaced by a local one while it loads: the
  // end of the first load is not the end of the second.
  HttpTestServer server;
  server.serve("/forever", HttpResponse::Stall(HttpResponse::Head(200, 100000) + "<title>Never</title>"));
  WriteFile(Path("b.html"), "<title>B</title>b");
  view.Navigate(server.url(QStringLiteral("/forever")));
  QDeadlineTimer started(30000);
  // Waits until the engine reports the stalled URL, so the second Navigate lands while the first
  // load is under way.
  while (view.Page()->url().toString() != server.url(QStringLiteral("/forever")) && !started.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(view.Busy());
  view.Navigate(Path("b.html"));
  QDeadlineTimer deadline(30000);
  while (view.Busy() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  ASSERT_FALSE(view.Busy());
  EXPECT_EQ(view.LocationName(), QStringLiteral("B")) << "idle only once the page asked for last is shown";
}

TEST_F(WebViewTest, HistoryAndRefreshAreBusyAtOnceAndEndIdle) {
  WriteFile(Path("a.html"), "<title>A</title>a");
  WriteFile(Path("b.html"), "<title>B</title>b");
  Show(Path("a.html"));
  Show(Path("b.html"));
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* shown;
  } steps[] = {
      {"back", [&] { view.GoBack(); }, "A"},
      {"forward", [&] { view.GoForward(); }, "B"},
      {"refresh", [&] { view.Refresh(); }, "B"},
  };
  // The steps run in order on the history a, b: back to A, forward to B, then a refresh of B. That
  // leaves B last in history for the final GoForward.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    int completed = 0;
    auto connection = QObject::connect(&view, &WebView::DownloadComplete, [&] { ++completed; });
    step.act();
    EXPECT_TRUE(view.Busy()) << "busy from the request on, before the engine reports the start";
    ASSERT_TRUE(WaitIdle(view));
    QObject::disconnect(connection);
    EXPECT_GE(completed, 1);
    EXPECT_EQ(view.LocationName(), QString::fromLatin1(step.shown));
  }
  // Nothing further to go to: nothing starts, nothing waits.
  view.GoForward();
  EXPECT_FALSE(view.Busy());
}

TEST_F(WebViewTest, AMoveWithinThePageEndsIdle) {
  WriteFile(Path("long.html"), "<title>Long</title><p>top</p><div style='height:3000px'></div><p id='x'>x</p>");
  Show(Path("long.html"));
  // An anchor of the page shown: no load starts, and the view does not stay busy.
  Show(QUrl::fromLocalFile(Path("long.html")).toString() + QStringLiteral("#x"));
  // A move to an anchor changes only the URL's fragment, yet Show above still required a
  // DownloadComplete.
  EXPECT_EQ(view.Page()->url().fragment(), QStringLiteral("x"));
  view.GoBack();
  ASSERT_TRUE(WaitIdle(view));
  // Going back across the anchor returns to the same document without its fragment.
  EXPECT_TRUE(view.Page()->url().fragment().isEmpty());
  EXPECT_EQ(view.LocationName(), QStringLiteral("Long"));
}

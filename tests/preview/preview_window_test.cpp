// The preview window on the real web engine, in this process: what the
// driver's actions do not reach (the address box, the busy poll, pop-ups,
// the layout and the colours).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWebEnginePage>

#include "app/mainer.h"
#include "controls/web_view.h"
#include "markup/snippets_window.h"
#include "preview/preview_command.h"
#include "preview/preview_icons.h"
#include "preview/preview_window.h"
#include "services/working_files.h"
#include "support/http_test_server.h"
#include "support/live_program.h"
#include "support/qt_printers.h"

namespace {

// ASSERT_TRUE returns from this void helper on failure, so nothing is written if the file cannot
// be opened.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// toPlainText answers through a callback, so the text is captured and the helper waits up to 10000
// for done. The result is trimmed of surrounding whitespace.
QString ShownText(WebView* view) {
  QString text;
  bool done = false;
  view->Page()->toPlainText([&](const QString& t) {
    text = t;
    done = true;
  });
  WaitUntil([&] { return done; }, 10000);
  return text.trimmed();
}

// Finds the first visible top-level widget named WebPopup whose title matches, or returns nullptr
// if there is none.
QWidget* OpenPopup(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == u"WebPopup" && w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

// Show passes false to PreviewWindow, which after a close gives nullptr and not a new window; this
// lets a test tell a destroyed preview from a live one.
struct PreviewWindowTest : ::testing::Test {
  LiveProgram program;
  frmBrowser* Show(const QString& location) {
    ShowInPreview(location);
    EXPECT_TRUE(WaitForPages());
    return ::PreviewWindow(false);
  }
};

}  // namespace

TEST_F(PreviewWindowTest, ItsControlsAsTheyStart) {
  // Passing true makes the window if it does not exist yet.
  frmBrowser* w = ::PreviewWindow(true);
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->isVisible()) << "made without being shown";
  EXPECT_TRUE(w->windowTitle().isEmpty());
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w->windowIcon().isNull());
  EXPECT_EQ(w->cboAddress()->currentText(), QStringLiteral("\u00AF\u00AFEND!"));
  // The size check pins the number of characters in the initial text apart from how it compares as
  // a string.
  EXPECT_EQ(w->cboAddress()->currentText().size(), 6);
  EXPECT_EQ(w->cboAddress()->count(), 0);
  EXPECT_FALSE(w->timTimer()->isActive());
  // The poll is set up with an interval of 5 but is not started until something navigates.
  EXPECT_EQ(w->timTimer()->interval(), 5);
  EXPECT_TRUE(w->brwWebBrowser()->RequestedLocation().isEmpty()) << "the load step navigates nowhere";
  EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("lblAddress"))->text().isEmpty());
  // Six keyed buttons with their icons and no captions, then the close button.
  QStringList keys;
  // Only tool buttons are collected, so the Command1 push button on the same toolbar is left out
  // of keys.
  for (QAction* a : w->tbToolBar()->actions()) {
    if (auto* b = qobject_cast<QToolButton*>(w->tbToolBar()->widgetForAction(a))) {
      keys << b->objectName();
      EXPECT_EQ(b->toolTip(), b->objectName());
      EXPECT_TRUE(b->text().isEmpty());
      EXPECT_FALSE(b->icon().isNull());
    }
  }
  EXPECT_EQ(keys, PreviewIconKeys());
  // The order must match both the icon key list and this literal list, so reordering either one
  // fails the test.
  EXPECT_EQ(keys, (QStringList{"Back", "Forward", "Stop", "Refresh", "Home", "Search"}));
  auto* close = w->findChild<QPushButton*>(QStringLiteral("Command1"));
  ASSERT_TRUE(close);
  EXPECT_EQ(close->text(), QStringLiteral("Click Here To Close The Preview"));
  EXPECT_EQ(close->parentWidget(), w->tbToolBar());
}

TEST_F(PreviewWindowTest, LayoutLeavesAHundredUnitsRightAndBelow) {
  frmBrowser* w = Show(program.path(QStringLiteral("hover_a.htm")));
  ASSERT_TRUE(w);
  for (const QSize size : {QSize(700, 500), QSize(900, 650)}) {
    w->showNormal();
    w->resize(size);
    QCoreApplication::processEvents();
    const QWidget* body = w->widget();
    const QWidget* strip = w->findChild<QWidget*>(QStringLiteral("picAddress"));
    const QLabel* label = w->findChild<QLabel*>(QStringLiteral("lblAddress"));
    // W and H are the body widget's size, not the frame's. For example, the box runs from x 3 to W
    // - 4, which leaves 4 pixels on its right.
    const int W = body->width(), H = body->height();
    // 100 layout units are 7 pixels at 96 dots per inch, 50 are 3, 15 are 1.
    EXPECT_EQ(w->cboAddress()->width(), W - 7);
    EXPECT_EQ(w->cboAddress()->x(), 3);
    // The box sits 1 pixel (15 units) below the label.
    EXPECT_EQ(w->cboAddress()->y(), label->y() + label->height() + 1);
    EXPECT_EQ(strip->y(), w->tbToolBar()->height());
    EXPECT_EQ(strip->width(), W);
    const QRect view = w->brwWebBrowser()->geometry();
    // The view starts at the left edge directly under the strip and stops 7 pixels short of the
    // body's right and bottom edges.
    EXPECT_EQ(view.topLeft(), QPoint(0, strip->y() + strip->height()));
    EXPECT_EQ(view.width(), W - 7);
    EXPECT_EQ(view.height(), H - (strip->y() + strip->height()) - 7);
  }
}

TEST_F(PreviewWindowTest, TheBackgroundColourShowsAroundThePage) {
  frmBrowser* w = Show(program.path(QStringLiteral("hover_a.htm")));
  ASSERT_TRUE(w);
  w->SetBackgroundColour(0x00FF00);  // green
  QCoreApplication::processEvents();
  const QImage shot = w->widget()->grab().toImage();
  const QRect view = w->brwWebBrowser()->geometry();
  // Four pixels past the view's right or bottom edge lie inside the 7-pixel margin, where only the
  // background shows.
  EXPECT_EQ(shot.pixelColor(view.right() + 4, view.center().y()), QColor(0, 255, 0)) << "right of the page";
  EXPECT_EQ(shot.pixelColor(view.center().x(), view.bottom() + 4), QColor(0, 255, 0)) << "below the page";
  // This point, 3 pixels in from the right at half the toolbar's height, lies on the toolbar and
  // outside the body margin.
  EXPECT_NE(shot.pixelColor(w->widget()->width() - 3, w->tbToolBar()->height() / 2), QColor(0, 255, 0))
      << "the toolbar keeps its own colour";
}

TEST_F(PreviewWindowTest, EnterInTheAddressBoxNavigatesToTheTypedText) {
  frmBrowser* w = Show(program.path(QStringLiteral("hover_a.htm")));
  ASSERT_TRUE(w);
  QLineEdit* edit = w->cboAddress()->lineEdit();
  // The initial text goes to the view as an address, as it stands.
  QTest::keyClick(edit, Qt::Key_Return);
  // The requested location is read straight after the key, before any load, so it shows the box
  // text exactly as it was typed.
  EXPECT_EQ(w->brwWebBrowser()->RequestedLocation(), QStringLiteral("\u00AF\u00AFEND!"));
  ASSERT_TRUE(WaitForPages());
  // A typed path.
  WriteFile(program.path(QStringLiteral("typed.html")), "<title>Typed Here</title>typed");
  edit->selectAll();
  QTest::keyClicks(edit, program.path(QStringLiteral("typed.html")));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(w->brwWebBrowser()->RequestedLocation(), program.path(QStringLiteral("typed.html")));
  ASSERT_TRUE(WaitForPages());
  // The title is set when the poll stops, so the test waits for the timer and not just for the
  // page.
  ASSERT_TRUE(WaitUntil([&] { return !w->timTimer()->isActive(); }));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Typed Here"));
  EXPECT_EQ(ShownText(w->brwWebBrowser()), QStringLiteral("typed"));
  EXPECT_EQ(w->cboAddress()->count(), 0) << "the list stays empty";
  EXPECT_EQ(w->cboAddress()->currentText(), program.path(QStringLiteral("typed.html")));
  // Showing another location leaves the box alone.
  Show(program.path(QStringLiteral("hover_a.htm")));
  EXPECT_EQ(w->cboAddress()->currentText(), program.path(QStringLiteral("typed.html")));
}

TEST_F(PreviewWindowTest, TheBusyPollSaysWorkingWhileALoadLastsThenTheName) {
  HttpTestServer server;
  const QByteArray body = "<html><head><title>Slow Page</title></head><body>at last</body></html>";
  // The 400 delay on the body keeps the view busy long enough for the poll to show its working
  // caption.
  server.serve("/slow", HttpResponse{{{HttpResponse::Head(200, body.size())}, {body, 400}}});
  frmBrowser* w = Show(program.path(QStringLiteral("hover_a.htm")));
  ASSERT_TRUE(w);
  w->cboAddress()->setEditText(server.url(QStringLiteral("/slow")));
  QTest::keyClick(w->cboAddress()->lineEdit(), Qt::Key_Return);
  // The timer starts as soon as Enter is handled, before the load begins to report progress.
  EXPECT_TRUE(w->timTimer()->isActive());
  EXPECT_TRUE(WaitUntil([&] { return w->windowTitle() == u"Working..."; }));
  ASSERT_TRUE(WaitUntil([&] { return !w->timTimer()->isActive(); }));
  EXPECT_FALSE(w->brwWebBrowser()->Busy());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Slow Page"));
}

TEST_F(PreviewWindowTest, ToolbarButtonsDriveTheView) {
  WriteFile(program.path(QStringLiteral("home.html")), "<title>Home Page</title>home");
  WriteFile(program.path(QStringLiteral("search.html")), "<title>Search Page</title>search");
  frmBrowser* w = Show(program.path(QStringLiteral("hover_a.htm")));
  ASSERT_TRUE(w);
  // Home and Search default to the tips page and the web search; a test
  // changes them in the view itself.
  w->brwWebBrowser()->SetHomePage(program.path(QStringLiteral("home.html")));
  w->brwWebBrowser()->SetSearchPage(program.path(QStringLiteral("search.html")));
  Show(program.path(QStringLiteral("dropdown.htm")));
  struct Step {
    const char* key;
    const char* caption;
  } steps[] = {
      {"Back", "Highlighted Links - a Varnello sample"},
      {"Forward", "DropDown Navigation - a Varnello sample"},
      {"Home", "Home Page"},
      {"Search", "Search Page"},
      {"Refresh", "Search Page"},
      {"Back", "Home Page"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    auto* button = w->findChild<QToolButton*>(QString::fromLatin1(step.key));
    ASSERT_TRUE(button);
    button->click();
    // The poll is checked right after the click, before WaitForPages can let it finish.
    EXPECT_TRUE(w->timTimer()->isActive()) << "every button switches the poll on";
    ASSERT_TRUE(WaitForPages());
    ASSERT_TRUE(WaitUntil([&] { return !w->timTimer()->isActive(); }));
    EXPECT_EQ(w->windowTitle(), QString::fromLatin1(step.caption));
  }
}

TEST_F(PreviewWindowTest, RefreshShowsTheFileAsItIsNow) {
  WriteFile(program.path(QStringLiteral("page.html")), "<title>One</title>first");
  frmBrowser* w = Show(program.path(QStringLiteral("page.html")));
  ASSERT_TRUE(w);
  WriteFile(program.path(QStringLiteral("page.html")), "<title>Two</title>second");
  // The file was rewritten on disk, so the text "second" proves Refresh reads the file again
  // instead of showing a cached copy.
  w->ToolbarClick(QStringLiteral("Refresh"));
  ASSERT_TRUE(WaitForPages());
  EXPECT_EQ(ShownText(w->brwWebBrowser()), QStringLiteral("second"));
  EXPECT_TRUE(WaitUntil([&] { return w->windowTitle() == u"Two"; }));
}

TEST_F(PreviewWindowTest, StopWithNothingLoadingStopsThePollAndShowsTheName) {
  frmBrowser* w = Show(program.path(QStringLiteral("hover_a.htm")));
  ASSERT_TRUE(w);
  // A wrong caption and a running timer are set by hand, so the test shows that Stop itself stops
  // the poll and puts back the page's title.
  w->setWindowTitle(QStringLiteral("something else"));
  w->timTimer()->start();
  w->ToolbarClick(QStringLiteral("Stop"));
  EXPECT_FALSE(w->timTimer()->isActive());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Highlighted Links - a Varnello sample"));
  // A key that is none of the six: the poll goes on, nothing else happens.
  w->ToolbarClick(QStringLiteral("back"));
  EXPECT_TRUE(w->timTimer()->isActive());
  EXPECT_FALSE(w->brwWebBrowser()->Busy());
}

TEST_F(PreviewWindowTest, ThePopupSampleOpensRealWindows) {
  frmBrowser* w = Show(program.path(QStringLiteral("popupwin.htm")));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Popup Window - a Varnello sample"));
  w->brwWebBrowser()->Page()->runJavaScript(QStringLiteral("openMessage()"));
  EXPECT_TRUE(WaitUntil([] { return OpenPopup(QStringLiteral("Hello!")) != nullptr; }));
  w->brwWebBrowser()->Page()->runJavaScript(QStringLiteral("openPage('hover_a.htm')"));
  EXPECT_TRUE(WaitUntil([] { return OpenPopup(QStringLiteral("Highlighted Links - a Varnello sample")) != nullptr; }));
  // The page does not report them blocked.
  QString note;
  bool done = false;
  // Reading the note after 1000 gives the page time to write one if either pop-up had been
  // blocked.
  QTimer::singleShot(1000, [&] {
    w->brwWebBrowser()->Page()->runJavaScript(QStringLiteral("document.getElementById('note').textContent"),
                                              [&](const QVariant& v) {
                                                note = v.toString();
                                                done = true;
                                              });
  });
  ASSERT_TRUE(WaitUntil([&] { return done; }));
  EXPECT_TRUE(note.isEmpty()) << note.toStdString();
}

TEST_F(PreviewWindowTest, ClosingDestroysItAndTheNextUseMakesANewOne) {
  frmBrowser* first = Show(program.path(QStringLiteral("hover_a.htm")));
  ASSERT_TRUE(first);
  // The green colour marks this window, so the check at the end can tell a new window from a
  // reused one.
  first->SetBackgroundColour(0x00FF00);
  // The QPointer becomes null once the closed window is really deleted.
  QPointer<frmBrowser> gone(first);
  first->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  EXPECT_EQ(::PreviewWindow(false), nullptr) << "closed is gone, even before it is deleted";
  // Flushing deferred deletes here carries out the window's pending deleteLater.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
  frmBrowser* second = Show(program.path(QStringLiteral("dropdown.htm")));
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->isVisible());
  EXPECT_TRUE(second->isMaximized());
  EXPECT_EQ(program.main->MdiArea()->currentSubWindow(), second);
  EXPECT_NE(second->widget()->palette().color(QPalette::Window), QColor(0, 255, 0))
      << "a new window has the design colour until the settings give it theirs";
}

TEST_F(PreviewWindowTest, AHiddenWindowIsShownByCallersThatShowIt) {
  frmBrowser* w = ::PreviewWindow(true);  // as the settings leave it: made, hidden
  ASSERT_TRUE(w);
  // The false argument navigates and maximises without showing, so the hidden window stays hidden.
  ShowInPreview(program.path(QStringLiteral("dropdown source.txt")), false);
  ASSERT_TRUE(WaitForPages());
  EXPECT_FALSE(w->isVisible()) << "navigated and maximised, not shown";
  EXPECT_EQ(w->brwWebBrowser()->RequestedLocation(), program.path(QStringLiteral("dropdown source.txt")));
  EXPECT_TRUE(w->MaximisedWhenShown());
  ShowInPreview(program.path(QStringLiteral("redirect source.txt")));
  ASSERT_TRUE(WaitForPages());
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->isMaximized());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("redirect source.txt"));
  // A .txt source is shown as plain text, so the view's text starts with the markup itself.
  EXPECT_EQ(ShownText(w->brwWebBrowser()).left(15), QStringLiteral("<!DOCTYPE html>")) << "the source as plain text";
}

TEST_F(PreviewWindowTest, AFailedWriteLeavesTheShownPageAlone) {
  PreviewCommand();  // the start-up document, shown
  ASSERT_TRUE(WaitForPages());
  frmBrowser* w = ::PreviewWindow(false);
  ASSERT_TRUE(w);
  // Another sub-window is brought to the front so that PreviewCommand acts on a document rather
  // than on the preview itself.
  for (QMdiSubWindow* child : program.main->MdiArea()->subWindowList())
    if (child != w) {
      program.main->MdiArea()->setActiveSubWindow(child);  // a document in front
      break;
    }
  // The written preview file is replaced by a folder of the same name, so the next write fails.
  ASSERT_TRUE(QFile::remove(WorkingFilePath(WorkingFile::Preview)));
  ASSERT_TRUE(QDir().mkdir(WorkingFilePath(WorkingFile::Preview)));
  int loads = 0;
  QObject::connect(w->brwWebBrowser(), &WebView::DownloadComplete, [&] { ++loads; });
  // One OK answer is queued for the error message, and the count check afterwards shows that
  // exactly one question was asked.
  program.questions.Queue({QueuedAnswer::Ok, {}, 0});
  PreviewCommand();
  EXPECT_FALSE(w->brwWebBrowser()->Busy()) << "no navigation";
  ASSERT_EQ(program.questions.Asked().size(), 1u);
  EXPECT_EQ(program.questions.Asked()[0].text,
            QStringLiteral("Cannot save \"%1\": it is a folder, not a file").arg(WorkingFilePath(WorkingFile::Preview)));
  EXPECT_NE(program.main->MdiArea()->currentSubWindow(), w) << "the preview is not brought forward";
  // Waiting for pages before reading loads gives any navigation time to complete, so a count of
  // zero means none took place.
  ASSERT_TRUE(WaitForPages());
  EXPECT_EQ(loads, 0);
}

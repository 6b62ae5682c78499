// The splash and the main window's own behaviour, on the real widgets.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "services/app_folder.h"
#include "app/mainer.h"
#include "app/menu_table.h"
#include "services/clock.h"
#include "services/progress.h"
#include "services/scripted_questions.h"
#include "app/splash.h"
#include "support/qt_printers.h"

// Each row makes its own splash, sends one key press with the row's text and modifiers, then a
// left mouse click. Keys that carry text (a, space, CR, ESC, backspace) dismiss it. Shift,
// Control, Left and F5 carry empty text and leave it up.
TEST(Splash, OnlyAKeyThatTypesSomethingDismissesIt) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QString text;
    bool dismisses;
  } cases[] = {
      {Qt::Key_Shift, Qt::ShiftModifier, {}, false},
      {Qt::Key_Control, Qt::ControlModifier, {}, false},
      {Qt::Key_Left, Qt::NoModifier, {}, false},
      {Qt::Key_F5, Qt::NoModifier, {}, false},
      {Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true},
      {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true},
      {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true},
      {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), true},
      {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), true},
  };
  for (const Case& c : cases) {
    // A fresh splash per row, deleted at the end of the row, so one row's dismissal can never
    // carry into the next.
    auto* splash = new frmSplash;
    bool dismissed = false;
    // The callback holds a reference to the local flag; deleting the splash inside the same
    // iteration keeps the callback from outliving it.
    splash->OnDismissed = [&] { dismissed = true; };
    splash->show();
    QTest::sendKeyEvent(QTest::Click, splash, c.key, c.text, c.mods);
    // The click comes after the key in every row. Rows that expect no dismissal still expect false
    // afterwards, so a mouse click alone must not dismiss the splash either.
    QTest::mouseClick(splash, Qt::LeftButton);
    EXPECT_EQ(dismissed, c.dismisses) << int(c.key);
    EXPECT_EQ(splash->isVisible(), !c.dismisses) << int(c.key);
    delete splash;
  }
}

namespace {

// Each test points the app folder at its own empty temporary directory and installs the scripted
// questions before the main window is built and loaded. That way loading reads and writes only
// there, and any question asked during start-up reaches the script.
struct MainWindow : ::testing::Test {
  QTemporaryDir dir;
  ScriptedQuestions questions;
  std::unique_ptr<Mainer> main;
  void SetUp() override {
    AppFolder::Set(dir.path());
    SetQuestions(&questions);
    main = std::make_unique<Mainer>();
    main->Load();
    main->showMaximized();
    // Lets events queued by loading and showing run before the test body looks at the widgets.
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    // The window goes first, while the scripted questions are still installed, so anything asked
    // during its destruction is still answered. Unanswered or unused answers then fail the test as
    // one joined message.
    main.reset();
    SetQuestions(nullptr);
    EXPECT_TRUE(questions.Failures().isEmpty()) << questions.Failures().join(u'\n').toStdString();
  }
};

}  // namespace

TEST_F(MainWindow, MenuBarFollowsTheTableExactly) {
  const QList<QAction*> tops = main->menuBar()->actions();
  // Asserted rather than expected, so the index loop below cannot read past the end of the menu
  // bar's actions.
  ASSERT_EQ(tops.size(), qsizetype(MainMenuTable().size()));
  for (std::size_t i = 0; i < MainMenuTable().size(); ++i) {
    const MenuItem& top = MainMenuTable()[i];
    EXPECT_EQ(tops[qsizetype(i)]->text(), top.caption);
    EXPECT_EQ(tops[qsizetype(i)]->objectName(), top.name);
  }
  // Blanks, case and shortcuts as they read.
  struct Item {
    const char* name;
    const char* caption;
    const char* shortcut;
  } items[] = {{"sa", "Select All ", "Ctrl+A"},   {"fdsd", "paste", "F1"},
               {"dss", "refresh syntax", "F12"},  {"ssdfs", "Script Editor", "Ctrl+S"},
               {"dfgsfdyhaddfj", "New Blank Page", "Ctrl+B"},
               {"saveasa", "Save As ...", ""},    {"awdrgha", "dedications , and other info", ""}};
  for (const Item& it : items) {
    QAction* a = main->MenuItem(QString::fromUtf8(it.name));
    ASSERT_TRUE(a) << it.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(it.caption));
    // An empty shortcut string gives an empty QKeySequence, so the two rows with "" check that
    // those items have no shortcut at all.
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(it.shortcut)));
  }
  // Separators stand before "Open File" and "Exit" in File.
  const QList<QAction*> file = main->MenuItem(QStringLiteral("File"))->menu()->actions();
  QStringList shape;
  // Separators become "-" and items their object names, so the position of every separator is
  // checked with one string comparison.
  for (QAction* a : file) shape << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  EXPECT_EQ(shape.join(u' '), QStringLiteral("new dfgsfdyhaddfj - open saveasa - dgd - clean - exite"));
}

TEST_F(MainWindow, StatusBarHasItsSixPanels) {
  const auto labels = main->statusBar()->findChildren<QLabel*>();
  // Labels are indexed in findChildren order. The third label is counted but its text is not
  // checked.
  ASSERT_EQ(labels.size(), 6);
  EXPECT_EQ(labels[0]->text(), QStringLiteral("Quistel Varnello 3.0"));
  EXPECT_EQ(labels[1]->text(), SystemShortDate());
  EXPECT_EQ(labels[3]->text(), QStringLiteral("CAPS"));
  EXPECT_EQ(labels[4]->text(), QStringLiteral("NUM"));
  EXPECT_EQ(labels[5]->text(), QStringLiteral("INS"));
}

TEST_F(MainWindow, ProgressEndsEmptyOfTwoHundred) {
  EXPECT_EQ(main->Pb()->value(), 0);
  EXPECT_EQ(main->Pb()->maximum(), 200);  // start-up's new document animated it once
  // Running the animation again leaves the bar empty at the same maximum of 200.
  AnimateProgress();
  EXPECT_EQ(main->Pb()->value(), 0);
  EXPECT_EQ(main->Pb()->maximum(), 200);
}

TEST_F(MainWindow, StaysMaximised) {
  EXPECT_TRUE(main->isMaximized());
  // Restoring to normal size is undone, and the window comes back maximised. Minimising is
  // allowed, but restoring from minimised again ends maximised. Each qWait gives the window system
  // time to apply the change before it is checked.
  main->showNormal();
  QTest::qWait(50);
  EXPECT_TRUE(main->isMaximized());
  main->showMinimized();
  QTest::qWait(50);
  EXPECT_TRUE(main->isMinimized());
  main->showNormal();
  QTest::qWait(50);
  EXPECT_TRUE(main->isMaximized());
}

TEST_F(MainWindow, FileDialogsGetTheFilterFlagsAndTitle) {
  // One Cancel is queued for each of the two dialogs. Asked() must then hold exactly those two
  // requests, in the order the menu items ran.
  questions.Queue({QueuedAnswer::Cancel, {}, 0});
  questions.Queue({QueuedAnswer::Cancel, {}, 0});
  main->RunMenuItem(QStringLiteral("open"));
  main->RunMenuItem(QStringLiteral("saveasa"));
  ASSERT_EQ(questions.Asked().size(), 2u);
  const FileRequest& open = questions.Asked()[0].file;
  const FileRequest& save = questions.Asked()[1].file;
  const QString filter = QStringLiteral(
      "Html Web Page|*.html; *.htm| Xml web page|*.xml; *.Xsl; *.xsd|Cgi Page|*.cgi|Active server page|*.asp; "
      "*.aspx|Shtml Page|*.shtml; *.shtm|Dhtml Page|*.dhtml|Java Scripts|*.js; *.jav; *.java|Perl Scripts|*.pl; "
      "*.pm|PHP Files|*.php; *.php3|SQL Files|*.sql|Quistel Files|*.qdat|All Files|*.*| ");
  EXPECT_EQ(open.kind, FileRequest::Open);
  EXPECT_EQ(open.filter, filter);
  EXPECT_EQ(open.flags, 4096);
  EXPECT_EQ(open.title, QStringLiteral("quistel Open..."));
  EXPECT_EQ(save.kind, FileRequest::Save);
  EXPECT_EQ(save.filter, filter);
  EXPECT_EQ(save.flags, 2);
  // The save dialog carries the same "quistel Open..." title as the open dialog; only the kind and
  // the flags differ.
  EXPECT_EQ(save.title, QStringLiteral("quistel Open..."));
}

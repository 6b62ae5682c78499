// The document window's toolbar: its buttons, and each button's command with
// exactly the differences from the menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

#include "app/mainer.h"
#include "colouring/syntax_palette.h"
#include "controls/rich_text_box.h"
#include "editor/document_toolbar.h"
#include "editor/document_window.h"
#include "editor/file_commands.h"
#include "editor/toolbar_icons.h"
#include "support/drive_runner.h"
#include "support/live_program.h"

namespace {

// Searches the toolbar's descendants by object name; a key with no such button gives null.
QToolButton* Button(Form1* w, const char* key) {
  return w->Toolbar1()->findChild<QToolButton*>(QString::fromLatin1(key));
}

}  // namespace

// Writes each button as name=tooltip and each separator as "|", so one string fixes the order, the
// grouping and the tooltips together.
TEST(DocumentToolbar, TenKeyedButtonsInTwoSeparatedGroups) {
  LiveProgram program;
  Form1* w = NewestDocumentWindow();
  QStringList shape;
  for (QAction* a : w->Toolbar1()->actions()) {
    if (a->isSeparator()) {
      shape << QStringLiteral("|");
      continue;
    }
    auto* b = qobject_cast<QToolButton*>(w->Toolbar1()->widgetForAction(a));
    ASSERT_TRUE(b);
    shape << b->objectName() + u'=' + b->toolTip();
  }
  EXPECT_EQ(shape.join(u','), QStringLiteral("Save=Save,Open=Open,New=New,|,Bold=Bold,Italic=Italic,"
                                             "Underline=Underline,|,Line Style=Horizontal Rule,Justify=Line Break,"
                                             "Sum=Sentance Genorator,p=Preview"));
  // Every button except "p" must have an icon; "p" has none and shows its text.
  for (const ToolbarButton& b : kToolbarButtons) {
    QToolButton* button = Button(w, b.key.data());
    const bool pictured = b.key != QLatin1StringView("p");
    EXPECT_EQ(!button->icon().isNull(), pictured) << b.key.data();
    // A pictured button either has no text or has a style that lets the icon show. For "p" both
    // must fail: its text is non-empty and shown as text only.
    EXPECT_EQ(button->text().isEmpty() || button->toolButtonStyle() != Qt::ToolButtonTextOnly, pictured)
        << b.key.data();
  }
  EXPECT_EQ(Button(w, "p")->text(), QStringLiteral("p"));
  EXPECT_EQ(Button(w, "p")->toolButtonStyle(), Qt::ToolButtonTextOnly);
  // The toolbar stays clear of the text.
  EXPECT_LE(w->Toolbar1()->geometry().bottom(), w->rtb1()->geometry().top());
}

TEST(DocumentToolbar, PicturesAreDrawnAtTheScreensDensity) {
  // The keys come in a fixed order, and an unknown key gives a null icon, not a fallback picture.
  const QStringList keys = ToolbarIconKeys();
  EXPECT_EQ(keys, (QStringList{"Save", "Open", "New", "Bold", "Italic", "Underline", "Line Style", "Justify", "Sum",
                               "lt"}));
  EXPECT_TRUE(ToolbarIcon(u"Nothing").isNull());
  for (const QString& key : keys) {
    SCOPED_TRACE(key.toStdString());
    const QIcon icon = ToolbarIcon(key);
    ASSERT_FALSE(icon.isNull());
    const QImage normal = icon.pixmap(QSize(24, 24), 1.0).toImage();
    // A 24x24 request at ratio 2.0 must give a 48x48 image.
    const QImage dense = icon.pixmap(QSize(24, 24), 2.0).toImage();
    EXPECT_EQ(normal.size(), QSize(24, 24));
    EXPECT_EQ(dense.size(), QSize(48, 48)) << "a pixel of its own for every device pixel";
    // Drawn again at the finer grid, not the coarse picture blown up.
    const QImage blownUp = normal.scaled(48, 48);
    // Both images are converted to ARGB32 first, so the comparison is of pixels in one format.
    EXPECT_NE(dense.convertToFormat(QImage::Format_ARGB32), blownUp.convertToFormat(QImage::Format_ARGB32));
    int inked = 0;
    // More than 24 of the 576 pixels must be non-transparent, so a blank or near-blank picture
    // fails.
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) inked += normal.pixelColor(x, y).alpha() > 0;
    EXPECT_GT(inked, 24) << "something is drawn";
  }
}

TEST(DocumentToolbar, AClickActsOnTheWindowWhoseToolbarWasClicked) {
  LiveProgram program;
  Form1* first = NewestDocumentWindow();  // " 1", made at start-up
  // The second document window becomes the active subwindow, while the text goes into the first.
  program.main->RunMenuItem(QStringLiteral("dfgsfdyhaddfj"));
  Form1* second = NewestDocumentWindow();
  ASSERT_NE(first, second);
  first->rtb1()->SetText(QStringLiteral("one"));
  ASSERT_EQ(program.main->MdiArea()->currentSubWindow(), second);
  // Clicking the first window's Bold activates that window and inserts the tag at its caret, here
  // before "one", leaving the second window empty.
  Button(first, "Bold")->click();
  EXPECT_EQ(program.main->MdiArea()->currentSubWindow(), first);
  EXPECT_EQ(first->rtb1()->Text(), QStringLiteral("<b>   </b>one"));
  EXPECT_EQ(second->rtb1()->Text(), QString());
}

// The toolbar's Open resets TextColor to the palette defaults even when its dialog is cancelled;
// the menu's Open leaves kRed in place.
TEST(DocumentToolbar, OpenResetsTheColoursEvenWhenCancelledTheMenuDoesNot) {
  LiveProgram program;
  Form1* w = NewestDocumentWindow();
  const SyntaxPalette defaults;
  Palette().TextColor = kRed;
  // Each Queue call answers one question; this Cancel answers the menu's file dialog.
  program.questions.Queue({QueuedAnswer::Cancel, {}, 0});
  program.main->RunMenuItem(QStringLiteral("open"));
  EXPECT_EQ(Palette().TextColor, kRed) << "the menu's Open, cancelled, changes nothing";
  program.questions.Queue({QueuedAnswer::Cancel, {}, 0});
  Button(w, "Open")->click();
  EXPECT_EQ(Palette().TextColor, defaults.TextColor);
  // Both Opens asked a question. The second, from the toolbar, is an open dialog with its own
  // title.
  ASSERT_EQ(program.questions.Asked().size(), 2u);
  EXPECT_EQ(program.questions.Asked()[1].kind, QStringLiteral("open"));
  EXPECT_EQ(program.questions.Asked()[1].file.title, QStringLiteral("quistel Open..."));
}

TEST(DocumentToolbar, SumDoesNotAnimateTheMenuDoes) {
  LiveProgram program;
  Form1* w = NewestDocumentWindow();
  // The ten answers take one Sum run through all of its questions; answer() queues the whole set
  // again for the menu run.
  auto answer = [&] {
    for (const QueuedAnswer& a : std::initializer_list<QueuedAnswer>{
             {QueuedAnswer::Text, QStringLiteral("Hi"), 0},
             {QueuedAnswer::Text, QStringLiteral("2"), 0},
             {QueuedAnswer::Ok, {}, 0},
             {QueuedAnswer::Font, QStringLiteral("Arial"), 0},
             {QueuedAnswer::Ok, {}, 0},
             {QueuedAnswer::No, {}, 0},
             {QueuedAnswer::No, {}, 0},
             {QueuedAnswer::No, {}, 0},
             {QueuedAnswer::Text, QStringLiteral("red"), 0},
             {QueuedAnswer::Ok, {}, 0}})
      program.questions.Queue(a);
  };
  int steps = 0;
  // Every change of the main window's progress bar value counts, and that is how animation is
  // detected.
  QObject::connect(program.main->Pb(), &QProgressBar::valueChanged, [&] { ++steps; });
  answer();
  Button(w, "Sum")->click();
  EXPECT_EQ(steps, 0) << "the toolbar's Sum leaves the bar alone";
  // The first 45 characters are exactly the font tag around "Hi" and the space after it.
  EXPECT_EQ(w->rtb1()->Text().left(45), QStringLiteral("<font color=red size=2 face=Arial >Hi</font> "));
  answer();
  program.main->RunMenuItem(QStringLiteral("sf"));
  EXPECT_GT(steps, 0) << "the menu's animates it";
  // Both runs used up every queued answer, with none left over.
  EXPECT_TRUE(program.questions.Pending().empty());
}

namespace {
// Before each scenario: a new document, "ab" typed, and the caret moved one place left, between
// "a" and "b".
const char* kBlankPage = "menu dfgsfdyhaddfj\ntype ab\nkey Left\n";
}

// Each tag button against its menu item: the same place, its own text where
// the toolbar differs.
DRIVE_SCENARIOS_AFTER(DocumentToolbarTagButtons, kBlankPage, {
      {"Bold", "click Form1.Bold\ndump text\ndump selection\n", "a<b>   </b>b\n0 0\n"},
      {"Italic", "click Form1.Italic\ndump text\n", "a<i>   </i>b\n"},
      {"Underline", "click Form1.Underline\ndump text\n", "a<u>   </u>b\n"},
      {"Line Style: its own rule", "click Form1.Line Style\ndump text\n", "a<HR Size= color= >b\n"},
      {"horizontal rule in the menu", "menu ht\ndump text\n", "a<hr size=   color=  >b\n"},
      {"Justify: a break in capitals", "click Form1.Justify\ndump text\ndump colours\n", "a<BR>b\n0 1 65535\n1 4 255\n5 1 65535\n"},
      {"Break in the menu", "menu bt\ndump text\n", "a<br>b\n"},
      {"over a selection", "select 0 2\nclick Form1.Bold\ndump text\n", "<b>   </b>\n"},
  });

DRIVE_SCENARIOS(DocumentToolbarCommandButtons, {
      {"New: a numbered document from the template",
       "click Form1.New\ndump windows\ndump text\n",
       "",
       0, {},
       [](const AppDir& app, const DriveResult& r) {
         // The expectation is built from the template file on disk, so it follows the file rather
         // than a copy of its text.
         const QByteArray page = ReadBytes(app.file(QStringLiteral("887gh7880.qdat")));
         // The control keeps every line break as CR LF.
         QString expected = QString::fromUtf8(page).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
         // Line breaks are first brought to LF and then all made CR LF, so a file with either
         // style of break gives the same expectation.
         expected.replace(u'\n', QStringLiteral("\r\n"));
         // Backslashes are doubled first so that the escapes added after them are not doubled
         // again; then CR becomes \r and LF becomes \n, as the text dump prints them.
         expected.replace(u'\\', QStringLiteral("\\\\")).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
         // Three windows are listed, with "*" marking the new " 2" as active, before the text
         // line.
         EXPECT_EQ(r.out, QStringLiteral("  \"Form1\"\n  \" 1\"\n* \" 2\"\n") + expected + u'\n');
       }},
      {"Save: the save dialog, the active document written",
       "menu dfgsfdyhaddfj\ntype saved\nchoose-file {APP}/saved.html\nclick Form1.Save\ndump asked\n",
       "save \"\" \"\"\n", 0, {},
       [](const AppDir& app, const DriveResult& r) {
         // Saving asks one save question with two empty strings and writes the typed text followed
         // by CR LF.
         EXPECT_EQ(r.out, QStringLiteral("save \"\" \"\"\n"));
         EXPECT_EQ(ReadBytes(app.file(QStringLiteral("saved.html"))), QByteArray("saved\r\n"));
       }},
      {"Open: the file in a new window", "choose-file {APP}/page.html\nclick Form1.Open\ndump windows\ndump text\n",
       "  \"Form1\"\n  \" 1\"\n* \"Form1\"\n<i>x</i>\\r\\n\n", 0,
       [](const AppDir& app) { WriteBytes(app.file(QStringLiteral("page.html")), "<i>x</i>\r\n"); }},
      {"Sum: the questions and the chosen face, as the menu",
       "menu dfgsfdyhaddfj\nanswer Hello\nanswer 3\nanswer-ok\nchoose-font Times New Roman\nanswer-ok\nanswer-yes\n"
       "answer-yes\nanswer-yes\nanswer red\nanswer-ok\nclick Form1.Sum\ndump text\ndump selection\n",
       "<b><u><i><font color=red size=3 face=Times New Roman >Hello</font> </u> </b> </i> \n0 0\n"},
      {"p: the preview of the document", "menu dfgsfdyhaddfj\ntype <title>T</title>\nclick Form1.p\ndump preview\n",
       "\"T\" shown maximised \"{APP}/temp000.html\"\n"},
  });

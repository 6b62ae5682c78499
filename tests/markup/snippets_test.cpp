// The snippets window: its stock tags, their insertion by double-click, the
// sample pages and their sources in the preview window.
#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include "markup/snippets.h"
#include "markup/snippets_window.h"
#include "services/app_folder.h"
#include "support/drive_runner.h"

TEST(SnippetTags, TheTwentyItemsKeepTheirBlanks) {
  // Expected size of each of the twenty list texts, in order. Comparing sizes catches a blank lost
  // or added inside a tag, which is hard to see when reading the texts.
  const int lengths[] = {34, 12, 10, 25, 9, 9, 9, 30, 17, 31, 35, 21, 4, 4, 11, 20, 12, 13, 14, 36};
  // The counts must agree first, or the loop would compare against the wrong lengths or run past
  // the array.
  ASSERT_EQ(std::size(lengths), kSnippetTags.size());
  for (std::size_t i = 0; i < kSnippetTags.size(); ++i)
    EXPECT_EQ(kSnippetTags[i].size(), lengths[i]) << "item " << i + 1 << ": " << kSnippetTags[i].data();
}

TEST(SnippetSamples, EveryPageAndSourceShipsAndTheSourceIsThePage) {
  for (const SnippetSample& s : kSnippetSamples) {
    // The folder macro is a string literal, so it joins "/" by literal concatenation inside
    // QStringLiteral.
    QFile page(QStringLiteral(VARNELLO_APP_DIR "/") + QString(s.page));
    QFile source(QStringLiteral(VARNELLO_APP_DIR "/") + QString(s.source));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << s.page.data();
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << s.source.data();
    const QByteArray html = page.readAll();
    // A sample's source file must be byte for byte the page itself, so viewing the source shows
    // exactly what the page renders from.
    EXPECT_EQ(html, source.readAll()) << s.source.data() << " holds exactly the page's text";
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>")) << s.page.data();
    // Each page title is the button caption plus a fixed suffix; the preview scenarios below print
    // these titles.
    EXPECT_TRUE(html.contains("<title>" + QString(s.caption).toUtf8() + " - a Varnello sample</title>"));
  }
}

TEST(SnippetsWindow, OneWindowMadeHiddenShownByTheMenuNewAfterClosing) {
  // Window(true) makes the one window when none exists and hands back the same pointer until it is
  // closed.
  Form2* hidden = Form2::Window(true);  // as the settings make it
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_EQ(hidden->palette().color(QPalette::Window), QColor(0x40, 0x00, 0x00)) << "its design colour";
  // A new background replaces the design colour; the fresh window later shows that the change is
  // not carried over.
  hidden->SetBackgroundColour(0x00FF00);
  EXPECT_EQ(hidden->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0x00));
  EXPECT_EQ(Form2::Window(true), hidden);
  // ShowWindow reuses the hidden window rather than making a second one.
  EXPECT_EQ(Form2::ShowWindow(), hidden);
  EXPECT_TRUE(hidden->isVisible());
  EXPECT_EQ(hidden->windowTitle(), QStringLiteral("Snippets"));
  EXPECT_FALSE(hidden->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // Command1 fills the list; the expected twenty is the size of the tag table.
  hidden->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  EXPECT_EQ(hidden->List2()->count(), 20);
  hidden->close();
  // Closing destroys the window, so Window(false), which never makes one, finds nothing.
  EXPECT_EQ(Form2::Window(false), nullptr) << "closed is gone";
  Form2* fresh = Form2::Window(true);
  // The fresh window starts with an empty list and the design colour, so neither the fill nor the
  // colour survived the close.
  EXPECT_EQ(fresh->List2()->count(), 0);
  EXPECT_EQ(fresh->palette().color(QPalette::Window), QColor(0x40, 0x00, 0x00));
  // Every sample row: the button, then its "8" directly right of it.
  for (const SnippetSample& s : kSnippetSamples) {
    auto* page = fresh->findChild<QPushButton*>(QString(s.button));
    auto* source = fresh->findChild<QPushButton*>(QString(s.sourceButton));
    ASSERT_TRUE(page && source) << s.caption.data();
    EXPECT_EQ(page->text(), QString(s.caption));
    EXPECT_EQ(source->text(), QStringLiteral("8"));
    EXPECT_EQ(source->y(), page->y());
    // geometry().right() is the last pixel column inside the button, so greater-than means the 8
    // starts past it with no overlap.
    EXPECT_GT(source->x(), page->geometry().right());
  }
  // The test owns the fresh window and deletes it so later tests start without one.
  delete fresh;
}

namespace {

// Builds what the driver prints when it dumps the list: each item on its own line, each followed
// by a newline.
std::string TagList() {
  std::string out;
  for (QLatin1StringView tag : kSnippetTags) out += std::string(tag.data(), std::size_t(tag.size())) + "\n";
  return out;
}

// The line "dump asked" prints for the message shown after an insertion: kind, title and text,
// with the last two quoted.
const char* kInserted = "message \"quistels varnello\" \" The Tag You Selected Was Inserted \"\n";

}  // namespace

// Each case gives a name, a driver script and the exact expected output. Some cases add an exit
// status, here 1 when a double-click names an item the list lacks. Others add a setup run on the
// application folder, or a check on the result that replaces the exact compare.
DRIVE_SCENARIOS(SnippetsTheTagList, {
      {"empty when opened", "menu hsnip\ndump Form2.List2\ndump Form2.Label1\n", "\nThis is The Snippets Section\n"},
      {"Html Tags lists the twenty", "menu hsnip\nclick Form2.Command1\ndump Form2.List2\n", TagList()},
      {"twice leaves twenty, not forty", "menu hsnip\nclick Form2.Command1\nclick Form2.Command1\ndump Form2.List2\n",
       TagList()},
      {"empty again after closing and opening",
       "menu hsnip\nclick Form2.Command1\nclose Form2\nmenu hsnip\ndump Form2.List2\n", "\n"},
      {"double-clicking an item the list does not have stops the script", "menu hsnip\ndblclick Form2.List2 1\n", "",
       1},
      {"the menu again only brings it forward", "menu hsnip\nclick Form2.Command1\nmenu hsnip\ndump Form2.List2\n",
       TagList()},
  });

// Each scenario runs after the same prefix, which ends by opening the snippets window and filling
// its list. Every double-click is preceded by answer-ok because a successful insertion shows a
// message that must be answered.
DRIVE_SCENARIOS_AFTER(SnippetsDoubleClickInserts, "menu dfgsfdyhaddfj\nmenu hsnip\nclick Form2.Command1\n", {
      {"a link pair at the caret, blanks kept, then the message and the colours",
       "answer-ok\ndblclick Form2.List2 9\ndump text\ndump selection\ndump asked\ndump colours\n",
       std::string("<a href=  >  </a>\n0 0\n") + kInserted + "0 8 255\n8 1 8388736\n9 2 255\n11 2 -\n13 4 255\n"},
      {"over a selection, replacing it", "set Form1.rtb1 hello world\nselect 6 5\nanswer-ok\ndblclick Form2.List2 5\ndump text\n",
       "hello <b>  </b>\n"},
      {"item 1, the heading line, goes in as words",
       "answer-ok\ndblclick Form2.List2 1\ndump text\n", "These are Some Basic Tags For Html\n"},
      {"one after another while the window stays open",
       "answer-ok\ndblclick Form2.List2 13\nanswer-ok\ndblclick Form2.List2 20\ndump text\ndump Form2.List2\n",
       "<marquee bgcolor=  >      </marquee><br>\n" + TagList()},
      {"the hint after a sample button goes in like any item",
       "click Form2.Command5\nactivate 2\nanswer-ok\ndblclick Form2.List2 1\ndump text\n",
       "click the 8 to view the source!\n"},
  });

// Without a document window nothing goes in, so nothing is said to have gone in.
DRIVE_SCENARIOS(SnippetsNoDocumentNoMessage, {
      {"no document window open",
       "answer-yes\nclose document\nanswer-yes\nclose document\nmenu hsnip\nclick Form2.Command1\ndblclick Form2.List2 5\n"
       "dump asked\ndump windows\n",
       "message \"Exit Editor?\" \"Are you sure you want to close this project?\"\n"
       "message \"Exit Editor?\" \"Are you sure you want to close this project?\"\n"},
      {"the preview window active",
       "menu pv\nmenu hsnip\nclick Form2.Command1\ndblclick Form2.List2 5\ndump asked\nactivate 3\ndump text\n",
       "", 0, {},
       [](const AppDir&, const DriveResult& r) {
         // With the preview window active nothing may be inserted and no message may appear. The
         // check looks for absence rather than an exact output, because the dumps depend on the
         // preview's state.
         EXPECT_FALSE(r.out.contains(QStringLiteral("Was Inserted"))) << r.out.toStdString();
         // The tag for item 5 must not have reached the document text.
         EXPECT_FALSE(r.out.contains(QStringLiteral("<b>  </b>"))) << r.out.toStdString();
       }},
  });

// Each sample button shows its page maximised in the preview window and sets the list to a
// one-line hint. Its 8 button shows the matching source text file in the same window.
DRIVE_SCENARIOS(SnippetsSamplesInThePreview, {
      {"Highlighted Links, then its source",
       "menu hsnip\nclick Form2.Command5\ndump preview\ndump Form2.List2\nclick Form2.Command6\ndump preview\n"
       "dump Form2.List2\n",
       "\"Highlighted Links - a Varnello sample\" shown maximised \"{APP}/hover_a.htm\"\n"
       "click the 8 to view the source!\n"
       "\"hover_a source.txt\" shown maximised \"{APP}/hover_a source.txt\"\n"
       "click the 8 to view the source!\n"},
      {"Popup Window", "menu hsnip\nclick Form2.Command7\ndump preview\nclick Form2.Command8\ndump preview\n",
       "\"Popup Window - a Varnello sample\" shown maximised \"{APP}/popupwin.htm\"\n"
       "\"popupwin source.txt\" shown maximised \"{APP}/popupwin source.txt\"\n"},
      {"DropDown Navigation, then its source in the same window",
       "menu hsnip\nclick Form2.Command9\ndump preview\nclick Form2.Command10\ndump preview\ndump windows\n",
       "\"DropDown Navigation - a Varnello sample\" shown maximised \"{APP}/dropdown.htm\"\n"
       "\"dropdown source.txt\" shown maximised \"{APP}/dropdown source.txt\"\n"
       "* \"dropdown source.txt\"\n  \"Form1\"\n  \" 1\"\n"},
      {"an 8 button with no preview window makes one and shows it",
       "menu hsnip\nclick Form2.Command4\ndump preview\ndump Form2.List2\n",
       "\"redirect source.txt\" shown maximised \"{APP}/redirect source.txt\"\n\n"},
      {"the DropDown 8 with no preview window makes one, which shows itself",
       "menu pv\nclick frmBrowser.Command1\nmenu hsnip\nclick Form2.Command10\ndump preview\n",
       "\"dropdown source.txt\" shown maximised \"{APP}/dropdown source.txt\"\n"},
      {"right after start-up the DropDown 8 only loads the hidden preview window",
       "menu hsnip\nclick Form2.Command10\ndump preview\n",
       "\"dropdown source.txt\" hidden maximised \"{APP}/dropdown source.txt\"\n"},
      // The page moves on to the Highlighted Links sample by itself after
      // three seconds; the driver may look before or after.
      {"Redirection", "menu hsnip\nclick Form2.Command3\ndump preview\ndump Form2.List2\n", "", 0, {},
       [](const AppDir& app, const DriveResult& r) {
         // The tail both accepted outputs share; only the title before it differs, depending on
         // whether the page has already moved on.
         const QString page = QStringLiteral(" shown maximised \"%1/redirect.htm\"\nclick the 8 to view the source!\n")
                                  .arg(app.path());
         // Either title is accepted because the driver's dump may run before or after the move.
         EXPECT_TRUE(r.out == "\"Redirection - a Varnello sample\"" + page ||
                     r.out == "\"Highlighted Links - a Varnello sample\"" + page)
             << r.out.toStdString();
       }},
      {"a sample missing from the folder: the engine's own page, nothing said",
       "menu hsnip\nclick Form2.Command7\ndump preview\ndump asked\n", "", 0,
       [](const AppDir& app) { QFile::remove(app.file(QStringLiteral("popupwin.htm"))); },
       [](const AppDir& app, const DriveResult& r) {
         // With the page file deleted, the preview still reports the path it asked for. Only the
         // ending is checked, since the title then comes from the engine's own page.
         EXPECT_TRUE(r.out.endsWith(QStringLiteral(" shown maximised \"%1/popupwin.htm\"\n").arg(app.path())))
             << r.out.toStdString();
       }},
  });

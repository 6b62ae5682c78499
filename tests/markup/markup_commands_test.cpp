// The insertion commands end to end: quick tags, the sentence generator, the
// font name, the section maker and the picture window, through the driver.
#include <gtest/gtest.h>

#include "markup/quick_tags.h"
#include "support/drive_runner.h"

namespace {

// Script run before every generated row of the quick-tag scenarios.
const char* kBlank = "menu dfgsfdyhaddfj\n";

}  // namespace

// Every template of the table goes in between "a" and "b"; the caret goes home.
std::vector<DriveScenario> EachTemplateGoesIn() {
  // Builds one scenario per quick tag. Each types "ab", moves the caret between the two letters
  // and runs the tag's menu item. It expects the template between the letters, with the caret back
  // at 0 and nothing selected.
  std::vector<DriveScenario> rows;
  for (const QuickTag& tag : kQuickTags) {
    // The table's fields are copied by pointer and size, so they need no terminating NUL.
    const std::string text(tag.text.data(), std::size_t(tag.text.size()));
    rows.push_back({std::string(tag.caption.data(), std::size_t(tag.caption.size())),
                    "type ab\nkey Left\nmenu " + std::string(tag.itemName.data(), std::size_t(tag.itemName.size())) +
                        "\ndump text\ndump selection\n",
                    "a" + text + "b\n0 0\n"});
  }
  return rows;
}
// Runs kBlank ahead of each generated row.
DRIVE_SCENARIOS_AFTER(QuickTagCommandsEachTemplateGoesInAndTheCaretGoesHome, kBlank, EachTemplateGoesIn());

// Selecting "hello" (start 0, length 5) and running Bold Tags replaces the word with the empty tag
// pair. In the text field row the expected runs alternate between two values seven times, so the
// single-quoted value is not coloured as one run.
DRIVE_SCENARIOS(QuickTagCommandsSelectionsShortcutsAndColours, {
      {"Bold Tags replaces a selected word", "menu dfgsfdyhaddfj\ntype hello\nselect 0 5\nmenu btq\ndump text\n",
       "<b>   </b>\n"},
      {"Break in an empty document is red", "menu dfgsfdyhaddfj\nmenu bt\ndump text\ndump colours\ndump selection\n",
       "<br>\n0 4 255\n0 0\n"},
      {"text feild: single quotes do not group a value", "menu dfgsfdyhaddfj\nmenu qawsdfa\ndump colours\n",
       "0 12 255\n12 5 8388736\n17 6 255\n23 6 8388736\n29 16 255\n45 4 8388736\n49 1 255\n"},
      {"Ctrl+L, Ctrl+M, Ctrl+T from the document", "menu dfgsfdyhaddfj\nkey Ctrl+L\nkey Ctrl+M\nkey Ctrl+T\ndump text\n",
       "<table height= width=>  </table><marquee bgcolor= >   </marquee><a href=   >  </a>\n"},
  });

// The answers feed the dialogs in the order QuestionsInOrder lists. Cancelled inputs leave their
// attributes empty, and a style answered no adds no tag.
DRIVE_SCENARIOS(SentenceGeneratorTheThreeOutputs, {
      {"all styles",
       "menu dfgsfdyhaddfj\nanswer Hello\nanswer 3\nanswer-ok\nchoose-font Arial\nanswer-ok\nanswer-yes\nanswer-yes\n"
       "answer-yes\nanswer red\nanswer-ok\nmenu sf\ndump text\ndump selection\n",
       "<b><u><i><font color=red size=3 face=Arial >Hello</font> </u> </b> </i> \n0 0\n"},
      {"no styles",
       "menu dfgsfdyhaddfj\nanswer Hello\nanswer 3\nanswer-ok\nchoose-font Arial\nanswer-ok\nanswer-no\nanswer-no\n"
       "answer-no\nanswer red\nanswer-ok\nmenu sf\ndump text\n",
       "<font color=red size=3 face=Arial >Hello</font>    \n"},
      {"everything cancelled",
       "menu dfgsfdyhaddfj\nanswer-cancel\nanswer-cancel\nanswer-ok\nanswer-cancel\nanswer-ok\nanswer-no\nanswer-no\n"
       "answer-no\nanswer-cancel\nanswer-ok\nmenu sf\ndump text\n",
       "<font color= size= face= ></font>    \n"},
  });

// Lists every prompt the generator raises, in order, with its title. A "font" line is the font
// dialog, here opened with no face preset.
TEST(SentenceGenerator, QuestionsInOrder) {
  const char* asked =
      "input \"quistels varnello\" \" What Would You Like The Sentence To Say?\"\n"
      "input \"quistels varnello\" \"What Would You Like The Size To BE?\"\n"
      "message \"quistels varnello\" \" plese pick a font face \"\n"
      "font \"\" \"\"\n"
      "message \"quistels varnello\" \" ignoring all options but font name... \"\n"
      "message \"quistels varnello\" \"Bold?\"\n"
      "message \"quistels varnello\" \"italic?\"\n"
      "message \"quistels varnello\" \"underlined?\"\n"
      "input \"quistels varnello\" \" What color would you like it?\"\n"
      "message \"quistels varnello\" \" compileing... \"\n";
  AppDir app;
  const DriveResult r = app.drive(QStringLiteral(
      "answer-cancel\nanswer-cancel\nanswer-ok\nanswer-cancel\nanswer-ok\nanswer-no\nanswer-no\nanswer-no\n"
      "answer-cancel\nanswer-ok\nmenu sf\ndump asked\n"));
  EXPECT_EQ(r.out, QString::fromUtf8(asked));
}

// Both documents are closed first, each close preceded by a yes answer. The generator still asks
// all its questions, but with no window left nothing is inserted and the window list is empty.
DRIVE_SCENARIOS(SentenceGeneratorAsksEverythingEvenWithNoDocumentOpen, {
      {"no document: every question, nothing inserted",
       "answer-yes\nclose document\nanswer-yes\nclose document\nanswer Hi\nanswer 2\nanswer-ok\nchoose-font Arial\nanswer-ok\nanswer-yes\nanswer-no\n"
       "answer-no\nanswer blue\nanswer-ok\nmenu sf\ndump windows\n",
       ""},
  });

// In "x hello", the selection at start 2 with length 5 becomes "x Times New Roman". The caret then
// goes to 0, so Ctrl+G with the dialog cancelled puts the remembered face in front, giving "Times
// New Romanx Times New Roman". The second font prompt shows that face as its preset.
DRIVE_SCENARIOS(FontNameTheFaceGoesInBareAndTheMessageComesAfter, {
      {"replaces the selection; the dialog remembers the face",
       "menu dfgsfdyhaddfj\ntype x hello\nselect 2 5\nchoose-font Times New Roman\nanswer-ok\nmenu csss\n"
       "answer-cancel\nanswer-ok\nkey Ctrl+G\ndump text\ndump selection\ndump asked\n",
       "Times New Romanx Times New Roman\n0 0\n"
       "font \"\" \"\"\n"
       "message \"quistels varnello\" \" ignoring all options but font name... \"\n"
       "font \"\" \"Times New Roman\"\n"
       "message \"quistels varnello\" \" ignoring all options but font name... \"\n"},
  });

// The answers fill the table's width, height, background, border and border colour in that order,
// and cancelling leaves each attribute empty.
DRIVE_SCENARIOS(SectionMakerBothOutputs, {
      {"answers",
       "menu dfgsfdyhaddfj\nanswer-ok\nanswer 100%\nanswer 200\nanswer #FFFFCC\nanswer 1\nanswer black\nanswer-ok\n"
       "menu dddddd\ndump text\ndump selection\n",
       "<table width=100% height=200 bgcolor=#FFFFCC border=1 bordercolor=black><td> <!-- section contents here --> "
       "</td></table> \n0 0\n"},
      {"all cancelled",
       "menu dfgsfdyhaddfj\nanswer-ok\nanswer-cancel\nanswer-cancel\nanswer-cancel\nanswer-cancel\nanswer-cancel\n"
       "answer-ok\nmenu dddddd\ndump text\n",
       "<table width= height= bgcolor= border= bordercolor=><td> <!-- section contents here --> </td></table> \n"},
  });

// With two documents open and the older one active, the picture tag goes into the newest document,
// and the active one is left as it was. If the newest document is closed, a new empty Form1 is
// made to take the tag. Fields left alone go in as their hint text, and reopening the window shows
// the hints again rather than the last value typed.
DRIVE_SCENARIOS(PictureWindowTheTagGoesIntoTheNewestDocument, {
      {"into the newer of two windows, the active one unchanged",
       "menu dfgsfdyhaddfj\nactivate 2\nmenu DFHDFHDFHDFH\nset Form10.d images/a.gif\nset Form10.b 100\n"
       "set Form10.c 50\nclick Form10.Command2\ndump windows\nactivate 3\ndump text\ndump colours\n",
       "  \"Form1\"\n* \" 1\"\n  \" 2\"\n<img src=\"images/a.gif\" width=\"100\" height=\"50\">\n0 48 -\n"},
      {"with the newest window closed, a new empty Form1 takes the tag",
       "menu dfgsfdyhaddfj\nanswer-yes\nclose document\nmenu DFHDFHDFHDFH\nset Form10.d a.gif\nclick Form10.Command2\n"
       "dump windows\ndump text\n",
       "  \"Form1\"\n  \" 1\"\n* \"Form1\"\n<img src=\"a.gif\" width=\"Width Of Picture\" height=\"Height Of Picture\">\n"},
      {"hints go in as they stand; the window reopens with them",
       "menu dfgsfdyhaddfj\nmenu DFHDFHDFHDFH\nset Form10.b 7\nclick Form10.Command2\nmenu DFHDFHDFHDFH\n"
       "dump Form10.b\nclick Form10.Command2\ndump text\n",
       "Width Of Picture\n"
       "<img src=\"picture source here ( i.e. http://www.example.com/images/mypic.bmp )\" width=\"7\" "
       "height=\"Height Of Picture\"><img src=\"picture source here ( i.e. http://www.example.com/images/mypic.bmp )\" "
       "width=\"Width Of Picture\" height=\"Height Of Picture\">\n"},
  });

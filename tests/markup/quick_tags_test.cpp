/*
 * Pins down the quick-tag table row by row: each entry's caption, menu item name, shortcut and
 * inserted text must match a fixed expectation in table order. It also checks the runs of blanks
 * each text keeps for the user to fill in. Lookup by item name is checked against the table's own
 * text. The two toolbar strings are checked separately and kept distinct from their menu forms.
 */
#include "markup/quick_tags.h"

#include <QKeySequence>
#include <QString>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Lengths of the runs of blanks inside a text, left to right.
std::vector<int> BlankRuns(const QString& text) {
  // Counts consecutive spaces and records a run when a non-space ends it. For "<a href=   >  </a>"
  // this gives {1, 3, 2}: one after "<a", three after "href=", two before "</a>".
  std::vector<int> runs;
  int run = 0;
  for (QChar c : text) {
    if (c == u' ') {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  // A run that reaches the end of the text has no character to close it, so it is flushed here.
  if (run > 0) runs.push_back(run);
  return runs;
}

struct Expected {
  const char* caption;
  const char* itemName;
  QKeySequence shortcut;
  const char* text;
  int length;
  std::vector<int> blanks;
};

TEST(QuickTags, MenuTemplatesInOrder) {
  const std::vector<Expected> expected = {
      {"italic tags", "it", {}, "<i>   </i>", 10, {3}},
      {"Bold Tags", "btq", {}, "<b>   </b>", 10, {3}},
      {"underlined tags", "ut", {}, "<u>   </u>", 10, {3}},
      {"Break", "bt", {}, "<br>", 4, {}},
      {"horizontal rule", "ht", {}, "<hr size=   color=  >", 21, {1, 3, 2}},
      {"link tags", "lt", QKeySequence(Qt::CTRL | Qt::Key_L), "<a href=   >  </a>", 18, {1, 3, 2}},
      {"Marquee", "sadgs", QKeySequence(Qt::CTRL | Qt::Key_M), "<marquee bgcolor= >   </marquee>", 32, {1, 1, 3}},
      {"Table", "table", QKeySequence(Qt::CTRL | Qt::Key_T), "<table height= width=>  </table>", 32, {1, 1, 2}},
      {"Button", "sdgvas", {}, "<input type=button value=button name=button>", 44, {1, 1, 1}},
      {"text feild", "qawsdfa", {}, "<input type=text value='Your Text Here' name=text>", 50, {1, 1, 1, 1, 1}},
      {"password field", "sdgsdgsdgsdgsdgsdgfsd", {}, "<input type=password value= name=password>", 42,
       {1, 1, 1}},
  };
  // This is an ASSERT because the indexed loop below walks both vectors together and would read
  // past the shorter one if the counts differed.
  ASSERT_EQ(kQuickTags.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const QuickTag& tag = kQuickTags[i];
    const Expected& e = expected[i];
    const QString text = tag.text;
    EXPECT_EQ(QString(tag.caption), QString::fromLatin1(e.caption)) << i;
    EXPECT_EQ(QString(tag.itemName), QString::fromLatin1(e.itemName)) << e.caption;
    // The stored shortcut is a portable-text string, so parsing it must give the expected
    // sequence. The next line also compares raw emptiness, so an entry with no shortcut really
    // stores nothing.
    EXPECT_EQ(QKeySequence::fromString(tag.shortcut, QKeySequence::PortableText), e.shortcut) << e.caption;
    EXPECT_EQ(tag.shortcut.isEmpty(), e.shortcut.isEmpty()) << e.caption;
    EXPECT_EQ(text, QString::fromLatin1(e.text)) << e.caption;
    EXPECT_EQ(text.size(), e.length) << e.caption;
    EXPECT_EQ(BlankRuns(text), e.blanks) << e.caption;
    // Looking up by item name must give back exactly this entry's text, so any caller that looks
    // up by name inserts the same characters as the table.
    EXPECT_EQ(QString(QuickTagText(tag.itemName)), text) << e.caption;
  }
  // A name that is not a template entry yields an empty text, not a failure.
  EXPECT_TRUE(QuickTagText(QLatin1StringView("sf")).isEmpty());  // a generator, not a template
}

TEST(QuickTags, ToolbarVariants) {
  struct Case {
    QString text, expected;
    int length;
    std::vector<int> blanks;
  };
  const std::vector<Case> cases = {
      {kToolbarRuleTag, "<HR Size= color= >", 18, {1, 1, 1}},
      {kToolbarBreakTag, "<BR>", 4, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, c.expected);
    EXPECT_EQ(c.text.size(), c.length);
    EXPECT_EQ(BlankRuns(c.text), c.blanks);
  }
  // They differ from the menu's forms of the same tags.
  EXPECT_NE(QString(kToolbarRuleTag), QString(QuickTagText(QLatin1StringView("ht"))));
  EXPECT_NE(QString(kToolbarBreakTag), QString(QuickTagText(QLatin1StringView("bt"))));
}

}  // namespace

// The text store under the text control: line index kept current through
// edits, colours travelling with their characters, and undo steps.
#include <gtest/gtest.h>

#include <random>

#include "controls/text_buffer.h"

namespace {

std::vector<qsizetype> NaiveLineStarts(const QString& text) {
  std::vector<qsizetype> starts{0};
  for (qsizetype i = 0; i + 1 < text.size(); ++i)
    if (text[i] == u'\r' && text[i + 1] == u'\n') starts.push_back(i + 2);
  return starts;
}

void ExpectLinesMatch(const TextBuffer& b) {
  const auto expected = NaiveLineStarts(b.text());
  ASSERT_EQ(b.lines().count(), qsizetype(expected.size()));
  for (qsizetype i = 0; i < b.lines().count(); ++i) ASSERT_EQ(b.lines().start(i), expected[std::size_t(i)]) << i;
  for (qsizetype off = 0; off <= b.size(); off += std::max<qsizetype>(1, b.size() / 50)) {
    const qsizetype line = b.lines().lineOf(off);
    ASSERT_LE(b.lines().start(line), off);
    if (line + 1 < b.lines().count()) ASSERT_GT(b.lines().start(line + 1), off);
  }
}

}  // namespace

TEST(TextBuffer, LineIndexStaysTrueThroughRandomEdits) {
  std::mt19937 rng(7);
  TextBuffer b;
  b.setText(u"first\r\nsecond\r\n\r\nthird");
  const QString pieces[] = {u"x"_qs, u"\r\n"_qs, u"ab\r\ncd"_qs, u"\r\n\r\n"_qs, u"<tag attr=1>"_qs};
  for (int step = 0; step < 2000; ++step) {
    const qsizetype pos = b.clampBack(qsizetype(rng() % (b.size() + 1)));
    if (rng() % 3 == 0 && b.size() > 0) {
      const qsizetype end = b.clampForward(std::min(b.size(), pos + qsizetype(rng() % 8)));
      b.erase(pos, end - pos);
    } else {
      b.insert(pos, pieces[rng() % 5], Colour(rng() % 4));
    }
    ExpectLinesMatch(b);
  }
}

TEST(TextBuffer, ColoursMoveWithTheirCharacters) {
  TextBuffer b;
  b.setText(u"<b>x</b>");
  b.setColour(0, 3, 255);
  b.insert(0, u"ab", 7);
  EXPECT_EQ(b.colourAt(0), 7u);
  EXPECT_EQ(b.colourAt(2), 255u);  // the "<" moved two along with its colour
  EXPECT_EQ(b.colourAt(5), TextBuffer::kNoColour);
  b.erase(0, 3);
  EXPECT_EQ(b.text(), u"b>x</b>");
  EXPECT_EQ(b.colourAt(0), 255u);
}

TEST(TextBuffer, ColouringJoinsTheStepBeforeItAndNeverUndoesAlone) {
  TextBuffer b;
  b.setText(u"hello");
  b.setColour(0, 5, 255);  // colouring right after loading: nothing to undo
  EXPECT_FALSE(b.canUndo());
  b.insertTyped(5, u"!", 9);
  b.setColour(0, 6, 128);  // a later pass joins the typing
  EXPECT_EQ(b.undo(), 5);
  EXPECT_EQ(b.text(), u"hello");
  EXPECT_EQ(b.colourAt(0), 255u);
  EXPECT_FALSE(b.canUndo());
  EXPECT_EQ(b.redo(), 6);
  EXPECT_EQ(b.text(), u"hello!");
  EXPECT_EQ(b.colourAt(0), 128u);
  EXPECT_EQ(b.colourAt(5), 128u);
}

TEST(TextBuffer, TypedCharactersUndoTogetherAndStepsGroupEdits) {
  TextBuffer b;
  b.setText(u"");
  for (char16_t c : u"abc") {
    if (c) b.insertTyped(b.size(), QStringView(&c, 1), 1);
  }
  b.beginStep();
  b.erase(0, 1);
  b.insert(0, u"<!--", 2);
  b.endStep();
  EXPECT_EQ(b.text(), u"<!--bc");
  b.undo();
  EXPECT_EQ(b.text(), u"abc");
  b.undo();
  EXPECT_EQ(b.text(), u"");
  EXPECT_FALSE(b.canUndo());
}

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
  const auto expected = NaiveLineStarts(b.Text());
  ASSERT_EQ(b.Lines().Count(), qsizetype(expected.size()));
  for (qsizetype i = 0; i < b.Lines().Count(); ++i) ASSERT_EQ(b.Lines().Start(i), expected[std::size_t(i)]) << i;
  for (qsizetype off = 0; off <= b.Size(); off += std::max<qsizetype>(1, b.Size() / 50)) {
    const qsizetype line = b.Lines().LineOf(off);
    ASSERT_LE(b.Lines().Start(line), off);
    if (line + 1 < b.Lines().Count()) {
      ASSERT_GT(b.Lines().Start(line + 1), off);
    }
  }
}

}  // namespace

TEST(TextBuffer, LineIndexStaysTrueThroughRandomEdits) {
  std::mt19937 rng(7);
  TextBuffer b;
  b.SetText(u"first\r\nsecond\r\n\r\nthird");
  const QString pieces[] = {u"x"_qs, u"\r\n"_qs, u"ab\r\ncd"_qs, u"\r\n\r\n"_qs, u"<tag attr=1>"_qs};
  for (int step = 0; step < 2000; ++step) {
    const qsizetype pos = b.ClampBack(qsizetype(rng() % (b.Size() + 1)));
    if (rng() % 3 == 0 && b.Size() > 0) {
      const qsizetype end = b.ClampForward(std::min(b.Size(), pos + qsizetype(rng() % 8)));
      b.Erase(pos, end - pos);
    } else {
      b.Insert(pos, pieces[rng() % 5], Colour(rng() % 4));
    }
    ExpectLinesMatch(b);
  }
}

TEST(TextBuffer, ColoursMoveWithTheirCharacters) {
  TextBuffer b;
  b.SetText(u"<b>x</b>");
  b.SetColour(0, 3, 255);
  b.Insert(0, u"ab", 7);
  EXPECT_EQ(b.ColourAt(0), 7u);
  EXPECT_EQ(b.ColourAt(2), 255u);  // the "<" moved two along with its colour
  EXPECT_EQ(b.ColourAt(5), TextBuffer::kNoColour);
  b.Erase(0, 3);
  EXPECT_EQ(b.Text(), u"b>x</b>");
  EXPECT_EQ(b.ColourAt(0), 255u);
}

TEST(TextBuffer, ColouringJoinsTheStepBeforeItAndNeverUndoesAlone) {
  TextBuffer b;
  b.SetText(u"hello");
  b.SetColour(0, 5, 255);  // colouring right after loading: nothing to undo
  EXPECT_FALSE(b.CanUndo());
  b.InsertTyped(5, u"!", 9);
  b.SetColour(0, 6, 128);  // a later pass joins the typing
  EXPECT_EQ(b.Undo(), 5);
  EXPECT_EQ(b.Text(), u"hello");
  EXPECT_EQ(b.ColourAt(0), 255u);
  EXPECT_FALSE(b.CanUndo());
  EXPECT_EQ(b.Redo(), 6);
  EXPECT_EQ(b.Text(), u"hello!");
  EXPECT_EQ(b.ColourAt(0), 128u);
  EXPECT_EQ(b.ColourAt(5), 128u);
}

TEST(TextBuffer, TypedCharactersUndoTogetherAndStepsGroupEdits) {
  TextBuffer b;
  b.SetText(u"");
  for (char16_t c : u"abc") {
    if (c) b.InsertTyped(b.Size(), QStringView(&c, 1), 1);
  }
  b.BeginStep();
  b.Erase(0, 1);
  b.Insert(0, u"<!--", 2);
  b.EndStep();
  EXPECT_EQ(b.Text(), u"<!--bc");
  b.Undo();
  EXPECT_EQ(b.Text(), u"abc");
  b.Undo();
  EXPECT_EQ(b.Text(), u"");
  EXPECT_FALSE(b.CanUndo());
}

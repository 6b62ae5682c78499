// The text store under the text control: line index kept current through
// edits, colours travelling with their characters, and undo steps.
#include <gtest/gtest.h>

#include <random>
#include <vector>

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

namespace {

// The text and every character's colour, to compare states.
struct Snapshot {
  QString text;
  std::vector<Colour> colours;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(const TextBuffer& b) {
  Snapshot s{b.Text(), {}};
  for (qsizetype i = 0; i < b.Size(); ++i) s.colours.push_back(b.ColourAt(i));
  return s;
}

QString Page(qsizetype size) {
  QString text;
  while (text.size() < size) text += u"<a href=x>link</a> text\r\n"_qs;
  text.truncate(size);
  return text;
}

}  // namespace

TEST(TextBuffer, UndoAndRedoGiveBackEveryStateOfRandomEdits) {
  // Steps of one edit and the colourings after it, undone and redone at
  // random: each state comes back exactly, text, colours and line index.
  std::mt19937 rng(11);
  TextBuffer b;
  b.SetText(u"<p>first\nsecond</p>\r\n<b>third</b>"_qs);
  b.SetColour(0, 3, 5);  // before any step: part of the starting state
  std::vector<Snapshot> states{Take(b)};
  std::size_t now = 0;
  const QString pieces[] = {u"x"_qs, u"\r\n"_qs, u"ab\r\ncd"_qs, u"<tag attr=1>"_qs, QString(300, u'z')};
  for (int round = 0; round < 600; ++round) {
    const auto what = rng() % 10;
    if (what < 2 && b.CanUndo()) {
      b.Undo();
      ASSERT_GT(now, 0u);
      --now;
    } else if (what < 4 && b.CanRedo()) {
      b.Redo();
      ASSERT_LT(now + 1, states.size());
      ++now;
    } else if (what == 9 && now > 0) {
      // A colour change outside a step joins the step before; when it
      // changes something, what could be redone is gone.
      b.SetColour(qsizetype(rng() % (b.Size() + 1)), 7, Colour(rng() % 6));
      if (b.CanRedo()) {
        ASSERT_EQ(Take(b), states[now]);
      } else {
        states.resize(now + 1);
        states[now] = Take(b);
      }
    } else {
      b.BeginStep();
      const qsizetype pos = b.ClampBack(qsizetype(rng() % (b.Size() + 1)));
      if (rng() % 3 == 0 && b.Size() > 0) {
        b.Erase(pos, b.ClampForward(std::min(b.Size(), pos + qsizetype(rng() % 40))) - pos);
      } else {
        b.Insert(pos, pieces[rng() % 5], Colour(rng() % 4));
      }
      b.EndStep();
      // Colouring passes after the edit join it, around the edit and so
      // often over stretches the pass before recoloured.
      for (auto k = rng() % 4; k > 0; --k) {
        const qsizetype at = std::max<qsizetype>(0, pos - 20 + qsizetype(rng() % 40));
        b.SetColour(at, qsizetype(rng() % 50), Colour(rng() % 6));
      }
      states.resize(++now);
      states.push_back(Take(b));
    }
    ASSERT_EQ(b.CanUndo(), now > 0) << round;
    ASSERT_EQ(Take(b), states[now]) << round;
    ExpectLinesMatch(b);
  }
}

TEST(TextBuffer, LoadedTextGetsCrLfInPlaceAndTheGapAtTheStart) {
  struct Case {
    QString in;
    QString out;
  } cases[] = {
      {u""_qs, u""_qs},
      {u"a\nb\rc\r\nd"_qs, u"a\r\nb\r\nc\r\nd"_qs},
      {u"\n\r"_qs, u"\r\n\r\n"_qs},
      {u"\r\r\n\n"_qs, u"\r\n\r\n\r\n"_qs},
      {u"end\r"_qs, u"end\r\n"_qs},
      {QString(5000, u'\n'), QString(u"\r\n"_qs).repeated(5000)},
  };
  for (Case& c : cases) {
    TextBuffer b;
    b.SetText(std::move(c.in));
    EXPECT_EQ(b.Text(), c.out);
    ExpectLinesMatch(b);
    b.InsertTyped(0, u"x", 1);
    EXPECT_EQ(b.Text(), u"x"_qs + c.out);
    EXPECT_EQ(b.ColourAt(0), 1u);
    if (b.Size() > 1) {
      EXPECT_EQ(b.ColourAt(1), TextBuffer::kNoColour);
    }
  }
}

TEST(TextBuffer, AnUndoStepCostsAboutWhatItChanged) {
  const qsizetype size = 2'000'000;
  TextBuffer b;
  b.SetText(Page(size));
  // A colouring after loading: nothing of the user's to join, nothing kept.
  for (qsizetype i = 0; i < size; i += 10) b.SetColour(i, 5, 255);
  EXPECT_EQ(b.UndoBytes(), 0);

  // Typed and inserted text stays in the text: the step holds next to nothing.
  for (qsizetype i = 0; i < 1000; ++i) b.InsertTyped(1000 + i, u"k", 1);
  b.Insert(500, QString(500'000, u'q'), 2);
  EXPECT_LT(b.UndoBytes(), 1024);

  // Taking text out keeps it, two bytes a character, and its colours as runs.
  const qsizetype before = b.UndoBytes();
  b.Erase(600'000, 1'000'000);
  const qsizetype erased = b.UndoBytes() - before;
  EXPECT_GE(erased, 2'000'000 + 200'000 * 8);  // 200,000 colour runs of 8 bytes
  EXPECT_LE(erased, 2'000'000 + 200'001 * 8 + 1024);

  // A colouring pass over pasted text keeps the one colour it had as runs.
  b.Insert(0, Page(1'000'000), 7);
  const qsizetype pasted = b.UndoBytes();
  for (qsizetype i = 0; i < 1'000'000; i += 10) b.SetColour(i, 5, 255);
  EXPECT_LT(b.UndoBytes() - pasted, 1024);

  // And all of it undoes.
  for (int k = 0; k < 4; ++k) b.Undo();
  EXPECT_FALSE(b.CanUndo());
  EXPECT_EQ(b.Text(), Page(size));
}

TEST(TextBuffer, TheHistoryKeepsToItsBudgetDroppingTheOldestSteps) {
  TextBuffer b;
  b.SetText(Page(600'000));
  b.SetUndoBudget(100'000);
  std::vector<QString> texts{b.Text()};
  for (int step = 0; step < 40; ++step) {
    b.Erase(qsizetype(step) * 100, 10'000);  // about 20 KB a step
    texts.push_back(b.Text());
    EXPECT_LE(b.UndoBytes(), 100'000) << step;
  }
  // The newest steps undo, in order, as far as the budget reaches.
  const qsizetype kept = b.UndoSteps();
  EXPECT_GE(kept, 3);
  EXPECT_LT(kept, 6);
  for (qsizetype k = 1; k <= kept; ++k) {
    b.Undo();
    EXPECT_EQ(b.Text(), texts[texts.size() - 1 - std::size_t(k)]) << k;
  }
  EXPECT_FALSE(b.CanUndo());
  // Redoing fills the history again without passing the budget.
  while (b.CanRedo()) b.Redo();
  EXPECT_EQ(b.Text(), texts.back());
  EXPECT_LE(b.UndoBytes(), 100'000);

  // A step bigger than the whole budget stays: the last edit can always be undone.
  b.SetUndoBudget(1000);
  EXPECT_EQ(b.UndoSteps(), 1);
  b.Erase(0, b.Size());
  EXPECT_EQ(b.UndoSteps(), 1);
  b.Undo();
  EXPECT_EQ(b.Text(), texts.back());
}

TEST(TextBuffer, ColoursStayExactWithMoreColoursThanAByteCanPick) {
  TextBuffer b;
  b.SetText(QString(600, u'x'));
  for (qsizetype i = 0; i < 600; ++i) b.SetColour(i, 1, Colour(0x010000 * i + 7));
  for (qsizetype i = 0; i < 600; ++i) ASSERT_EQ(b.ColourAt(i), Colour(0x010000 * i + 7)) << i;
  b.InsertTyped(300, u"y", 0x123456);
  b.Erase(0, 1);
  EXPECT_EQ(b.ColourAt(0), Colour(0x010000 + 7));
  EXPECT_EQ(b.ColourAt(299), Colour(0x123456));
  EXPECT_EQ(b.ColourAt(599), Colour(0x010000 * 599 + 7));
  // Colours nobody uses any more make room: hundreds of passes of fresh
  // colours over a few characters never run out.
  b.SetText(u"abc"_qs);
  for (Colour c = 1; c < 2000; ++c) {
    b.SetColour(0, 3, c);
    ASSERT_EQ(b.ColourAt(2), c);
  }
}

TEST(TextBuffer, FindEitherKeepsItsAnswersTrueThroughEdits) {
  // Typing at a caret, jumps, edits elsewhere, undo and redo; after each,
  // both remembered searches agree with reading the text afresh.
  std::mt19937 rng(3);
  TextBuffer b;
  b.SetText(u"ab<cd>ef\r\ngh"_qs + QString(3000, u'x') + u"<"_qs);
  auto naive = [&](qsizetype from, char16_t x, char16_t y) -> qsizetype {
    const QString text = b.Text();
    for (qsizetype i = std::max<qsizetype>(0, from); i < text.size(); ++i)
      if (text[i] == x || text[i] == y) return i;
    return -1;
  };
  const QString pieces[] = {u"x"_qs, u"<"_qs, u">"_qs, u"\r\n"_qs, u"ab>cd"_qs, QString(500, u'y')};
  qsizetype caret = 0;
  for (int round = 0; round < 3000; ++round) {
    const auto what = rng() % 12;
    if (what < 5) {
      const QString& piece = pieces[rng() % 4];
      b.InsertTyped(caret, piece, 1);
      caret += piece.size();
    } else if (what == 5 && caret > 0) {
      const qsizetype from = b.ClampBack(caret - 1);
      b.Erase(from, caret - from);
      caret = from;
    } else if (what == 6) {
      caret = b.ClampBack(qsizetype(rng() % (b.Size() + 1)));
    } else if (what == 7) {
      b.Insert(b.ClampBack(qsizetype(rng() % (b.Size() + 1))), pieces[rng() % 6], 2);
    } else if (what == 8 && b.Size() > 0) {
      const qsizetype pos = b.ClampBack(qsizetype(rng() % b.Size()));
      b.Erase(pos, b.ClampForward(std::min(b.Size(), pos + qsizetype(rng() % 700))) - pos);
    } else if (what == 9) {
      b.Undo();
    } else if (what == 10) {
      b.Redo();
    }
    caret = b.ClampBack(std::min(caret, b.Size()));
    ASSERT_EQ(b.FindEither(caret, u'<', u'>'), naive(caret, u'<', u'>')) << round;
    const qsizetype at = qsizetype(rng() % (b.Size() + 1));
    ASSERT_EQ(b.FindEither(at, u'>', u'>'), naive(at, u'>', u'>')) << round;
  }
}

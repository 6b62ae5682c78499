// Text in other scripts in the real text control: right-to-left runs stand in
// visual order, combining marks sit on their base, wide and emoji characters
// take their own width, and the caret, the mouse and the up and down keys
// follow what is drawn. Positions are read from the caret rectangle the
// control gives input methods, never from pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGlyphRun>
#include <QTest>
#include <cmath>

#include "controls/line_layout.h"
#include "controls/rich_text_box.h"
#include "controls/text_buffer.h"

namespace {

struct Shaped : ::testing::Test {
  RichTextBox box;
  void SetUp() override {
    box.resize(700, 300);
    box.show();
    QApplication::setActiveWindow(&box);
    box.setFocus();
  }
  QRect Caret(qsizetype offset) {
    box.SetSelStart(offset);
    return static_cast<QWidget&>(box).inputMethodQuery(Qt::ImCursorRectangle).toRect();
  }
  // Where the caret at `offset` is drawn (the middle of its bar).
  int X(qsizetype offset) { return Caret(offset).center().x(); }
  qsizetype ClickAt(int x, int y) {
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(x, y));
    return box.SelStart();
  }
  qreal Cell() const { return QFontMetricsF(box.font()).horizontalAdvance(QLatin1Char('M')); }
};

}  // namespace

// The caret's x for each offset of a right-to-left word falls as the offset
// grows: the word is drawn right to left, not in stored order. Words of one
// right-to-left run stand right to left too.
TEST_F(Shaped, RightToLeftRunsAreDrawnRightToLeft) {
  struct Case {
    const char16_t* text;
    std::vector<qsizetype> rightToLeft;  // offsets whose carets stand right to left
    qsizetype leftOfRun, rightOfRun;     // offsets whose carets stand on either side of the run
  } cases[] = {
      // "abc " then shin lamed vav final-mem, " def"
      {u"abc \u05E9\u05DC\u05D5\u05DD def", {5, 6, 7}, 3, 9},
      // "<p>" then marhaban, a blank, bil-alam, "</p>": the second word stands left of the first
      {u"<p>\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645</p>",
       {4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}, 3, 17},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    box.SetText(text);
    SCOPED_TRACE(text.toStdString());
    for (std::size_t i = 0; i + 1 < c.rightToLeft.size(); ++i)
      EXPECT_GT(X(c.rightToLeft[i]), X(c.rightToLeft[i + 1])) << c.rightToLeft[i];
    for (qsizetype offset : c.rightToLeft) {
      EXPECT_GT(X(offset), X(c.leftOfRun)) << offset;
      EXPECT_LT(X(offset), X(c.rightOfRun)) << offset;
    }
  }
}

// A combining mark is drawn on its base: it adds no cell of its own, the caret
// steps over the base and its mark together, Delete takes both, Backspace
// takes the mark alone (as one would correct a mistyped accent).
TEST_F(Shaped, CombiningMarksSitOnTheirBase) {
  const QString text = QString::fromUtf16(u"cafe\u0301 x");  // e and a combining acute
  box.SetText(text);
  EXPECT_NEAR(X(5) - X(3), Cell(), 1.5);       // base and mark: one cell
  EXPECT_NEAR(X(7) - X(5), 2 * Cell(), 1.5);  // then a blank and x
  box.SetSelStart(3);
  QTest::keyClick(&box, Qt::Key_Right);
  EXPECT_EQ(box.SelStart(), 5);
  QTest::keyClick(&box, Qt::Key_Left);
  EXPECT_EQ(box.SelStart(), 3);
  QTest::keyClick(&box, Qt::Key_Delete);
  EXPECT_EQ(box.Text(), u"caf x");
  box.SetText(text);
  box.SetSelStart(5);
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.Text(), u"cafe x");
  // The mark belongs to the word.
  box.SetText(text);
  box.SetSelStart(0);
  QTest::keyClick(&box, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(box.SelStart(), 6);
}

// Stepping right through a line visits every caret stop once, in stored
// order, and never stops inside a surrogate pair, between a letter and its
// mark, or inside a conjunct.
TEST_F(Shaped, CaretStepsOverWholeCharacters) {
  struct Case {
    const char16_t* text;
    std::vector<qsizetype> stops;
  } cases[] = {
      {u"a\U0001F600b", {0, 1, 3, 4}},                      // an emoji is a surrogate pair
      {u"\u05E9\u05B8\u05DC", {0, 2, 3}},                   // shin with a qamats, lamed
      {u"x\u0928\u092E\u0938\u094D\u0924\u0947", {0, 1, 2, 3, 7}},  // x, na, ma, then sa-virama-ta-e as one
      {u"ab\r\ncd", {0, 1, 2, 4, 5, 6}},                    // CR LF is one step
      {u"a\U0001F44D\U0001F3FDz", {0, 1, 5, 6}},            // thumbs up with a skin tone
      {u"a\U0001F1EB\U0001F1F7b", {0, 1, 5, 6}},            // two regional indicators: a flag
  };
  for (const Case& c : cases) {
    box.SetText(c.text);
    SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
    box.SetSelStart(0);
    std::vector<qsizetype> stops{0};
    for (int k = 0; k < 20 && box.SelStart() < box.TextLength(); ++k) {
      QTest::keyClick(&box, Qt::Key_Right);
      stops.push_back(box.SelStart());
    }
    EXPECT_EQ(stops, c.stops);
    std::vector<qsizetype> back{box.SelStart()};
    while (box.SelStart() > 0 && back.size() < 20) {
      QTest::keyClick(&box, Qt::Key_Left);
      back.push_back(box.SelStart());
    }
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, c.stops);
  }
}

// A click in the half of a character nearer where it starts puts the caret
// before it, in the other half after it, whichever way the character runs.
TEST_F(Shaped, ClicksLandInTheHalfTheyHit) {
  struct Case {
    const char16_t* text;
    qsizetype from, to;  // one character (or letter with its mark): its caret stops
  } cases[] = {
      {u"abc \u05E9\u05DC\u05D5\u05DD def", 5, 6},        // lamed, in a right-to-left word
      {u"abc \u05E9\u05DC\u05D5\u05DD def", 6, 7},        // vav
      {u"<p>\u0645\u0631\u062D\u0628\u0627</p>", 4, 5},    // an Arabic letter, joined
      {u"cafe\u0301 x", 3, 5},                            // e with its acute
      {u"ab\u4F60\u597D\u4E16\u754Ccd", 3, 4},             // a wide CJK character
      {u"a\U0001F600b", 1, 3},                             // a colour emoji
      {u"plain ascii", 6, 7},
  };
  for (const Case& c : cases) {
    box.SetText(c.text);
    SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + " " + std::to_string(c.from));
    const QRect caret = Caret(c.from);
    const int x0 = caret.center().x(), x1 = X(c.to);
    ASSERT_GE(std::abs(x1 - x0), 4) << "the character has a width";
    const int y = caret.center().y();
    EXPECT_EQ(ClickAt(x0 + (x1 - x0) / 4, y), c.from);
    EXPECT_EQ(ClickAt(x0 + (x1 - x0) * 3 / 4, y), c.to);
  }
}

// Up and down keep the caret at the same place across lines whose characters
// are not one cell wide.
TEST_F(Shaped, UpAndDownKeepTheDrawnColumn) {
  box.SetText(u"\u4F60\u597D\u4F60\u597D\u4F60\u597D\u4F60\u597D\r\nabcdefghijklmnopqrstuvwxyz\r\n"
              u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 \u0645\u0631\u062D\u0628\u0627");
  for (qsizetype offset : {2, 3, 5}) {
    const int x = X(offset);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_NEAR(Caret(box.SelStart()).center().x(), x, Cell() / 2 + 1) << offset;
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.SelStart(), offset);
  }
  // A step sideways between two moves down starts a new column.
  box.SetText(u"abcdef\r\nabcdef\r\nabcdef");
  box.SetSelStart(1);
  QTest::keyClick(&box, Qt::Key_Down);
  EXPECT_EQ(box.SelStart(), 9);
  QTest::keyClick(&box, Qt::Key_Right);
  QTest::keyClick(&box, Qt::Key_Right);
  QTest::keyClick(&box, Qt::Key_Down);
  EXPECT_EQ(box.SelStart(), 19);
}

// A lone half of a surrogate pair (a byte that was no text, kept from the
// file) and a control character each show as one replacement mark, with a
// width, and the caret steps over each alone.
TEST_F(Shaped, InvalidCharactersShowAsReplacementMarks) {
  const char16_t text[] = {u'a', 0xD800, u'b', 0xDC00, u'c', 0x0001, u'd'};
  box.SetText(QStringView(text, 7));
  EXPECT_EQ(box.TextLength(), 7);
  for (qsizetype i = 0; i < 7; ++i) EXPECT_LT(X(i), X(i + 1)) << i;

  TextBuffer buffer;
  buffer.SetText(QStringView(text, 7));
  LineLayout layout(buffer);
  layout.SetFont(box.font());
  QString shown;
  layout.ForEachPiece(0, 0, 1000, [&](const LineLayout::Piece& piece) {
    shown += piece.shaped ? piece.shaped->text() : buffer.Text(piece.start, piece.end - piece.start);
  });
  EXPECT_EQ(shown, QString::fromUtf16(u"a\uFFFDb\uFFFDc\uFFFDd"));
}

// Arabic letters are drawn joined: the same letter takes its initial, medial
// and final forms in a word, and its isolated form alone.
TEST(LineLayoutShaping, ArabicLettersJoin) {
  auto glyphs = [](const QString& text) {
    TextBuffer buffer;
    buffer.SetText(text);
    LineLayout layout(buffer);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSize(10);
    layout.SetFont(font);
    QList<quint32> out;
    layout.ForEachPiece(0, 0, 1000, [&](const LineLayout::Piece& piece) {
      ASSERT_NE(piece.shaped, nullptr);
      for (const QGlyphRun& run : piece.shaped->glyphRuns()) out += run.glyphIndexes();
    });
    return out;
  };
  const QList<quint32> word = glyphs(QString::fromUtf16(u"\u0628\u0628\u0628"));  // beh beh beh
  const QList<quint32> apart = glyphs(QString::fromUtf16(u"\u0628 \u0628"));
  ASSERT_EQ(word.size(), 3);
  ASSERT_EQ(apart.size(), 3);
  EXPECT_EQ(apart[0], apart[2]);  // isolated, both
  EXPECT_NE(word[0], word[1]);
  EXPECT_NE(word[1], word[2]);
  EXPECT_NE(word[0], word[2]);
  EXPECT_NE(word[0], apart[0]);
}

// What is remembered of long lines stays true through edits: every place
// agrees with a layout that starts afresh.
// Lines of 3000 characters are shaped wherever they are measured; lines of
// 6000 only where they are shown.
class RememberedPlaces : public ::testing::TestWithParam<qsizetype> {};
INSTANTIATE_TEST_SUITE_P(LineLayoutShaping, RememberedPlaces, ::testing::Values(3000, 6000));

TEST_P(RememberedPlaces, FollowEdits) {
  QString line;
  for (int i = 0; line.size() < GetParam(); ++i)
    line += i % 7 == 3 ? QString::fromUtf16(u"<b>\u0645\u0631\u062D\u0628\u0627 \u4F60\u597D</b>\t")
                       : QStringLiteral("<a href=x%1>text</a> ").arg(i);
  TextBuffer buffer;
  const QString crlf = QStringLiteral("\r\n");
  buffer.SetText(line + crlf + line + crlf + line + crlf + line);
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPointSize(10);
  LineLayout layout(buffer);
  layout.SetFont(font);
  auto visitAll = [&] {
    for (qsizetype l = 0; l < buffer.Lines().Count(); ++l) (void)layout.X(l, layout.LineEnd(l));
  };
  auto agree = [&](const char* after) {
    LineLayout fresh(buffer);
    fresh.SetFont(font);
    for (qsizetype l = 0; l < buffer.Lines().Count(); ++l) {
      const qsizetype start = buffer.Lines().Start(l), end = layout.LineEnd(l);
      for (qsizetype at = start; at <= end; at += 97)
        ASSERT_DOUBLE_EQ(layout.X(l, at), fresh.X(l, at)) << after << ": line " << l << " offset " << at - start;
      ASSERT_DOUBLE_EQ(layout.X(l, end), fresh.X(l, end)) << after << ": line " << l;
      for (qreal x = 0; x < fresh.X(l, end); x += 411)
        ASSERT_EQ(layout.OffsetAtX(l, x), fresh.OffsetAtX(l, x)) << after << ": line " << l << " x " << x;
    }
  };
  struct Edit {
    const char* name;
    qsizetype line, at;  // where, from the line start
    qsizetype erase;
    const char16_t* insert;
  } edits[] = {
      {"typing in a line", 1, 1500, 0, u"x"},
      {"a letter that cannot start a piece", 2, 999, 0, u"\u0301"},
      {"a line break", 0, 2000, 0, u"\r\n"},
      {"joining two lines", 3, 0, 0, nullptr},  // erases the line break before line 3
      {"a paste over two lines", 1, 2500, 1000, u"one\r\ntwo \u05E9\u05DC\r\nthree"},
      {"a deletion at a line start", 2, 0, 40, u""},
  };
  for (const Edit& e : edits) {
    visitAll();
    const qsizetype start = buffer.Lines().Start(e.line) + e.at;
    if (!e.insert) {
      buffer.Erase(start - 2, 2);
      layout.Changed(start - 2, start - 2);
    } else {
      if (e.erase) buffer.Erase(start, e.erase);
      const QString text = QString::fromUtf16(e.insert);
      buffer.Insert(start, text, TextBuffer::kNoColour);
      layout.Changed(start, start + text.size());
    }
    agree(e.name);
  }
}

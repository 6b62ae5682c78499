// The text control's contract on the real widget: offsets with CR LF counted
// as two, the selection, colours, cancellable keys, plain text only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include "controls/clipboard.h"
#include "controls/rich_text_box.h"

namespace {

struct Box : ::testing::Test {
  RichTextBox box;
  void SetUp() override {
    box.resize(400, 300);
    box.show();
    QApplication::setActiveWindow(&box);
    box.setFocus();
  }
};

}  // namespace

TEST_F(Box, LineBreaksBecomeCrLfAndCountTwo) {
  struct Case {
    const char16_t* in;
    const char16_t* text;
  } cases[] = {
      {u"a\nb", u"a\r\nb"},
      {u"a\rb", u"a\r\nb"},
      {u"a\r\nb", u"a\r\nb"},
      {u"a\n\rb", u"a\r\n\r\nb"},
      {u"\n", u"\r\n"},
  };
  for (const Case& c : cases) {
    box.SetText(c.in);
    EXPECT_EQ(box.Text(), QString::fromUtf16(c.text)) << QString::fromUtf16(c.in).toStdString();
  }
}

TEST_F(Box, SelectionOffsetsAcrossLineBreaks) {
  box.SetText(u"ab\r\ncd\r\nef");
  struct Case {
    qsizetype start, length;
    qsizetype wantStart, wantLength;
    const char16_t* selText;
  } cases[] = {
      {0, 2, 0, 2, u"ab"},
      {4, 2, 4, 2, u"cd"},         // after one line break: offset 4
      {2, 2, 2, 2, u"\r\n"},        // the break itself
      {3, 1, 2, 2, u"\r\n"},        // never between CR and LF
      {1, 2, 1, 3, u"b\r\n"},       // a selection ending inside a break takes all of it
      {8, 2, 8, 2, u"ef"},
      {20, 5, 10, 0, u""},          // clamped to the end
  };
  for (const Case& c : cases) {
    box.SetSelStart(c.start);
    box.SetSelLength(c.length);
    EXPECT_EQ(box.SelStart(), c.wantStart) << c.start;
    EXPECT_EQ(box.SelLength(), c.wantLength) << c.start;
    EXPECT_EQ(box.SelText(), QString::fromUtf16(c.selText)) << c.start;
  }
}

TEST_F(Box, SelTextReplacesAndLeavesTheCaretAfterInTheReplacedColour) {
  box.SetText(u"one two\r\nthree");
  box.SetSelStart(4);
  box.SetSelLength(3);
  box.SetSelColor(255);
  box.SetSelText(u"2\n2");
  EXPECT_EQ(box.Text(), u"one 2\r\n2\r\nthree");
  EXPECT_EQ(box.SelStart(), 8);
  EXPECT_EQ(box.SelLength(), 0);
  for (qsizetype i = 4; i < 8; ++i) EXPECT_EQ(box.Buffer().ColourAt(i), 255u) << i;
}

TEST_F(Box, SelColorReportsNoSingleColourForMixedSelections) {
  box.SetText(u"abcd");
  box.SetSelStart(0);
  box.SetSelLength(2);
  box.SetSelColor(255);
  EXPECT_EQ(box.SelColor(), std::optional<Colour>(255));
  box.SetSelLength(3);
  EXPECT_EQ(box.SelColor(), std::nullopt);
  // With nothing selected, the colour set is the one the next character gets.
  box.SetSelStart(4);
  box.SetSelColor(0x800080);
  EXPECT_EQ(box.SelColor(), std::optional<Colour>(0x800080));
  QTest::keyClick(&box, 'x');
  EXPECT_EQ(box.Buffer().ColourAt(4), 0x800080u);
  QTest::keyClick(&box, 'y');  // takes the colour of the one before
  EXPECT_EQ(box.Buffer().ColourAt(5), 0x800080u);
}

TEST_F(Box, KeysCanBeCancelledOrChangedBeforeTheyType) {
  box.SetText(u"");
  int downs = 0;
  box.KeyDown = [&](RichTextBox::KeyDownArgs& k) {
    ++downs;
    if (k.keyCode == Qt::Key_Q) k.keyCode = 0;
    if (k.keyCode == Qt::Key_Return && (k.shift & Qt::ShiftModifier)) k.keyCode = 0;
  };
  box.KeyPress = [&](RichTextBox::KeyPressArgs& k) {
    if (k.keyAscii == u'a') k.keyAscii = u'b';
    if (k.keyAscii == u'z') k.keyAscii = 0;
    if (k.keyAscii == u'r') box.SetSelColor(255);
  };
  QTest::keyClicks(&box, "qazr");
  QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(box.Text(), u"br\r\n");
  EXPECT_EQ(box.Buffer().ColourAt(1), 255u);
  EXPECT_EQ(downs, 7);  // Shift itself is a key too
}

TEST_F(Box, PasteTakesPlainTextOnly) {
  auto* mime = new QMimeData;
  mime->setHtml(u"<b>bold</b>"_qs);
  mime->setText(u"bold\nline"_qs);
  QGuiApplication::clipboard()->setMimeData(mime);
  box.SetText(u"");
  box.Paste();
  EXPECT_EQ(box.Text(), u"bold\r\nline");
  EXPECT_EQ(box.Buffer().ColourAt(0), TextBuffer::kNoColour);
}

TEST_F(Box, EditingKeysTreatALineBreakAsOne) {
  box.SetText(u"ab\r\ncd");
  box.SetSelStart(4);
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.Text(), u"abcd");
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(box.Text(), u"ab\r\ncd");
  QTest::keyClick(&box, Qt::Key_Left);
  EXPECT_EQ(box.SelStart(), 2);
  QTest::keyClick(&box, Qt::Key_Delete);
  EXPECT_EQ(box.Text(), u"abcd");
  QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box.Text(), u"ab\r\ncd");
}

TEST_F(Box, BigSingleLineStaysUsable) {
  QString big;
  big.reserve(2'000'000);
  while (big.size() < 2'000'000) big += u"<a href=x>y</a> "_qs;
  box.SetText(big);
  box.SetSelStart(1'000'000);
  QTest::keyClick(&box, 'q');
  EXPECT_EQ(box.TextLength(), big.size() + 1);
  EXPECT_EQ(box.Text()[1'000'000], u'q');
  box.grab();  // paints the middle of the line
}

TEST_F(Box, SelTextMayBeAViewOfTheControlsOwnText) {
  // The edit grows the text's storage, which may move: the view must not
  // be read from where it was.
  const QString tail = QString(100000, u'b') + u"xyz"_qs;
  box.SetText(QString(200000, u'a') + tail);
  box.SetSelStart(5);
  box.SetSelLength(2);
  box.SetSelText(box.TextView().sliced(200000));
  EXPECT_EQ(box.TextLength(), 200000 - 2 + 2 * tail.size());
  EXPECT_EQ(box.Text().mid(5, tail.size()), tail);
  EXPECT_EQ(box.Text().right(tail.size()), tail);
}

// The typing colour asked of a real text control, which keeps where the
// next "<" or ">" is from key to key, against the plain decision over the
// text after the caret.
#include <gtest/gtest.h>

#include <random>

#include "colouring/syntax_palette.h"
#include "colouring/typing_state.h"
#include "controls/rich_text_box.h"
#include "syntax/syntax.h"

TEST(UpdateTypingColorInTheControl, SameAsTheDecisionOverTheTextAfterTheCaret) {
  RichTextBox box;
  std::mt19937 rng(5);
  const QString alphabet = QStringLiteral("<>ab =\"\n");
  auto randomText = [&](int length) {
    QString text;
    for (int i = 0; i < length; ++i) text += alphabet[qsizetype(rng() % quint32(alphabet.size()))];
    return text;
  };
  box.SetText(randomText(300));
  for (int round = 0; round < 3000; ++round) {
    switch (rng() % 6) {
      case 0:
        box.SetSelStart(qsizetype(rng() % quint32(box.TextLength() + 1)));
        break;
      case 1:
        box.SetSelStart(qsizetype(rng() % quint32(box.TextLength() + 1)));
        box.SetSelLength(qsizetype(rng() % 20));
        box.SetSelText(randomText(int(rng() % 3)));
        break;
      case 2:
        box.Undo();
        break;
      default:  // typing at the caret
        box.SetSelText(randomText(1));
        break;
    }
    const qsizetype caret = box.SelStart();
    Palette().TextColor = 1;
    UpdateTypingColor(&box);
    const Colour expected =
        UpdatedTextColor(box.Text().mid(caret), caret, [&] { return box.SelColor(); }, Colour(1));
    ASSERT_EQ(Palette().TextColor, expected) << round << " caret " << caret;
  }
  Palette().ResetPalette();
}

// Colouring while typing: typed sequences through a small text-and-colour
// buffer that does what the text control does with the decisions, the typing
// state left behind, the inside-markup test and FindDistance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colouring/find_distance.h"
#include "colouring/run_paint.h"
#include "colouring/typing_state.h"

namespace {

// Marks characters that got no colour of their own. Letters shows them as '.', which holds only
// while no palette colour equals this value.
constexpr Colour kDefault = 0xABCDEF;  // the control's colour before any is set

// A document with one caret, typed into at the caret the way the key handling
// does it: UpdateTypingColor, then ColorTypedChar, then the insertion.
struct Buffer {
  // text and colours stay the same length, one colour per character, and every insert and erase in
  // Type keeps them in step.
  QString text;
  std::vector<Colour> colours;
  qsizetype caret = 0;
  SyntaxPalette palette;
  // The flags are carried from key to key and updated by ColorTypedChar.
  TypingState state;

  // For each key, the typing colour is first refreshed from the text after the caret and the
  // colour before it. ColorTypedChar then sees that updated palette and the character before the
  // caret.
  void Type(const QString& keys) {
    for (const QChar key : keys) {
      const std::optional<Colour> atCaret =
          caret > 0 ? std::optional<Colour>(colours[static_cast<size_t>(caret - 1)]) : std::nullopt;
      palette.TextColor = UpdatedTextColor(QStringView(text).sliced(caret), caret, [&] { return atCaret; },
                                           palette.TextColor);

      const std::optional<char16_t> before =
          caret > 0 ? std::optional<char16_t>(text[caret - 1].unicode()) : std::nullopt;
      const TypedChar decision = ColorTypedChar(state, key.unicode(), before, palette);
      // An expansion swallows the key (result 0) and replaces the '<' before the caret with the
      // opener. After "<", typing '!' gives "<!--" and moves the caret from 1 to 4, while '%'
      // gives "<%" and moves it by 1.
      if (decision.expansion != Expansion::None) {
        ASSERT_EQ(decision.result, 0);
        ASSERT_TRUE(decision.colour.has_value());
        const QString opener =
            decision.expansion == Expansion::Comment ? QStringLiteral("<!--") : QStringLiteral("<%");
        text.replace(caret - 1, 1, opener);
        // The '<''s single colour is replaced by one entry per opener character, all in the
        // decision's colour.
        colours.erase(colours.begin() + (caret - 1));
        colours.insert(colours.begin() + (caret - 1), static_cast<size_t>(opener.size()),
                       *decision.colour);
        caret += opener.size() - 1;
        continue;
      }
      ASSERT_EQ(decision.result, key.unicode());
      // With no colour in the decision, the character takes its left neighbour's colour, or
      // kDefault at offset 0.
      const Colour colour = decision.colour.value_or(
          caret > 0 ? colours[static_cast<size_t>(caret - 1)] : kDefault);
      text.insert(caret, key);
      colours.insert(colours.begin() + caret, colour);
      ++caret;
    }
  }

  // LetterFor compares with a default palette, so a typing colour switched to another palette
  // colour shows as that colour's letter.
  std::string Letters() const {
    std::string out;
    for (const Colour c : colours) out += c == kDefault ? '.' : LetterFor(c);
    return out;
  }
};

struct TypedCase {
  const char* name;
  QString keys;
  QString text;         // the document afterwards
  std::string letters;  // its colours
  TypingState state;    // the flags afterwards
};

// The arguments follow the flag names, so Flags(0, 1, 0, 0, 0) is the value state alone.
TypingState Flags(bool inTag, bool inValue, bool inQuotes, bool inComment, bool inScript) {
  return {inTag, inValue, inQuotes, inComment, inScript};
}

TEST(ColorTypedChar, TypedSequences) {
  // In the row about the value state lasting into the next tag, the value begun by "b=c" survives
  // the '>'. The x and the next '<' are red, the 'i' is purple, and the blank ends the value. In
  // the script row, the block ends at its first '>', so the final '>' is red.
  const std::vector<TypedCase> cases{
      {"a tag in plain text", "<b>x", "<b>x", "RRRY", Flags(0, 0, 0, 0, 0)},
      {"quoted value", "<font color=\"red\">Hi", "<font color=\"red\">Hi",
       "RRRRRRRRRRRRPPPPPRYY", Flags(0, 0, 0, 0, 0)},
      {"unquoted value: the value state outlives the >", "<font color=red>Hi",
       "<font color=red>Hi", "RRRRRRRRRRRRPPPRRR", Flags(0, 1, 0, 0, 0)},
      {"the value state lasts into the next tag up to a blank", "<a b=c>x<i d>y", "<a b=c>x<i d>y",
       "RRRRRPRRRPRRRY", Flags(0, 0, 0, 0, 0)},
      {"a blank inside quotes stays in the value", "<a b=\"c d\" e>", "<a b=\"c d\" e>",
       "RRRRRPPPPPRRR", Flags(0, 0, 0, 0, 0)},
      {"< inside a value is red, and so is >", "<a b=c<d>", "<a b=c<d>", "RRRRRPRPR",
       Flags(0, 1, 0, 0, 0)},
      {"< then ! opens a comment", "<!", "<!--", "GGGG", Flags(0, 0, 0, 1, 0)},
      {"a comment up to its >", "<!x>y", "<!--x>y", "GGGGGGY", Flags(0, 0, 0, 0, 0)},
      {"a < inside a comment is red, its > green", "<!a<b>c", "<!--a<b>c", "GGGGGRRGY",
       Flags(0, 0, 0, 0, 0)},
      {"< then % opens a script block", "<%", "<%", "MM", Flags(0, 0, 0, 0, 1)},
      {"a script block ends at any >", "<%if a>b%>", "<%if a>b%>", "MMMMMMMYYR",
       Flags(0, 0, 0, 0, 0)},
      {"! with no < before it", "a!", "a!", "YY", Flags(0, 0, 0, 0, 0)},
      {"! at offset 0", "!", "!", "Y", Flags(0, 0, 0, 0, 0)},
      {"% at offset 0", "%", "%", "Y", Flags(0, 0, 0, 0, 0)},
      {"> first in the document", ">x", ">x", "RY", Flags(0, 0, 0, 0, 0)},
      {"= outside a tag is plain", "a=\"b\"", "a=\"b\"", "YYYYY", Flags(0, 0, 0, 0, 0)},
      {"the expansions leave the quote state", "<a b=\"c<!", "<a b=\"c<!--",
       "RRRRRPPGGGG", Flags(0, 0, 1, 1, 0)},
      {"! after the expansion's < is plain", "<!!", "<!--!", "GGGGG", Flags(0, 0, 0, 1, 0)},
      {"% after a comment opener switches to a script", "<!<%", "<!--<%", "GGGGMM",
       Flags(0, 0, 0, 0, 1)},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer buffer;
    buffer.Type(c.keys);
    EXPECT_EQ(buffer.text, c.text);
    EXPECT_EQ(buffer.Letters(), c.letters);
    EXPECT_EQ(buffer.state, c.state);
    // Each key leaves the caret after what it inserted, so typing only at the end keeps the caret
    // at the end of the text.
    EXPECT_EQ(buffer.caret, buffer.text.size());
  }
}

TEST(ColorTypedChar, TypingInsideAnExistingTagTakesTheColourAtTheCaret) {
  // The caret sits between "<b" and ">" of a tag coloured by a whole-document
  // pass; the flags are all clear, so the colour comes from UpdateTypingColor.
  Buffer buffer;
  buffer.text = "<b>";
  buffer.colours = {255, 255, 255};
  buffer.caret = 2;
  // With "b>" after the caret, the caret is inside markup, so the typed 'i' takes the colour of
  // the character before it.
  buffer.Type("i");
  EXPECT_EQ(buffer.text, "<bi>");
  EXPECT_EQ(buffer.Letters(), "RRRR");
  // Back outside markup: the caret at the end.
  buffer.caret = buffer.text.size();
  buffer.Type("x");
  EXPECT_EQ(buffer.Letters(), "RRRRY");
}

TEST(ColorTypedChar, BothCommentAndScriptSetLeavesTheColourOfTheGtAlone) {
  // Not reachable by typing, as each expansion clears the other flag; the rule
  // still holds for a state set by hand.
  const SyntaxPalette palette;
  TypingState state = Flags(0, 0, 0, 1, 1);
  const TypedChar decision = ColorTypedChar(state, u'>', u'a', palette);
  EXPECT_FALSE(decision.colour.has_value());
  EXPECT_EQ(decision.result, u'>');
  // The '>' clears both flags together.
  EXPECT_EQ(state, Flags(0, 0, 0, 0, 0));
}

struct InsideCase {
  const char* name;
  QString after;
  bool inside;
};

// The first angle bracket after the caret decides: a '>' first means inside, a '<' first means
// outside. A single kind of bracket alone counts as inside, and no bracket as outside. CR, LF and
// NUL are ordinary characters here.
TEST(CaretInsideMarkup, FirstAngleBracketDecides) {
  const std::vector<InsideCase> cases{
      {"nothing after the caret", "", false},
      {"plain text only", "plain text", false},
      {"a > first", "b>", true},
      {"a > before a <", "b>x<i>", true},
      {"a < before a >", "x<i>", false},
      {"a closing tag ahead", "</b>", false},
      {"only a < ahead", "<b", true},
      {"only <s ahead", "<<<", true},
      {"only a > far ahead", QString(5000, 'x') + ">", true},
      {"CR LF and NUL are plain", QStringLiteral("\r\n") + QChar(0) + ">", true},
  };
  for (const InsideCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CaretInsideMarkup(c.after), c.inside);
  }
}

struct TextColorCase {
  const char* name;
  QString text;
  qsizetype caret;
  std::optional<Colour> atCaret;
  Colour expected;
};

TEST(UpdatedTextColor, ColourForPlainTyping) {
  const Colour previous = 0x123456;
  // The colour at the caret is taken only inside markup and past offset 0. At offset 0, outside
  // markup, or at or past the end, the result is 65535. Inside markup with no single colour at the
  // caret, the previous colour stands.
  const std::vector<TextColorCase> cases{
      {"between <b and >: the colour at the caret", "<b>", 2, 255, 255},
      {"between </b> and <i>: yellow", "</b><i>", 4, 255, 65535},
      {"at offset 0: yellow, even inside markup", "b>", 0, 255, 65535},
      {"only <b after the caret counts as inside", "x<b", 1, 8388736, 8388736},
      {"inside with no single colour: unchanged", "<b>", 2, std::nullopt, previous},
      {"at the end of the text: yellow", "<b>", 3, 255, 65535},
      {"caret past the end: yellow", "<b>", 9, 255, 65535},
  };
  for (const TextColorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // sliced needs a position within the text, so the view is clamped, while the unclamped caret
    // of 9 is still passed on.
    const QStringView after = QStringView(c.text).sliced(std::min<qsizetype>(c.caret, c.text.size()));
    EXPECT_EQ(UpdatedTextColor(after, c.caret, [&] { return c.atCaret; }, previous), c.expected);
  }
}

// start is 1-based, and a compare of 1 makes the search ignore case.
struct DistanceCase {
  const char* name;
  QString text;
  QString find;
  qsizetype start;
  int compare;
  qint32 expected;
};

// The distance counts from the last character of the match to the end, inclusive. "<" at 1-based 4
// of "abc<def" gives 7 - 4 + 1 = 4, and "%>" ending at 4 of "xx%>yy" gives 6 - 4 + 1 = 3. An empty
// find ends just before start, so start 2 in "abc" gives 3.
TEST(FindDistance, CountsFromTheMatchToTheEnd) {
  const std::vector<DistanceCase> cases{
      {"one character: match to end inclusive", "abc<def", "<", 1, 0, 4},
      {"search starting on the match", "abc<def", "<", 4, 0, 4},
      {"search starting after the match", "abc<def", "<", 5, 0, 0},
      {"first of several from start", "a<b<c", "<", 3, 0, 2},
      {"match is the last character", "abc<", "<", 1, 0, 1},
      {"two characters", "xx%>yy", "%>", 1, 0, 3},
      {"not found", "abc", "<", 1, 0, 0},
      {"empty text", "", "<", 1, 0, 0},
      {"case-sensitive", "ABC", "b", 1, 0, 0},
      {"case-insensitive", "ABC", "b", 1, 1, 2},
      {"CR LF counts two", "\r\n<", "<", 1, 0, 1},
      {"start beyond the text", "abc", "c", 9, 0, 0},
      {"start 0 finds nothing", "<b>", "<", 0, 0, 0},
      {"empty find at start", "abc", "", 2, 0, 3},
      {"empty find just past the end", "abc", "", 4, 0, 1},
      {"empty find beyond the end", "abc", "", 5, 0, 0},
  };
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindDistance(c.text, c.find, c.start, c.compare), c.expected);
  }
}

TEST(FindDistance, SameRuleAsCaretInsideMarkup) {
  // UpdateTypingColor's test written with FindDistance and the positions of
  // the first "<" and ">" agrees with CaretInsideMarkup on every short text.
  const QString alphabet = QStringLiteral("<>a");
  // This covers all 1,093 texts of up to six characters drawn from '<', '>' and 'a'.
  for (int length = 0; length <= 6; ++length) {
    int combos = 1;
    for (int i = 0; i < length; ++i) combos *= 3;
    for (int n = 0; n < combos; ++n) {
      QString after;
      for (int i = 0, k = n; i < length; ++i, k /= 3) after += alphabet[k % 3];
      // The leading x puts the caret at offset 1, so the searches start at 1-based 2, the first
      // character after it.
      const QString text = "x" + after;  // caret at offset 1
      // These are 1-based positions, and 0 when absent, because indexOf returns -1.
      const qsizetype gt = text.indexOf('>', 1) + 1;
      const qsizetype lt = text.indexOf('<', 1) + 1;
      const qint32 dLt = FindDistance(text, QStringLiteral("<"), 2);
      const qint32 dGt = FindDistance(text, QStringLiteral(">"), 2);
      // The right side is true when the first '<' comes after the first '>'. It is also true when
      // there is a '<' and no '>' (gt is 0), or a '>' and no '<' (dLt is 0 and dGt is not). A
      // later match leaves a smaller distance, which is why dLt < dGt means the '<' comes later.
      EXPECT_EQ(CaretInsideMarkup(after), lt > gt || dLt < dGt) << after.toStdString();
    }
  }
}

}  // namespace

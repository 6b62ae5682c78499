#pragma once
// The colouring while typing, as decisions: the text control asks, applies
// what it is told, and inserts the character.
#include <QStringView>
#include <optional>

#include "controls/colour.h"
#include "colouring/syntax_palette.h"

// Shared by all document windows for the whole run; all false at start.
struct TypingState {
  bool InTag = false;
  bool InValue = false;
  bool InQuotes = false;
  bool InComment = false;
  bool InScript = false;
  friend bool operator==(const TypingState&, const TypingState&) = default;
};

TypingState& Typing();  // the one state of the running program

enum class Expansion { None, Comment, Script };

struct TypedChar {
  // The colour to set before the character goes in (nullopt: none is set, the
  // character takes the colour of the one before it).
  std::optional<Colour> colour;
  // Comment: replace the "<" just before the caret with "<!--" in the comment
  // colour; Script: with "<%" in the script colour. The caret ends after it.
  Expansion expansion = Expansion::None;
  // The character to insert; 0 when the key was turned into an expansion.
  char16_t result = 0;
};

// ColorTypedChar as a decision. `before` is the character just before the
// caret, or nullopt at offset 0. Updates `state`.
TypedChar ColorTypedChar(TypingState& state, char16_t code, std::optional<char16_t> before,
                         const SyntaxPalette& palette);

// UpdateTypingColor's test: given the text from the caret to the end of the
// document, is the caret inside markup? Looks no further than it must.
bool CaretInsideMarkup(QStringView textAfterCaret);

// UpdateTypingColor as a decision: the TextColor after a key, given the text
// from the caret to the end, the caret offset, a way to ask the colour the
// control reports at the caret (nullopt when it yields no single colour; it is
// asked only inside markup) and the TextColor so far. Yellow at offset 0 and
// outside markup; inside markup the colour at the caret, or the TextColor so
// far when there is no single one.
template <typename ColourAtCaret>
Colour UpdatedTextColor(QStringView textAfterCaret, qsizetype caret, ColourAtCaret colourAtCaret,
                        Colour textColor);

// The same, told whether the caret is inside markup (asked only when the
// caret is past offset 0) instead of the text after it.
template <typename InsideMarkup, typename ColourAtCaret>
Colour UpdatedTextColorAt(qsizetype caret, InsideMarkup insideMarkup, ColourAtCaret colourAtCaret,
                          Colour textColor) {
  if (caret <= 0 || !insideMarkup()) return kYellow;
  const std::optional<Colour> colour = colourAtCaret();
  return colour.value_or(textColor);
}

template <typename ColourAtCaret>
Colour UpdatedTextColor(QStringView textAfterCaret, qsizetype caret, ColourAtCaret colourAtCaret,
                        Colour textColor) {
  return UpdatedTextColorAt(
      caret, [textAfterCaret] { return CaretInsideMarkup(textAfterCaret); }, colourAtCaret, textColor);
}

#include "colouring/typing_state.h"

#include <algorithm>

TypingState& Typing() {
  static TypingState state;
  return state;
}

TypedChar ColorTypedChar(TypingState& state, char16_t code, std::optional<char16_t> before,
                         const SyntaxPalette& palette) {
  // The steps run in order and a later colour replaces an earlier one.
  TypedChar out;
  out.result = code;

  if (!state.InTag && !state.InValue && !state.InComment && !state.InScript)
    out.colour = palette.TextColor;
  if (state.InTag && (state.InValue || state.InQuotes)) out.colour = palette.ValueColor;

  if (code == u'<') {
    out.colour = palette.TagColor;
    state.InTag = true;
  }
  if (code == u'=' && state.InTag) state.InValue = true;
  if (code == u'"') {
    if (state.InQuotes && state.InValue) {
      state.InQuotes = false;  // closing quote
      state.InValue = false;
    } else if (!state.InQuotes && state.InValue) {
      state.InQuotes = true;  // opening quote
    }
  }
  if (code == u' ' && !state.InQuotes && state.InTag) {
    out.colour = palette.TagColor;
    state.InValue = false;
  }

  // "<" then "!" or "%": the "<" before the caret becomes the opener of a
  // comment or a server-script block, and the key itself goes nowhere.
  const bool afterLt = before && *before == u'<';
  if (code == u'!' && afterLt) {
    out.colour = palette.CommentColor;
    out.expansion = Expansion::Comment;
    state.InTag = state.InValue = state.InScript = false;
    state.InComment = true;
    out.result = 0;
  }
  if (code == u'%' && afterLt) {
    out.colour = palette.ScriptColor;
    out.expansion = Expansion::Script;
    state.InTag = state.InValue = state.InComment = false;
    state.InScript = true;
    out.result = 0;
  }

  if (code == u'>') {
    if (state.InScript && !state.InComment)
      out.colour = palette.ScriptColor;
    else if (state.InComment && !state.InScript)
      out.colour = palette.CommentColor;
    else if (!state.InComment && !state.InScript)
      out.colour = palette.TagColor;
    // In a comment and a script block at once: the colour stays as it is.
    state.InTag = state.InComment = state.InScript = false;
  }
  return out;
}

bool CaretInsideMarkup(QStringView textAfterCaret) {
  // Inside when exactly one of "<" and ">" follows, or both do and the first
  // ">" comes before the first "<". Either way nothing past the first ">" is
  // needed: if a "<" comes first, only whether a ">" follows it matters.
  const qsizetype gt = textAfterCaret.indexOf(u'>');
  if (gt >= 0) return !textAfterCaret.first(gt).contains(u'<');
  return textAfterCaret.contains(u'<');
}

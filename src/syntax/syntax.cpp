#include "syntax/syntax.h"

#include "colouring/colour_range.h"
#include "colouring/syntax_palette.h"
#include "colouring/typing_state.h"
#include "controls/rich_text_box.h"

void ColorRange(RichTextBox* box, qsizetype start, qsizetype end, bool skipScript) {
  if (!box) return;
  // One list of runs serves every call, so recolouring a big page again and
  // again does not ask the system for fresh memory each time.
  static ColourRuns runs;
  box->SetHideSelection(true);
  ColorRangeInto(box->TextView(), start, end, skipScript, Palette(), runs);
  box->ApplyColours(runs);
  box->SetHideSelection(false);
  box->SetFocus();
}

void ColorDocument(RichTextBox* box) {
  if (!box) return;
  ColorRange(box, 1, -1, false);
  box->SetSelStart(0);
}

void UpdateTypingColor(RichTextBox* box) {
  if (!box) return;
  const qsizetype caret = box->SelStart();
  SyntaxPalette& palette = Palette();
  palette.TextColor =
      UpdatedTextColor(box->TextAfter(caret), caret, [box] { return box->SelColor(); }, palette.TextColor);
}

char16_t ColorTypedChar(RichTextBox* box, char16_t code) {
  if (!box) return code;
  const qsizetype caret = box->SelStart();
  std::optional<char16_t> before;
  if (const auto c = box->CharBefore(caret)) before = c->unicode();
  const TypedChar decision = ColorTypedChar(Typing(), code, before, Palette());
  if (decision.expansion != Expansion::None) {
    RichTextBox::EditStep step(*box);
    const bool comment = decision.expansion == Expansion::Comment;
    box->SetSelStart(caret - 1);
    box->SetSelLength(1);
    box->SetSelColor(comment ? Palette().CommentColor : Palette().ScriptColor);
    box->SetSelText(comment ? u"<!--" : u"<%");
    return decision.result;
  }
  if (decision.colour) box->SetSelColor(*decision.colour);
  return decision.result;
}

void InsertColored(RichTextBox* box, QStringView text, bool skipScript) {
  if (!box) return;
  RichTextBox::EditStep step(*box);
  const qsizetype start = box->SelStart();
  if (box->SelLength() > 0) box->SetSelText(u"");
  box->SetSelText(text);
  ColorRange(box, start, start + text.size(), skipScript);
}

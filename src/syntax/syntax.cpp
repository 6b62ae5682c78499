#include "syntax/syntax.h"

#include <algorithm>

#include "colouring/colour_range.h"
#include "colouring/syntax_palette.h"
#include "colouring/typing_state.h"
#include "controls/rich_text_box.h"

void ColorRange(RichTextBox* box, qsizetype start, qsizetype end, bool skipScript) {
  if (!box) return;
  // One list of runs serves every call, so recolouring a big page again and
  // again does not ask the system for fresh memory each time; the runs go
  // into the control in batches as the scan finds them.
  static ColourRuns runs;
  box->SetHideSelection(true);
  // The scan reads nothing before its start, so it gets the text from there
  // on (which costs nothing at the caret) and its runs are moved back.
  const qsizetype first = start <= 1 ? 0 : std::min(start - 1, box->TextLength());
  const qsizetype from = start <= 0 ? start : start - first;
  const qsizetype to = end == -1 ? -1 : std::max<qsizetype>(0, end - first);
  auto apply = [box, first](ColourRuns& batch) {
    if (first > 0) {
      for (ColourRun& r : batch) r.start += first;
    }
    box->ApplyColours(batch);
  };
  ColorRangeInto(box->TextAfter(first), from, to, skipScript, Palette(), runs, apply);
  apply(runs);
  box->SetHideSelection(false);
  box->SetFocus();
}

void ColorDocument(RichTextBox* box) {
  if (!box) return;
  ColorRange(box, 1, -1, false);
  box->SetSelStart(0);
}

namespace {

// CaretInsideMarkup asked of the control, which keeps its answers from key
// to key: the first "<" or ">" from the caret on is a ">", or is a "<" with
// no ">" anywhere after it.
bool InsideMarkup(RichTextBox* box, qsizetype caret) {
  const qsizetype bracket = box->FindEither(caret, u'<', u'>');
  if (bracket < 0) return false;
  if (box->CharBefore(bracket + 1) == QChar(u'>')) return true;
  return box->FindEither(bracket + 1, u'>', u'>') < 0;
}

}  // namespace

void UpdateTypingColor(RichTextBox* box) {
  if (!box) return;
  const qsizetype caret = box->SelStart();
  SyntaxPalette& palette = Palette();
  palette.TextColor = UpdatedTextColorAt(
      caret, [box, caret] { return InsideMarkup(box, caret); }, [box] { return box->SelColor(); },
      palette.TextColor);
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

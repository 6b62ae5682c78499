#include "editor/edit_commands.h"

#include "services/application_title.h"
#include "services/document_host.h"
#include "services/questions.h"
#include "syntax/syntax.h"
#include "controls/clipboard.h"
#include "controls/rich_text_box.h"

void SelectAllCommand() {
  RichTextBox* box = ActiveDocument();
  if (!box) return;
  box->SetSelStart(0);
  box->SetSelLength(box->TextLength());
  box->SetFocus();
}

// Cut and copy with nothing to take leave the clipboard alone: what another
// program put there is not thrown away.
void CutCommand() {
  RichTextBox* box = ActiveDocument();
  if (!box || box->SelLength() == 0) return;
  ClearClipboard();
  SetClipboardText(box->TakeSelText());
}

void CopyCommand() {
  RichTextBox* box = ActiveDocument();
  if (!box || box->SelLength() == 0) return;
  ClearClipboard();
  SetClipboardText(box->SelText());
}

// With no text on the clipboard there is nothing to paste, and the selection stays.
void PasteCommand() {
  RichTextBox* box = ActiveDocument();
  const QString text = ClipboardText();
  if (!box || text.isEmpty()) return;
  box->SetSelText(text);
  ColorDocument(ActiveDocument());
}

void ClearClipboardCommand() { ClearClipboard(); }

// Cancel changes nothing.
void InsertToClipboardCommand() {
  const auto answer = Ask().Input({QStringLiteral("Please Type The Text You Wish To Add To The ClipBoard"),
                                   QString::fromUtf16(ApplicationTitle),
                                   {}});
  if (!answer) return;
  ClearClipboard();
  SetClipboardText(*answer);
}

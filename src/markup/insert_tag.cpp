#include "markup/insert_tag.h"

#include "syntax/syntax.h"
#include "controls/rich_text_box.h"
#include "services/document_host.h"

// Writes the text over the active document's selection, then recolours that document as a whole.
void InsertTag(QStringView text) {
  if (RichTextBox* box = ActiveDocument()) box->SetSelText(text);
  ColorDocument(ActiveDocument());
}

#include "markup/insert_tag.h"

#include "app/public_declarations.h"
#include "colouring/syntax.h"
#include "controls/rich_text_box.h"

void InsertTag(QStringView text) {
  if (RichTextBox* box = ActiveDocument()) box->SetSelText(text);
  ColorDocument(ActiveDocument());
}

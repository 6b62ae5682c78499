#pragma once
// The Edit menu's selection and clipboard commands on the active document.
class RichTextBox;

void SelectAllCommand();
void CutCommand();
void CopyCommand();
void PasteCommand();
void ClearClipboardCommand();
void InsertToClipboardCommand();

// The same on a given text box (the designer's source box uses them too). Cut
// and copy with nothing selected, and paste with no text on the clipboard, do
// nothing and return false.
void SelectAllIn(RichTextBox* box);
bool CutFrom(RichTextBox* box);
bool CopyFrom(RichTextBox* box);
bool PasteInto(RichTextBox* box);

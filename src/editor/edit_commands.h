#pragma once
// The Edit menu's selection and clipboard commands on the active document.
void SelectAllCommand();
void CutCommand();
void CopyCommand();
void PasteCommand();
void ClearClipboardCommand();
void InsertToClipboardCommand();

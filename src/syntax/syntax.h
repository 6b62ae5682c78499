#pragma once
// The colouring applied to a text control: the engine computes, the control
// takes the result in one batch. Every call does nothing without a control.
#include <QStringView>

class RichTextBox;

// Colours the whole text, then puts the caret at offset 0.
void ColorDocument(RichTextBox* box);
// ColorRange over the control's text (1-based start, 0 standing for 1; end -1
// standing for the length). The selection is left as it was.
void ColorRange(RichTextBox* box, qsizetype start, qsizetype end, bool skipScript);
// Sets TextColor from the text after the caret.
void UpdateTypingColor(RichTextBox* box);
// For a character about to be typed: sets its colour, keeps the typing state,
// expands "<!" and "<%". Returns the character to insert, 0 for none.
char16_t ColorTypedChar(RichTextBox* box, char16_t code);
// Inserts `text` at the caret (replacing the selection) and colours just it.
void InsertColored(RichTextBox* box, QStringView text, bool skipScript);

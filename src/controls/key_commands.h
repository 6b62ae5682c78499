#pragma once
// The editing keys of the text control as a table: which key with which
// modifiers runs which command. Keys that type a character are not here.
#include <Qt>

enum class EditCommand {
  None,
  CharLeft, CharRight, WordLeft, WordRight,
  LineUp, LineDown, PageUp, PageDown,
  LineStart, LineEnd, DocumentStart, DocumentEnd,
  DeleteForward, DeleteWordForward, Backspace, BackspaceWord,
  Undo, Redo, SelectAll, Copy, Cut, Paste,
};

struct KeyCommand {
  EditCommand command = EditCommand::None;
  bool extend = false;  // Shift held: moving extends the selection
};

// The command of a key; Shift extends the movement commands.
KeyCommand CommandForKey(int key, Qt::KeyboardModifiers modifiers);

/*
 * Maps a key and its Ctrl and Shift state to an editing command by scanning kBindings in order.
 * Because of that order, a key's Ctrl row must come before its Any row, which would otherwise take
 * the key first. Other modifiers are never looked at, so Alt+Left is still CharLeft. A key not in
 * the table gives None with extend false.
 */
#include "controls/key_commands.h"

#include <array>

namespace {

// Ctrl: Ctrl held, with or without Shift. Shift: Shift without Ctrl.
enum class Mods { Ctrl, Shift, CtrlShift, Any };

struct Binding {
  int key;
  Mods mods;
  EditCommand command;
};

// First match wins.
constexpr std::array kBindings{
    Binding{Qt::Key_Left, Mods::Ctrl, EditCommand::WordLeft},
    Binding{Qt::Key_Left, Mods::Any, EditCommand::CharLeft},
    Binding{Qt::Key_Right, Mods::Ctrl, EditCommand::WordRight},
    Binding{Qt::Key_Right, Mods::Any, EditCommand::CharRight},
    Binding{Qt::Key_Up, Mods::Any, EditCommand::LineUp},
    Binding{Qt::Key_Down, Mods::Any, EditCommand::LineDown},
    Binding{Qt::Key_PageUp, Mods::Any, EditCommand::PageUp},
    Binding{Qt::Key_PageDown, Mods::Any, EditCommand::PageDown},
    Binding{Qt::Key_Home, Mods::Ctrl, EditCommand::DocumentStart},
    Binding{Qt::Key_Home, Mods::Any, EditCommand::LineStart},
    Binding{Qt::Key_End, Mods::Ctrl, EditCommand::DocumentEnd},
    Binding{Qt::Key_End, Mods::Any, EditCommand::LineEnd},
    Binding{Qt::Key_Delete, Mods::Shift, EditCommand::Cut},
    Binding{Qt::Key_Delete, Mods::Ctrl, EditCommand::DeleteWordForward},
    Binding{Qt::Key_Delete, Mods::Any, EditCommand::DeleteForward},
    Binding{Qt::Key_Backspace, Mods::Ctrl, EditCommand::BackspaceWord},
    Binding{Qt::Key_Backspace, Mods::Any, EditCommand::Backspace},
    Binding{Qt::Key_Insert, Mods::Ctrl, EditCommand::Copy},
    Binding{Qt::Key_Insert, Mods::Shift, EditCommand::Paste},
    Binding{Qt::Key_Z, Mods::CtrlShift, EditCommand::Redo},
    Binding{Qt::Key_Z, Mods::Ctrl, EditCommand::Undo},
    Binding{Qt::Key_Y, Mods::Ctrl, EditCommand::Redo},
    Binding{Qt::Key_A, Mods::Ctrl, EditCommand::SelectAll},
    Binding{Qt::Key_C, Mods::Ctrl, EditCommand::Copy},
    Binding{Qt::Key_X, Mods::Ctrl, EditCommand::Cut},
    Binding{Qt::Key_V, Mods::Ctrl, EditCommand::Paste},
};

// Ctrl ignores Shift, so Ctrl+Shift+Left reaches the WordLeft row. Shift+Delete takes the Shift
// row (Cut), while Ctrl+Shift+Delete fails it and reaches DeleteWordForward.
bool Matches(Mods want, bool ctrl, bool shift) {
  switch (want) {
    case Mods::Ctrl: return ctrl;
    case Mods::Shift: return shift && !ctrl;
    case Mods::CtrlShift: return ctrl && shift;
    case Mods::Any: return true;
  }
  // Reached only for a value outside the four enumerators.
  return false;
}

// Shift on a movement extends the selection (Ctrl+Shift+Left selects a word).
bool IsMovement(EditCommand c) { return c >= EditCommand::CharLeft && c <= EditCommand::DocumentEnd; }

}  // namespace

KeyCommand CommandForKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool shift = modifiers & Qt::ShiftModifier;
  for (const Binding& b : kBindings) {
    if (b.key != key) continue;
    // Ctrl+Shift+Z meets the CtrlShift row before the Ctrl one and so gives Redo. Extend is set
    // only for CharLeft through DocumentEnd in enum order, so a new enumerator placed in that
    // stretch becomes a movement.
    if (Matches(b.mods, ctrl, shift)) return {b.command, IsMovement(b.command) && shift};
  }
  return {};
}

#pragma once
// What a RichTextBox holds per character of its text, counting the text, the
// colours, the line index and the first undo step: the figure its storage is
// built to stay within, and the one a load checks against the memory the
// machine has before it fills a control.
#include <QtGlobal>

inline constexpr qint64 kTextBoxBytesPerCharacter = 4;

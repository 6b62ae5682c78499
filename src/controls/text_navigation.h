#pragma once
// Moving through a text by characters and words. A CR LF pair and a
// surrogate pair are each one step; a word is a run of letters, digits,
// underscores and the marks that combine with them.
#include <QChar>
#include <QtGlobal>
#include <utility>

class TextBuffer;

bool IsWordCharacter(QChar c);
// The position one step after / before `pos`.
qsizetype NextPosition(const TextBuffer& text, qsizetype pos);
qsizetype PreviousPosition(const TextBuffer& text, qsizetype pos);
// The next word boundary in `direction` (+1 forward, -1 back), as Ctrl+Right
// and Ctrl+Left move: forward past the word and the blanks after it, back to
// the start of the word before.
qsizetype WordBoundary(const TextBuffer& text, qsizetype pos, int direction);
// The word around `pos`, as [from, to); empty when `pos` touches no word.
std::pair<qsizetype, qsizetype> WordAt(const TextBuffer& text, qsizetype pos);

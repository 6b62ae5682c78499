#pragma once
#include <QStringView>

// Puts `text` in place of the active document's selection (or at its caret),
// then recolours the whole document, which leaves the caret at the start.
// Does nothing without an active document window.
void InsertTag(QStringView text);

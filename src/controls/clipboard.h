#pragma once
// The system clipboard, plain text only.
#include <QString>
#include <QStringView>

// The clipboard's text with its line breaks as CR LF; empty when it holds none.
QString ClipboardText();
bool ClipboardHasText();
void SetClipboardText(QStringView text);
// The same, handing the string itself over when it has no CR LF to change.
void SetClipboardText(QString&& text);
void ClearClipboard();

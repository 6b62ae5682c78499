#pragma once
#include <QString>
#include <QStringView>

// Every CR LF, lone CR and lone LF becomes one CR LF.
QString NormalizeLineBreaks(QStringView text);
// The same, giving back the string itself when it has nothing to change.
QString NormalizeLineBreaks(QString&& text);
// True when NormalizeLineBreaks would change nothing.
bool HasOnlyCrLf(QStringView text);
// CR LF becomes LF: the form other programs here expect on the clipboard.
QString ToUnixLineBreaks(QStringView text);
// The same, giving back the string itself when it has no CR LF.
QString ToUnixLineBreaks(QString&& text);

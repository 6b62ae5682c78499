#pragma once
#include <QString>
#include <QStringView>

// Every CR LF, lone CR and lone LF becomes one CR LF.
QString NormalizeLineBreaks(QStringView text);
// CR LF becomes LF: the form other programs here expect on the clipboard.
QString ToUnixLineBreaks(QStringView text);

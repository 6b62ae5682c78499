#pragma once
// A caption exactly as given: Qt would take "[*]" in a window title for the
// place of its modified mark and drop it; doubled, it shows as typed.
#include <QString>

inline QString PlainWindowTitle(QString caption) {
  caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  return caption;
}

#pragma once
// The program's colours (0x00BBGGRR) as Qt's and back.
#include <QColor>

#include "controls/colour.h"

inline QColor ToQColor(Colour c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
inline Colour FromQColor(const QColor& c) {
  return Colour(c.red()) | (Colour(c.green()) << 8) | (Colour(c.blue()) << 16);
}

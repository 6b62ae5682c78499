#pragma once
// A colour as the program stores it: 24 bits in 0x00BBGGRR order (0x0000FF is
// red). Settings and the palette hold it as the decimal text of that number.
#include <QtGlobal>
#include <vector>

using Colour = quint32;

// A run of characters that takes one colour. Offsets are 0-based and count a
// line break as the two characters CR LF, as the text control does.
struct ColourRun {
  qsizetype start = 0;
  qsizetype length = 0;
  Colour colour = 0;
  friend bool operator==(const ColourRun&, const ColourRun&) = default;
};

using ColourRuns = std::vector<ColourRun>;

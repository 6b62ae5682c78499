#pragma once
// The five program-wide colours that all syntax colouring uses.
#include "controls/colour.h"

inline constexpr Colour kYellow = 0x00FFFF;
inline constexpr Colour kPurple = 0x800080;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kGreen = 0x00FF00;
inline constexpr Colour kMaroon = 0x000080;

struct SyntaxPalette {
  Colour TextColor = kYellow;    // plain text typed outside markup
  Colour ValueColor = kPurple;   // attribute values
  Colour TagColor = kRed;        // whole tags
  Colour CommentColor = kGreen;  // comments
  Colour ScriptColor = kMaroon;  // server-script blocks

  void ResetPalette() { *this = SyntaxPalette{}; }
};

// The one palette of the running program.
SyntaxPalette& Palette();

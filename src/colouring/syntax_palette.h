#pragma once
// The five program-wide colours that all syntax colouring uses.
#include "colouring/colour.h"

struct SyntaxPalette {
  Colour TextColor = 65535;     // yellow: plain text typed outside markup
  Colour ValueColor = 8388736;  // purple: attribute values
  Colour TagColor = 255;        // red: whole tags
  Colour CommentColor = 65280;  // green: comments
  Colour ScriptColor = 128;     // maroon: server-script blocks

  void ResetPalette() { *this = SyntaxPalette{}; }
};

// The one palette of the running program.
SyntaxPalette& Palette();

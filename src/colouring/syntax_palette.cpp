/*
 * The program's single palette, built with its defaults on first use.
 */
#include "colouring/syntax_palette.h"

SyntaxPalette& Palette() {
  static SyntaxPalette palette;
  return palette;
}

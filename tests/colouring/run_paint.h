#pragma once
// Shows colour runs as one letter per character so that expectations read
// like the text they colour: R tag red, P value purple, G comment green,
// M script maroon, Y typing yellow, - no run (the character keeps its colour).
#include <QString>
#include <string>

#include "controls/colour.h"
#include "colouring/syntax_palette.h"

inline char LetterFor(Colour colour) {
  const SyntaxPalette p;
  if (colour == p.TagColor) return 'R';
  if (colour == p.ValueColor) return 'P';
  if (colour == p.CommentColor) return 'G';
  if (colour == p.ScriptColor) return 'M';
  if (colour == p.TextColor) return 'Y';
  return '?';
}

// The letters for a text of `size` characters. A run outside the text, or one
// that overlaps another, shows up as '!' so the comparison fails visibly.
inline std::string Paint(qsizetype size, const ColourRuns& runs) {
  std::string out(static_cast<size_t>(size), '-');
  for (const ColourRun& run : runs) {
    for (qsizetype i = run.start; i < run.start + run.length; ++i) {
      if (i < 0 || i >= size) return "!run outside the text";
      out[static_cast<size_t>(i)] = out[static_cast<size_t>(i)] == '-' ? LetterFor(run.colour) : '!';
    }
  }
  return out;
}

// Empty when the runs are as the engine promises: sorted, disjoint, none
// empty, and no run touching a following one of the same colour.
inline std::string RunsProblem(const ColourRuns& runs) {
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].length <= 0) return "empty run at " + std::to_string(i);
    if (i == 0) continue;
    const ColourRun& a = runs[i - 1];
    const ColourRun& b = runs[i];
    if (a.start + a.length > b.start) return "runs out of order at " + std::to_string(i);
    if (a.start + a.length == b.start && a.colour == b.colour)
      return "touching runs of one colour at " + std::to_string(i);
  }
  return {};
}

// Repeats `unit` `count` times.
inline QString Repeat(const QString& unit, qsizetype count) { return unit.repeated(count); }
inline std::string Repeat(const std::string& unit, size_t count) {
  std::string out;
  out.reserve(unit.size() * count);
  for (size_t i = 0; i < count; ++i) out += unit;
  return out;
}

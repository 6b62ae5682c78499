#pragma once
// The whole-text colouring engine. It reads the text once and computes the
// colours the tag scan and the server-script pass give it; it never touches a
// widget. The text control applies the result in one batch.
#include <QStringView>
#include <functional>

#include "controls/colour.h"
#include "colouring/syntax_palette.h"

struct RangeColouring {
  // The net effect of the passes: sorted, disjoint runs, later passes already
  // laid over earlier ones (a script block's maroon over its tags' red).
  // Characters in no run keep the colour they had. No run is empty, and a run
  // never touches a following run of the same colour (they are one run).
  ColourRuns runs;
};

// ColorRange(start, end, skipScript) over `text`: `start` is the 1-based
// position from which the first "<" is searched (0 stands for 1), `end` the
// position that ends the scan (-1 stands for the length of the text).
RangeColouring ColorRange(QStringView text, qsizetype start, qsizetype end, bool skipScript,
                          const SyntaxPalette& palette);

// The same into `runs` (emptied first), whose room is kept from call to call.
void ColorRangeInto(QStringView text, qsizetype start, qsizetype end, bool skipScript,
                    const SyntaxPalette& palette, ColourRuns& runs);

// Takes a batch of runs; it may change or empty the list.
using RunTaker = std::function<void(ColourRuns&)>;

// The same, handing the runs to `take` in batches as the scan finds them
// (each batch sorted, disjoint, and after the batch before); the last runs
// are left in `runs`. However big the text, its runs never all sit in memory.
void ColorRangeInto(QStringView text, qsizetype start, qsizetype end, bool skipScript,
                    const SyntaxPalette& palette, ColourRuns& runs, const RunTaker& take);

// ColorRange(1, -1, false): the colouring of the whole text.
RangeColouring ColorDocumentRuns(QStringView text, const SyntaxPalette& palette);

// The colouring after `insertedLength` characters went in at the 0-based caret
// offset `caretBefore`: ColorRange(caretBefore, caretBefore + insertedLength,
// skipScript) over the text as it is after the insertion. The offset is used
// as a 1-based position, so the scan starts at the character just before the
// inserted text (at the first character when the caret was at offset 0).
RangeColouring InsertColoredRuns(QStringView text, qsizetype caretBefore, qsizetype insertedLength,
                                 bool skipScript, const SyntaxPalette& palette);

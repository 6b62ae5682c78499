#pragma once
// The colour of every character of a text, one byte each: the byte picks a
// colour from a palette of the colours in use. A text uses a handful of
// colours (the colouring's, and those the user picks), so a byte suffices;
// should more than 255 be in use at once, the column widens to the colours
// themselves, four bytes a character, and stays correct.
#include <array>
#include <vector>

#include "controls/colour.h"
#include "controls/gap_buffer.h"

class ColourColumn {
 public:
  explicit ColourColumn(Colour none);

  qsizetype Size() const { return wide_ ? colours_.Size() : indexes_.Size(); }
  Colour At(qsizetype i) const { return wide_ ? colours_.At(i) : palette_[indexes_.At(i)]; }

  // `count` characters, all without colour.
  void Reset(qsizetype count);
  void Insert(qsizetype pos, qsizetype count, Colour colour);
  void Erase(qsizetype pos, qsizetype count);
  void Fill(qsizetype pos, qsizetype count, Colour colour);
  // Calls f(start, length, colour) for each run of one colour in [pos, pos+count).
  template <typename F>
  void ForRuns(qsizetype pos, qsizetype count, F&& f) const;
  // More colours are in use than a byte can pick from (see above).
  bool IsWide() const { return wide_; }

 private:
  static constexpr int kSlots = 512;  // the lookup table, twice the palette
  using Index = quint8;

  // The palette index of `colour`, taken for it when it has none. False when
  // the palette is full and nothing can be freed: the column widened.
  bool IndexFor(Colour colour, Index& index);
  void Forget();       // frees the palette entries no character uses
  void Widen();
  void RebuildLookup();
  static int Slot(Colour colour) { return int((colour * 2654435761u) >> 23); }

  Colour none_;
  bool wide_ = false;
  GapBuffer<Index> indexes_;
  GapBuffer<Colour> colours_;      // when wide
  std::vector<Colour> palette_;    // index to colour; index 0 is "no colour"
  std::vector<bool> taken_;        // the entries in use
  std::array<qint16, kSlots> lookup_{};  // colour to index + 1, open addressing; 0 empty
  Colour lastColour_;
  Index lastIndex_ = 0;
};

template <typename F>
void ColourColumn::ForRuns(qsizetype pos, qsizetype count, F&& f) const {
  if (count <= 0) return;
  qsizetype start = pos, at = pos;
  if (wide_) {
    Colour current = colours_.At(pos);
    colours_.ForPieces(pos, count, [&](const Colour* p, qsizetype n) {
      for (qsizetype k = 0; k < n; ++k, ++at) {
        if (p[k] == current) continue;
        f(start, at - start, current);
        start = at;
        current = p[k];
      }
    });
    f(start, pos + count - start, current);
  } else {
    // Equal indexes are equal colours: compare the bytes.
    Index current = indexes_.At(pos);
    indexes_.ForPieces(pos, count, [&](const Index* p, qsizetype n) {
      for (qsizetype k = 0; k < n; ++k, ++at) {
        if (p[k] == current) continue;
        f(start, at - start, palette_[current]);
        start = at;
        current = p[k];
      }
    });
    f(start, pos + count - start, palette_[current]);
  }
}

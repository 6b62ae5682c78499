/*
 * Stores one colour per character as a byte index into a palette of up to 256 entries, entry 0
 * being the `none` colour, and finds a colour's index through an open-addressing table and a
 * one-colour cache. Insert and Fill ask IndexFor for the index. When every entry is taken,
 * IndexFor first frees those no character still uses. Only if none frees does Widen copy the
 * colours out as four-byte values, and from then on every edit goes to colours_ until Reset.
 */
#include "controls/colour_column.h"

#include <algorithm>

namespace {
constexpr std::size_t kPaletteSize = 256;
}

ColourColumn::ColourColumn(Colour none) : none_(none), lastColour_(none) { Reset(0); }

void ColourColumn::Reset(qsizetype count) {
  wide_ = false;
  colours_.Clear();
  palette_.assign(1, none_);
  taken_.assign(1, true);
  RebuildLookup();
  lastColour_ = none_;
  lastIndex_ = 0;
  indexes_.AssignFill(count, 0);
}

void ColourColumn::RebuildLookup() {
  lookup_.fill(0);
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    if (!taken_[i]) continue;
    // Slot keeps the top 9 bits of a 32-bit product, so it is always in 0..511; a taken slot
    // passes the entry on to the next one, wrapping at 512.
    int slot = Slot(palette_[i]);
    while (lookup_[std::size_t(slot)] != 0) slot = (slot + 1) % kSlots;
    lookup_[std::size_t(slot)] = qint16(i + 1);
  }
}

bool ColourColumn::IndexFor(Colour colour, Index& index) {
  if (colour == lastColour_) {
    index = lastIndex_;
    return true;
  }
  int slot = Slot(colour);
  for (qint16 entry; (entry = lookup_[std::size_t(slot)]) != 0; slot = (slot + 1) % kSlots) {
    if (palette_[std::size_t(entry - 1)] == colour) {
      index = Index(entry - 1);
      lastColour_ = colour;
      lastIndex_ = index;
      return true;
    }
  }
  // A new colour: a fresh entry, or one no character uses any more.
  std::size_t at = palette_.size();
  if (at == kPaletteSize) {
    at = std::size_t(std::find(taken_.begin(), taken_.end(), false) - taken_.begin());
    if (at == kPaletteSize) {
      Forget();
      at = std::size_t(std::find(taken_.begin(), taken_.end(), false) - taken_.begin());
    }
    if (at == kPaletteSize) {
      Widen();
      return false;
    }
    palette_[at] = colour;
    taken_[at] = true;
    RebuildLookup();
  } else {
    palette_.push_back(colour);
    taken_.push_back(true);
    // The probe above stopped on an empty slot, which the new entry takes.
    lookup_[std::size_t(slot)] = qint16(at + 1);
  }
  index = Index(at);
  lastColour_ = colour;
  lastIndex_ = index;
  return true;
}

void ColourColumn::Forget() {
  std::array<bool, kPaletteSize> used{};
  // Entry 0 is kept even when no character uses it, so `none` always has an index.
  used[0] = true;
  indexes_.ForPieces(0, indexes_.Size(), [&](const Index* p, qsizetype n) {
    for (qsizetype k = 0; k < n; ++k) used[p[k]] = true;
  });
  for (std::size_t i = 0; i < palette_.size(); ++i) taken_[i] = used[i];
  RebuildLookup();
  // The cached index may name an entry just freed.
  lastColour_ = none_;
  lastIndex_ = 0;
}

void ColourColumn::Widen() {
  const qsizetype size = indexes_.Size();
  colours_.AssignFill(size, none_);
  qsizetype at = 0;
  indexes_.ForPieces(0, size, [&](const Index* p, qsizetype n) {
    for (qsizetype k = 0; k < n; ++k, ++at) colours_.Ref(at) = palette_[p[k]];
  });
  indexes_.Clear();
  wide_ = true;
}

void ColourColumn::Insert(qsizetype pos, qsizetype count, Colour colour) {
  Index index = 0;
  // IndexFor returning false has just widened the column, so the colour goes to colours_ as it
  // would when the column was already wide.
  if (!wide_ && IndexFor(colour, index)) {
    indexes_.InsertFill(pos, count, index);
  } else {
    colours_.InsertFill(pos, count, colour);
  }
}

void ColourColumn::Erase(qsizetype pos, qsizetype count) {
  if (wide_) colours_.Erase(pos, count);
  else indexes_.Erase(pos, count);
}

void ColourColumn::Fill(qsizetype pos, qsizetype count, Colour colour) {
  Index index = 0;
  if (!wide_ && IndexFor(colour, index)) {
    indexes_.ForPieces(pos, count, [index](Index* p, qsizetype n) { std::memset(p, index, std::size_t(n)); });
  } else {
    colours_.ForPieces(pos, count, [colour](Colour* p, qsizetype n) { std::fill_n(p, n, colour); });
  }
}

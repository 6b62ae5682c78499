#pragma once
// A gap buffer: a vector with a movable hole, so that edits at one place cost
// what they insert, and a view of everything after the hole is free.
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

template <typename T>
class GapBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  qsizetype Size() const { return qsizetype(data_.size()) - (gapEnd_ - gapStart_); }

  T At(qsizetype i) const { return i < gapStart_ ? data_[i] : data_[i + (gapEnd_ - gapStart_)]; }
  T& Ref(qsizetype i) { return i < gapStart_ ? data_[i] : data_[i + (gapEnd_ - gapStart_)]; }

  // Everything from `from` to the end as one contiguous span (moves the gap to `from`).
  std::span<const T> Tail(qsizetype from) {
    MoveGapTo(from);
    return {data_.data() + gapEnd_, std::size_t(qsizetype(data_.size()) - gapEnd_)};
  }
  // Everything as one contiguous span (moves the gap to the end).
  std::span<const T> All() {
    MoveGapTo(Size());
    return {data_.data(), std::size_t(gapStart_)};
  }

  void Insert(qsizetype pos, std::span<const T> items) {
    ReserveGap(qsizetype(items.size()));
    MoveGapTo(pos);
    std::copy(items.begin(), items.end(), data_.begin() + gapStart_);
    gapStart_ += qsizetype(items.size());
  }
  void InsertFill(qsizetype pos, qsizetype count, T value) {
    ReserveGap(count);
    MoveGapTo(pos);
    std::fill_n(data_.begin() + gapStart_, count, value);
    gapStart_ += count;
  }
  void Erase(qsizetype pos, qsizetype count) {
    MoveGapTo(pos);
    gapEnd_ += count;
  }
  void CopyOut(qsizetype pos, qsizetype count, T* out) const {
    for (qsizetype i = 0; i < count;) {
      const qsizetype p = pos + i;
      if (p < gapStart_) {
        const qsizetype n = std::min(count - i, gapStart_ - p);
        std::memcpy(out + i, data_.data() + p, n * sizeof(T));
        i += n;
      } else {
        const qsizetype n = count - i;
        std::memcpy(out + i, data_.data() + p + (gapEnd_ - gapStart_), n * sizeof(T));
        i += n;
      }
    }
  }
  // Calls f(T*, count) for the stored pieces of [pos, pos+count).
  template <typename F>
  void ForPieces(qsizetype pos, qsizetype count, F&& f) {
    const qsizetype end = pos + count;
    if (pos < gapStart_) {
      const qsizetype e = std::min(end, gapStart_);
      f(data_.data() + pos, e - pos);
      pos = e;
    }
    if (pos < end) f(data_.data() + pos + (gapEnd_ - gapStart_), end - pos);
  }
  void Assign(std::span<const T> items) {
    data_.assign(items.begin(), items.end());
    gapStart_ = gapEnd_ = qsizetype(data_.size());
  }
  void AssignFill(qsizetype count, T value) {
    data_.assign(std::size_t(count), value);
    gapStart_ = gapEnd_ = count;
  }

 private:
  void MoveGapTo(qsizetype pos) {
    const qsizetype gap = gapEnd_ - gapStart_;
    if (pos < gapStart_) {
      std::memmove(data_.data() + pos + gap, data_.data() + pos, (gapStart_ - pos) * sizeof(T));
    } else if (pos > gapStart_) {
      std::memmove(data_.data() + gapStart_, data_.data() + gapEnd_, (pos - gapStart_) * sizeof(T));
    }
    gapStart_ = pos;
    gapEnd_ = pos + gap;
  }
  void ReserveGap(qsizetype need) {
    if (gapEnd_ - gapStart_ >= need) return;
    const qsizetype oldSize = qsizetype(data_.size());
    const qsizetype tailLen = oldSize - gapEnd_;
    const qsizetype grow = std::max<qsizetype>(need + 256, oldSize / 2);
    data_.resize(std::size_t(oldSize + grow));
    std::memmove(data_.data() + gapEnd_ + grow, data_.data() + gapEnd_, tailLen * sizeof(T));
    gapEnd_ += grow;
  }

  std::vector<T> data_;
  qsizetype gapStart_ = 0;
  qsizetype gapEnd_ = 0;
};

#pragma once
// A gap buffer: a vector with a movable hole, so that edits at one place cost
// what they insert, and a view of everything before or after the hole is free.
//
// The hole grows by a bounded amount (kMaxSlack items at most beyond what an
// edit needs), never by a share of the whole, so the first key in a big text
// costs what any key costs. The storage grows in place where the system can
// (realloc), and the text's storage is a QString, so that a decoded file
// moves in without a copy (see StringBlock).
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <span>
#include <type_traits>

// Storage for trivially copyable items from malloc, resized with realloc.
template <typename T>
class HeapBlock {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  HeapBlock() = default;
  HeapBlock(const HeapBlock&) = delete;
  HeapBlock& operator=(const HeapBlock&) = delete;
  ~HeapBlock() { std::free(data_); }

  T* Data() { return data_; }
  const T* Data() const { return data_; }
  qsizetype Capacity() const { return capacity_; }
  // Keeps the first min(old, n) items; the rest is uninitialised.
  void Resize(qsizetype n) {
    if (n == capacity_) return;
    if (n == 0) {
      std::free(data_);
      data_ = nullptr;
      capacity_ = 0;
      return;
    }
    void* p = std::realloc(data_, std::size_t(n) * sizeof(T));
    if (!p) throw std::bad_alloc();
    data_ = static_cast<T*>(p);
    capacity_ = n;
  }

 private:
  T* data_ = nullptr;
  qsizetype capacity_ = 0;
};

// Storage for UTF-16 text in a QString, whose whole length is the storage.
class StringBlock {
 public:
  char16_t* Data() { return reinterpret_cast<char16_t*>(text_.data()); }
  const char16_t* Data() const { return reinterpret_cast<const char16_t*>(text_.constData()); }
  qsizetype Capacity() const { return text_.size(); }
  void Resize(qsizetype n) {
    if (n == text_.size()) return;
    if (n > text_.size()) {
      text_.reserve(n);  // exactly n: a reserve does not round up as growing does
      text_.resize(n);
    } else {
      text_.resize(n);
      text_.squeeze();
    }
  }
  // Takes the string's storage as it is (a copy only when it is shared).
  void Adopt(QString&& text) {
    text_ = std::move(text);
    text_.detach();
  }

 private:
  QString text_;
};

template <typename T, typename Block = HeapBlock<T>>
class GapBuffer {
 public:
  // Room kept free beyond what an edit needs: a share of the size, bounded.
  static constexpr qsizetype kMinSlack = 256;
  static constexpr qsizetype kMaxSlack = 1 << 20;
  static qsizetype SlackFor(qsizetype size) { return std::clamp<qsizetype>(size / 64, kMinSlack, kMaxSlack); }

  qsizetype Size() const { return block_.Capacity() - (gapEnd_ - gapStart_); }
  qsizetype Gap() const { return gapEnd_ - gapStart_; }
  qsizetype Capacity() const { return block_.Capacity(); }

  T At(qsizetype i) const { return block_.Data()[i < gapStart_ ? i : i + (gapEnd_ - gapStart_)]; }
  T& Ref(qsizetype i) { return block_.Data()[i < gapStart_ ? i : i + (gapEnd_ - gapStart_)]; }

  // Everything from `from` to the end as one contiguous span (moves the gap to `from`).
  std::span<const T> Tail(qsizetype from) {
    MoveGapTo(from);
    return {block_.Data() + gapEnd_, std::size_t(block_.Capacity() - gapEnd_)};
  }
  // Everything as one contiguous span: free when the gap is at either end,
  // otherwise the gap moves to the nearer end.
  std::span<const T> All() {
    const qsizetype size = Size();
    if (gapStart_ != 0 && gapStart_ != size) MoveGapTo(gapStart_ < size - gapStart_ ? 0 : size);
    if (gapStart_ == 0) return {block_.Data() + gapEnd_, std::size_t(size)};
    return {block_.Data(), std::size_t(size)};
  }

  void Insert(qsizetype pos, std::span<const T> items) {
    MakeRoom(pos, qsizetype(items.size()));
    if (!items.empty()) std::memcpy(block_.Data() + gapStart_, items.data(), items.size() * sizeof(T));
    gapStart_ += qsizetype(items.size());
  }
  void InsertFill(qsizetype pos, qsizetype count, T value) {
    MakeRoom(pos, count);
    std::fill_n(block_.Data() + gapStart_, count, value);
    gapStart_ += count;
  }
  void Erase(qsizetype pos, qsizetype count) {
    MoveGapTo(pos);
    gapEnd_ += count;
    // After a big erase, give back what is far more than the slack.
    const qsizetype slack = SlackFor(Size());
    if (Gap() > 4 * slack && Gap() > kMaxSlack) SetGap(slack);
  }
  void CopyOut(qsizetype pos, qsizetype count, T* out) const {
    const qsizetype gap = gapEnd_ - gapStart_;
    const T* data = block_.Data();
    if (pos < gapStart_) {
      const qsizetype n = std::min(count, gapStart_ - pos);
      std::memcpy(out, data + pos, std::size_t(n) * sizeof(T));
      out += n;
      pos += n;
      count -= n;
    }
    if (count > 0) std::memcpy(out, data + pos + gap, std::size_t(count) * sizeof(T));
  }
  // Calls f(T*, count) for the stored pieces of [pos, pos+count), in order.
  template <typename F>
  void ForPieces(qsizetype pos, qsizetype count, F&& f) {
    const qsizetype end = pos + count;
    T* data = block_.Data();
    if (pos < gapStart_) {
      const qsizetype e = std::min(end, gapStart_);
      f(data + pos, e - pos);
      pos = e;
    }
    if (pos < end) f(data + pos + (gapEnd_ - gapStart_), end - pos);
  }
  template <typename F>
  void ForPieces(qsizetype pos, qsizetype count, F&& f) const {
    const qsizetype end = pos + count;
    const T* data = block_.Data();
    if (pos < gapStart_) {
      const qsizetype e = std::min(end, gapStart_);
      f(data + pos, e - pos);
      pos = e;
    }
    if (pos < end) f(data + pos + (gapEnd_ - gapStart_), end - pos);
  }
  // `count` items of `value` after a gap of the slack: the gap is at the
  // start, where the caret is after loading.
  void AssignFill(qsizetype count, T value) {
    const qsizetype slack = SlackFor(count);
    block_.Resize(0);
    block_.Resize(slack + count);
    std::fill_n(block_.Data() + slack, count, value);
    gapStart_ = 0;
    gapEnd_ = slack;
  }
  void Clear() {
    block_.Resize(0);
    gapStart_ = gapEnd_ = 0;
  }

  Block& Storage() { return block_; }
  // True when `p` points into the storage.
  bool Holds(const T* p) const {
    const T* data = block_.Data();
    return std::greater_equal<const T*>()(p, data) && std::less<const T*>()(p, data + block_.Capacity());
  }
  // After the storage was filled directly: the items are its last `count`.
  void TakeStored(qsizetype count) {
    gapStart_ = 0;
    gapEnd_ = block_.Capacity() - count;
  }

  void MoveGapTo(qsizetype pos) {
    const qsizetype gap = gapEnd_ - gapStart_;
    T* data = block_.Data();
    if (gap > 0) {
      if (pos < gapStart_) {
        std::memmove(data + pos + gap, data + pos, std::size_t(gapStart_ - pos) * sizeof(T));
      } else if (pos > gapStart_) {
        std::memmove(data + gapStart_, data + gapEnd_, std::size_t(pos - gapStart_) * sizeof(T));
      }
    }
    gapStart_ = pos;
    gapEnd_ = pos + gap;
  }

 private:
  void MakeRoom(qsizetype pos, qsizetype need) {
    MoveGapTo(pos);
    if (Gap() < need) SetGap(need + SlackFor(Size() + need));
  }
  // Resizes the gap where it is; the items after it move.
  void SetGap(qsizetype gap) {
    const qsizetype oldCapacity = block_.Capacity();
    const qsizetype tail = oldCapacity - gapEnd_;
    const qsizetype newCapacity = gapStart_ + gap + tail;
    if (newCapacity > oldCapacity) {
      block_.Resize(newCapacity);
      std::memmove(block_.Data() + gapStart_ + gap, block_.Data() + gapEnd_, std::size_t(tail) * sizeof(T));
    } else {
      std::memmove(block_.Data() + gapStart_ + gap, block_.Data() + gapEnd_, std::size_t(tail) * sizeof(T));
      block_.Resize(newCapacity);
    }
    gapEnd_ = gapStart_ + gap;
  }

  Block block_;
  qsizetype gapStart_ = 0;
  qsizetype gapEnd_ = 0;
};

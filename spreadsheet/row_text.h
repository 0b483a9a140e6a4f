#pragma once
// The texts of a worksheet row's cells, one after the other: built a few
// bytes at a time, a cell's text or a comma, each appended in place (a
// string's append is a call and a copy by memcpy each). The buffer grows,
// doubling, to the longest row's text and is kept.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

#include "spreadsheet/short_copy.h"

class RowText {
 public:
  RowText() : bytes_(new char[kFirstRoom]), room_(kFirstRoom) {}

  void clear() { size_ = 0; }
  std::size_t size() const { return size_; }
  const char* data() const { return bytes_.get(); }
  operator std::string_view() const { return {bytes_.get(), size_}; }

  RowText& operator+=(std::string_view text) {
    Reserve(text.size());
    CopyBytes(bytes_.get() + size_, text.data(), text.size());
    size_ += text.size();
    return *this;
  }
  void append(std::size_t count, char c) {
    Reserve(count);
    if (count == 1) bytes_[size_] = c;  // mostly one comma: no call to memset
    else std::fill_n(bytes_.get() + size_, count, c);
    size_ += count;
  }

 private:
  static constexpr std::size_t kFirstRoom = 4096;

  void Reserve(std::size_t more) {
    if (room_ - size_ >= more) return;
    const std::size_t room = std::max(room_ * 2, size_ + more);
    std::unique_ptr<char[]> bytes(new char[room]);
    std::copy_n(bytes_.get(), size_, bytes.get());
    bytes_ = std::move(bytes);
    room_ = room;
  }

  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0, room_;
};

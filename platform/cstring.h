// CString: the program's text, narrow UTF-8, with the few operations the windows use.
#pragma once

#include <string>
#include <string_view>

#include "platform/win_types.h"

class CString {
 public:
  CString() = default;
  CString(const char* text) : text_(text ? text : "") {}
  CString(std::string text) : text_(std::move(text)) {}
  CString(std::string_view text) : text_(text) {}

  // Loads string `id`: one of the program's, else one of the platform's own (on
  // Windows both stand in the executable's string table, as a linked framework's do).
  // Returns FALSE and leaves the text empty when neither has it.
  BOOL LoadString(UINT id);

  bool IsEmpty() const { return text_.empty(); }
  int GetLength() const { return int(text_.size()); }
  const char* GetString() const { return text_.c_str(); }
  operator const char*() const { return text_.c_str(); }
  const std::string& str() const { return text_; }

  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }

 private:
  std::string text_;
};

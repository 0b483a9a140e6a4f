#pragma once
// A minimal JSON writer for the page's exports (the picture of the year, the
// link's fields): members and elements are separated as they come. Numbers are
// written to the cent, as FormatAmount writes them: finer than any drawing
// needs, and without printf's code in the page. Never fails.

#include <string>
#include <string_view>

#include "amount_text/amount_text.h"

class JsonWriter {
 public:
  const std::string& text() const { return text_; }

  JsonWriter& Open(char bracket) {
    Separate();
    text_ += bracket;
    first_ = true;
    return *this;
  }
  JsonWriter& Close(char bracket) {
    text_ += bracket;
    first_ = false;
    return *this;
  }
  JsonWriter& Key(const char* name) {
    Separate();
    String(name);
    text_ += ':';
    first_ = true;  // the value follows without a comma
    return *this;
  }
  // A finite figure to the cent.
  JsonWriter& Number(double x) {
    Separate();
    text_ += FormatAmount(x);
    return *this;
  }
  // A whole number, as its digits.
  JsonWriter& Integer(long long n) {
    Separate();
    text_ += std::to_string(n);
    return *this;
  }
  // A value written as JSON already ("true", "null", an object).
  JsonWriter& Raw(std::string_view json) {
    Separate();
    text_ += json;
    return *this;
  }
  JsonWriter& Text(std::string_view s) {
    Separate();
    String(s);
    return *this;
  }

 private:
  void Separate() {
    if (!first_) text_ += ',';
    first_ = false;
  }
  // Quotes and backslashes escaped, control bytes as \u00XX; UTF-8 passes as it is.
  void String(std::string_view s) {
    text_ += '"';
    for (char c : s) {
      if (c == '"' || c == '\\') {
        text_ += '\\';
        text_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        constexpr char kHex[] = "0123456789abcdef";
        text_ += "\\u00";
        text_ += kHex[c >> 4];
        text_ += kHex[c & 0xF];
      } else {
        text_ += c;
      }
    }
    text_ += '"';
  }

  std::string text_;
  bool first_ = true;
};

#include "spreadsheet/xml_stream.h"

#include <algorithm>
#include <cstring>

#include "spreadsheet/ascii.h"
#include "spreadsheet/short_copy.h"
#include "spreadsheet/utf8.h"

namespace {

constexpr std::size_t kNpos = std::string_view::npos;
// Longer markup is not a workbook's: a tag or comment is kept whole while it
// is cut, and this bounds what that may take.
constexpr std::size_t kMaxMarkup = 1 << 20;
constexpr long kMaxDepth = 256;
constexpr long kScanDepth = 4;  // what a handler's Scan may nest
constexpr std::size_t kMaxEntity = 12;  // "&#x0010FFFF;" and shorter

// The first `c` at or after `from`, or npos. A sheet's texts and values are
// a few bytes long: a loop here is quicker than a call to memchr for each.
std::size_t Find(std::string_view text, std::size_t from, char c) {
  for (std::size_t i = from; i < text.size(); ++i)
    if (text[i] == c) return i;
  return kNpos;
}

std::string_view Local(std::string_view name) {
  for (std::size_t i = name.size(); i > 0; --i)
    if (name[i - 1] == ':') return name.substr(i);
  return name;
}

// The code point of a character reference's digits ("x41" or "65"), or 0 for
// one that is not a character XML allows.
unsigned long CharacterReference(std::string_view digits) {
  const bool hex = !digits.empty() && digits[0] == 'x';
  if (hex) digits.remove_prefix(1);
  if (digits.empty()) return 0;
  unsigned long c = 0;
  for (char d : digits) {
    int v;
    if (d >= '0' && d <= '9') v = d - '0';
    else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
    else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
    else return 0;
    c = c * (hex ? 16 : 10) + static_cast<unsigned long>(v);
    if (c > 0x10FFFF) return 0;
  }
  const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xD800) ||
                       (c >= 0xE000 && c != 0xFFFE && c != 0xFFFF);
  return allowed ? c : 0;
}

// Whether two names are the same, a byte at a time: for the few bytes of a
// tag's name quicker than a call to memcmp.
bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Whether `text` is too short to tell if it begins with `marker`, but could.
bool CouldBegin(std::string_view text, std::string_view marker) {
  return text.size() < marker.size() && marker.starts_with(text);
}

}  // namespace

bool XmlStream::Fail(XmlProblem problem) {
  if (!failed_) problem_ = std::move(problem);
  failed_ = true;
  return false;
}

bool XmlStream::Feed(std::string_view piece) {
  if (failed_) return false;
  // What was cut at the last piece's end is completed a tag at a time (most
  // often one tag ends it), so that the rest of the piece is read in place.
  // Where the next '>' does not end it (one in a quoted value), at least as
  // much again as is held is added next, so that a long tag is read again a
  // few times only, not once for each '>' in it.
  std::size_t least = 0;
  while (!carry_.empty() && !piece.empty() && !failed_) {
    const std::size_t gt = piece.find('>', least > 0 ? least - 1 : 0);
    const std::size_t take = gt == kNpos ? piece.size() : gt + 1;
    carry_.append(piece.substr(0, take));
    piece.remove_prefix(take);
    const std::size_t taken = Parse(carry_);
    carry_.erase(0, taken);
    least = taken == 0 ? carry_.size() : 0;
  }
  if (carry_.empty() && !piece.empty() && !failed_) {
    const std::size_t taken = Parse(piece);
    if (!failed_) carry_.assign(piece.substr(taken));
  }
  return !failed_;
}

bool XmlStream::Finish() {
  if (failed_) return false;
  for (char c : carry_)
    if (!IsXmlSpace(c)) return Fail({XmlFault::EndsInMarkup});
  if (!openAt_.empty())
    return Fail({XmlFault::EndsInElement, std::string(open_.data() + openAt_.back(), openEnd_ - openAt_.back())});
  return true;
}

std::size_t XmlStream::DecidedText(std::string_view run) {
  for (std::size_t amp = Find(run, 0, '&'); amp != kNpos;) {
    const std::size_t semicolon = Find(run, amp + 1, ';');
    // Without its ';' in the next kMaxEntity bytes it is no entity, whatever follows.
    if (semicolon == kNpos) return run.size() - amp > kMaxEntity ? run.size() : amp;
    amp = Find(run, semicolon + 1, '&');
  }
  return run.size();
}

std::size_t XmlStream::Parse(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && !failed_) {
    if (text[at] != '<') {
      const std::size_t lt = Find(text, at, '<');
      std::string_view run = text.substr(at, (lt == kNpos ? text.size() : lt) - at);
      // A run cut by the piece's end waits for the rest of an entity.
      if (lt == kNpos) run = run.substr(0, DecidedText(run));
      if (Find(run, 0, '&') == kNpos) {
        if (!run.empty()) handler_.Text(run);
      } else {
        // What comes before a bad entity is handed on, as it is when the
        // run is cut before it.
        const bool good = Decode(run, text_);
        if (!text_.empty()) handler_.Text(text_);
        if (!good) return at;
      }
      at += run.size();
      if (lt == kNpos) break;
      continue;
    }
    // Markup is looked for in its longest length only, so that it is refused
    // when longer, whether it came whole or in pieces; so are the elements
    // the handler reads itself, where their depth is allowed.
    const std::string_view markup(text.data() + at, std::min(text.size() - at, kMaxMarkup));
    const std::size_t scanned = openAt_.size() + kScanDepth <= kMaxDepth ? handler_.Scan(markup) : 0;
    if (scanned > 0) {
      at += scanned;
      continue;
    }
    const std::size_t n = Markup(markup);
    if (n == 0 && markup.size() == kMaxMarkup) Fail({XmlFault::MarkupTooLong});
    if (n == 0 || n == kNpos) break;
    at += n;
  }
  return at;
}

std::size_t XmlStream::Markup(std::string_view text) {
  if (text.size() > 1 && text[1] != '?' && text[1] != '!') return Element(text);
  // Markup that ends at a marker: its length, or 0 while the marker is not there yet.
  const auto until = [&](std::size_t from, std::string_view marker) -> std::size_t {
    const std::size_t end = text.find(marker, from);
    return end == kNpos ? 0 : end + marker.size();
  };
  if (text.starts_with("<?")) return until(2, "?>");
  if (text.starts_with("<!--")) return until(4, "-->");
  if (text.starts_with("<![CDATA[")) {
    const std::size_t n = until(9, "]]>");
    if (n != 0) handler_.Text(text.substr(9, n - 12));
    return n;
  }
  if (CouldBegin(text, "<!--") || CouldBegin(text, "<![CDATA[")) return 0;
  if (text.starts_with("<!")) {
    Fail({XmlFault::DocumentType});
    return kNpos;
  }
  return Element(text);
}

std::size_t XmlStream::Element(std::string_view text) {
  // One pass over the tag: its end is found by reading it, so that a '>'
  // inside a quoted value is a character of the value.
  const std::size_t n = text.size();
  if (n > 1 && text[1] == '/') {
    const std::size_t gt = Find(text, 2, '>');
    if (gt == kNpos) return 0;
    std::string_view name = text.substr(2, gt - 2);
    while (!name.empty() && IsXmlSpace(name.back())) name.remove_suffix(1);
    if (name.empty()) return Fail({XmlFault::EndTagWithoutName}), kNpos;
    if (openAt_.empty()) return Fail({XmlFault::EndTagWithoutStart}), kNpos;
    const std::string_view open(open_.data() + openAt_.back(), openEnd_ - openAt_.back());
    if (!Same(name, open))
      return Fail({XmlFault::EndTagMismatch, std::string(name), std::string(open)}), kNpos;
    openEnd_ = openAt_.back();
    openAt_.pop_back();
    handler_.End(Local(name));
    return failed_ ? kNpos : gt + 1;
  }
  std::size_t at = 1;
  while (at < n && !IsXmlSpace(text[at]) && text[at] != '>' && text[at] != '/') ++at;
  if (at == n) return 0;
  const std::string_view tag = text.substr(1, at - 1), name = Local(tag);
  if (name.empty()) return Fail({XmlFault::TagWithoutName}), kNpos;
  attributes_.clear();
  std::size_t decoded = 0;
  for (;;) {
    while (at < n && IsXmlSpace(text[at])) ++at;
    if (at == n) return 0;
    if (text[at] == '>' || text[at] == '/') {
      const bool empty = text[at] == '/';
      if (empty && at + 1 == n) return 0;
      if (empty && text[at + 1] != '>') return Fail({XmlFault::SlashInTag}), kNpos;
      if (openAt_.size() >= kMaxDepth) return Fail({XmlFault::TooDeep}), kNpos;
      handler_.Start(name, attributes_);
      if (empty) {
        handler_.End(name);
      } else {
        // The names' buffer only ever grows: a name is a few bytes, copied in place.
        const std::size_t end = openEnd_;
        if (open_.size() - end < tag.size()) open_.resize(std::max(2 * open_.size(), end + tag.size()));
        CopyBytes(open_.data() + end, tag.data(), tag.size());
        openAt_.push_back(end);
        openEnd_ = end + tag.size();
      }
      return failed_ ? kNpos : at + (empty ? 2 : 1);
    }
    const std::size_t nameStart = at;
    while (at < n && text[at] != '=' && !IsXmlSpace(text[at]) && text[at] != '>' && text[at] != '/') ++at;
    const std::string_view attribute = text.substr(nameStart, at - nameStart);
    while (at < n && IsXmlSpace(text[at])) ++at;
    if (at == n) return 0;
    if (attribute.empty() || text[at] != '=') return Fail({XmlFault::AttributeWithoutValue}), kNpos;
    ++at;
    while (at < n && IsXmlSpace(text[at])) ++at;
    if (at == n) return 0;
    if (text[at] != '"' && text[at] != '\'') return Fail({XmlFault::AttributeWithoutQuotes}), kNpos;
    const std::size_t close = Find(text, at + 1, text[at]);
    if (close == kNpos) return 0;
    std::string_view value = text.substr(at + 1, close - at - 1);
    at = close + 1;
    if (Find(value, 0, '&') != kNpos) {
      if (values_.size() <= decoded) values_.resize(decoded + 1);
      if (!Decode(value, values_[decoded])) return kNpos;
      value = values_[decoded++];
    }
    attributes_.push_back({Local(attribute), value});
  }
}

bool XmlStream::Decode(std::string_view text, std::string& out) {
  out.clear();
  for (;;) {
    const std::size_t amp = text.find('&');
    out.append(text.substr(0, amp));
    if (amp == kNpos) return true;
    const std::size_t semicolon = text.find(';', amp);
    if (semicolon == kNpos || semicolon - amp > kMaxEntity) return Fail({XmlFault::Ampersand});
    const std::string_view entity = text.substr(amp + 1, semicolon - amp - 1);
    struct Named {
      std::string_view name;
      char c;
    };
    constexpr Named kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    bool known = false;
    for (const Named& n : kNamed)
      if (entity == n.name) out += n.c, known = true;
    if (!known) {
      const unsigned long c = entity.starts_with('#') ? CharacterReference(entity.substr(1)) : 0;
      if (c == 0) return Fail({XmlFault::UnknownEntity, std::string(entity)});
      char bytes[4];
      out.append(bytes, PutUtf8(static_cast<char32_t>(c), bytes));
    }
    text.remove_prefix(semicolon + 1);
  }
}

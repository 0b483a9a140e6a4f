// Reading the resources out of a Windows executable (PE32+ file), on any machine:
// the resource tree walked as Windows walks it, type, then name, then language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PeResource {
  std::uint32_t type = 0;      // numbered types only (RT_ICON = 3, RT_VERSION = 16, ...)
  std::uint32_t id = 0;        // when the name is a number
  std::u16string name;         // when the name is a string
  std::uint16_t language = 0;  // LANGID, e.g. 0x0804
  std::vector<std::uint8_t> data;
};

// Every resource of the executable at `path`; nothing, with the reason in `error`,
// when the file is not a PE32+ image or its resource tree is damaged. An image
// without resources gives an empty list.
std::optional<std::vector<PeResource>> ReadPeResources(const std::string& path, std::string* error);

#include "engine/Utf8.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// Walks the text by characters, as ICU reads them; `visit` gets each one's bytes and whether
// it is well formed, and stops the walk by returning false.
template <class Visit>
void Walk(std::string_view text, Visit visit) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t at = 0; at < length;) {
    const int32_t start = at;
    UChar32 c = 0;
    U8_NEXT(bytes, at, length, c);
    if (!visit(text.substr(static_cast<size_t>(start), static_cast<size_t>(at - start)), c >= 0)) return;
  }
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
  bool valid = true;
  Walk(text, [&](std::string_view, bool wellFormed) { return valid = wellFormed; });
  return valid;
}

std::string Utf8::MakeValid(std::string_view text) {
  if (IsValid(text)) return std::string(text);
  std::string repaired;
  repaired.reserve(text.size() + REPLACEMENT.size());
  Walk(text, [&](std::string_view character, bool wellFormed) {
    repaired.append(wellFormed ? character : REPLACEMENT);
    return true;
  });
  return repaired;
}

int Utf8::CodePointCount(std::string_view text) {
  int count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace engine

#include "engine/text/LineBreaker.h"

#include <unicode/brkiter.h>

#include "engine/Log.h"

namespace engine {

namespace {

bool IsKorean(std::string_view locale) {
  return locale.substr(0, 2) == "ko" && (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' || locale[2] == '@');
}

bool IsHangul(char32_t c) {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
         (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

}  // namespace

LineBreaker::LineBreaker() = default;
LineBreaker::~LineBreaker() = default;

icu::BreakIterator* LineBreaker::Iterator(std::string_view locale) {
  auto known = iterators_.find(locale);
  if (known != iterators_.end()) {
    return known->second.get();
  }
  std::string id(locale);
  if (id.find("lb=") == std::string::npos) {
    id += id.find('@') == std::string::npos ? "@lb=strict" : ";lb=strict";
  }
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> iterator(
      icu::BreakIterator::createLineInstance(icu::Locale::createFromName(id.c_str()), status));
  if (U_FAILURE(status)) {
    Log::Warning("LineBreaker: no line-break rules for locale '", locale, "' (", u_errorName(status),
                 "); lines break only at line feeds");
    iterator.reset();
  }
  return iterators_.emplace(std::string(locale), std::move(iterator)).first->second.get();
}

std::vector<std::uint8_t> LineBreaker::Opportunities(const std::u32string& text, std::string_view locale) {
  std::vector<std::uint8_t> opportunities(text.size(), 0);
  icu::BreakIterator* iterator = Iterator(locale);
  if (iterator == nullptr || text.empty()) {
    return opportunities;
  }
  icu::UnicodeString& utf16 = utf16_;
  utf16.remove();
  // The code point that starts at each UTF-16 position, so break positions map back.
  std::vector<std::int32_t> codePointAt;
  codePointAt.reserve(text.size() + 1);
  for (std::size_t index = 0; index < text.size(); ++index) {
    const std::int32_t before = utf16.length();
    utf16.append(UChar32(text[index]));
    codePointAt.resize(std::size_t(utf16.length()), -1);
    codePointAt[std::size_t(before)] = std::int32_t(index);
  }
  iterator->setText(utf16);
  for (std::int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next()) {
    if (at < utf16.length() && codePointAt[std::size_t(at)] > 0) {
      opportunities[std::size_t(codePointAt[std::size_t(at)])] = 1;
    }
  }
  if (IsKorean(locale)) {
    for (std::size_t index = 1; index < text.size(); ++index) {
      if (IsHangul(text[index - 1]) && IsHangul(text[index])) opportunities[index] = 0;
    }
  }
  return opportunities;
}

}  // namespace engine

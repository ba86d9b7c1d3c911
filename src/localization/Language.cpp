#include "localization/Language.h"

#include <array>

namespace {

struct LanguageEntry {
  LANGUAGE language;
  std::string_view name;
  std::string_view code;
};

constexpr std::array<LanguageEntry, 4> LANGUAGES = {{
    {LANGUAGE::日本語, "日本語", "ja"},
    {LANGUAGE::英語, "英語", "en"},
    {LANGUAGE::韓国語, "韓国語", "ko"},
    {LANGUAGE::ロシア語, "ロシア語", ""},
}};

const LanguageEntry& EntryOf(LANGUAGE language) {
  for (const LanguageEntry& entry : LANGUAGES)
    if (entry.language == language) return entry;
  return LANGUAGES.back();
}

}  // namespace

std::string_view LanguageName(LANGUAGE language) { return EntryOf(language).name; }

std::optional<LANGUAGE> ParseLanguageName(std::string_view name) {
  for (const LanguageEntry& entry : LANGUAGES)
    if (entry.name == name) return entry.language;
  return std::nullopt;
}

std::string_view LanguageCode(LANGUAGE language) { return EntryOf(language).code; }

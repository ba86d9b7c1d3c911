#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The languages the game knows. The language setting stores the enumerator's name itself
// ("日本語"), never its number, and the language toggles of the settings dialog are named
// after the same names.
enum class LANGUAGE : std::int32_t {
  日本語 = 0,
  英語 = 1,
  韓国語 = 2,
  // Known to the game but without texts, so it must never be offered.
  ロシア語 = 3,
};

// The enumerator's name, as the language setting stores it.
std::string_view LanguageName(LANGUAGE language);
// The language of an enumerator name; none for any other text.
std::optional<LANGUAGE> ParseLanguageName(std::string_view name);
// The two-letter code used in asset names: "ja", "en" and "ko"; empty for a language without
// texts.
std::string_view LanguageCode(LANGUAGE language);

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The player's own settings, kept in the player store under the keys the configuration names:
// music on or off, sound effects on or off, and the language.
//
// The language is stored as the name of one of the build's languages (e.g. "日本語"). Turning
// that name into the language enumeration or a language code, and choosing the first
// language from the device's system language, are the localization layer's: it installs them
// here at start, so that these settings need not depend on it.
class TovenikSettings {
 public:
  TovenikSettings() = delete;

  static constexpr const char* TITLE = "アプリ設定";

  // On unless the store holds something other than 1. Setting it always raises
  // Tovenik::Event::OnChangedAudio, even to the value it had.
  static bool BGM();
  static void SetBGM(bool on);
  static bool SE();
  static void SetSE(bool on);

  // The stored language name. When none is stored yet (or an empty one), the first language
  // is chosen, stored and returned.
  static std::string 言語();
  // Stores the name and raises Tovenik::Event::OnChangedLanguage, unless it is the name
  // already stored, in which case nothing happens.
  static void Set言語(std::string_view language);
  // The language's enumeration value, or -1 while the localization layer is not installed.
  static int 言語Enum();
  // The language's code ("ja", "en", ...), or empty while the localization layer is not
  // installed.
  static std::string 言語Code();
  // The languages this build offers, the fallback first.
  static const std::vector<std::string>& LANG_LIST();

  struct LanguageHooks {
    // The language for a first start, from the device's system language.
    std::function<std::string()> firstLanguage{};
    // A language name's enumeration value.
    std::function<int(std::string_view language)> toEnum{};
    // A language name's code.
    std::function<std::string(std::string_view language)> toCode{};
  };
  // Installed by the localization layer; an empty hook restores the behaviour without it.
  // Without a firstLanguage hook, a first start takes the build's first language, or no
  // language at all when the build offers fewer than two (the language choice is then off).
  static void InstallLanguageHooks(LanguageHooks hooks);
};

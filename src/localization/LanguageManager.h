#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/locid.h>

#include "localization/Language.h"

// The language choice as the rest of the game sees it: which languages this build offers,
// which one is current, its code, and the first choice on a fresh install.
//
// The build's language list (the configuration's build information) names the offered
// languages in order, the first being the fallback. With fewer than two entries the language
// machinery is off: nothing is stored, and every code is "ja".
//
// The configuration, the stored language setting and the device are owned elsewhere;
// LocalizationSetup installs them here at start-up.
class LanguageManager {
 public:
  using TextSource = std::function<std::string()>;

  // The build's language list, as enumerator names.
  static void SetBuildLanguageList(std::vector<std::string> names);
  static const std::vector<std::string>& BuildLanguageList();
  // Where the stored language name is read (the language setting's getter).
  static void SetLanguageSettingSource(TextSource source);
  // Where the device's preferred language is read, as a locale name such as "fr_FR" or
  // "ja-JP". Without one installed, SystemLocale() is asked.
  static void SetSystemLanguageSource(TextSource source);

  // The language name to store on a fresh install: the device's language when the build
  // offers it, else the build's first language; empty when the build offers fewer than two.
  static std::string Init();
  // The language of an enumerator name; a text that is none of them is logged and gives none.
  static std::optional<LANGUAGE> Convert(std::string_view langStr);
  // The build's language list converted; names that cannot be converted are left out.
  static std::vector<LANGUAGE> AppLangList();
  // Whether `code` is the code of one of the offered languages (or, with no list at all,
  // whether it is empty).
  static bool HasCode(std::string_view code);
  // The locale that formats dates and numbers for the current language.
  static icu::Locale GetCultureInfo();
  // The code of the current language.
  static std::string ToCode();
  // The code of a language name: "ja", "en" or "ko", empty for a language without texts.
  static std::string ToCode(std::string_view lang);

  // The current language. With the machinery off it is Japanese, matching the "ja" of every
  // code; an empty stored name, or one that is not among the build's languages, gives the
  // build's first language (the latter is logged).
  static LANGUAGE Current();
  // The stored language name, as the setting holds it.
  static std::string CurrentName();

 private:
  static bool Enabled();
};

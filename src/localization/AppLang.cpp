#include "localization/AppLang.h"

#include "localization/LanguageManager.h"

namespace App {

bool Lang::IsJapanese() { return LanguageManager::Current() == LANGUAGE::日本語; }

bool Lang::IsEnglish() { return LanguageManager::Current() == LANGUAGE::英語; }

bool Lang::IsKorean() { return LanguageManager::Current() == LANGUAGE::韓国語; }

bool Lang::AllowVertical() { return IsJapanese(); }

int Lang::ToIndex() {
  int value = static_cast<int>(LanguageManager::Current());
  return value >= 0 && value <= 2 ? value : -1;
}

}  // namespace App

#pragma once

namespace App {

// The game's shorthand on the current language.
class Lang {
 public:
  static bool IsJapanese();
  static bool IsEnglish();
  static bool IsKorean();
  // Texts are set vertically only in Japanese.
  static bool AllowVertical();
  // The index of the per-language arrays of text components: 0, 1 or 2 for Japanese, English
  // and Korean, -1 for any other language.
  static int ToIndex();
};

}  // namespace App

#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/LocalizedLabel.h"

// Per-language fonts and metrics for rich-text labels, since a label laid out for Japanese
// needs other sizes and spacing in English or Korean.
class LocalizationInfo {
 public:
  // Each even value is an absolute setting; the odd value after it scales the label's own value.
  enum class TYPE : std::int32_t {
    MaxFontSize = 0,
    MaxFontSizeScale = 1,
    CharSpacing = 2,
    CharSpacingScale = 3,
    LineSpacing = 4,
    LineSpacingScale = 5,
    Rattling = 6,
    RattlingScale = 7,
  };

  struct FloatSet {
    TYPE type = TYPE::MaxFontSize;
    float value = 0;
  };

  struct Info {
    std::string code;
    // The rich-text font asset, by name.
    std::string font;
    std::optional<std::string> fontMaterial;
    std::optional<std::vector<FloatSet>> values;
  };

  // A label's own settings, which the scale entries multiply.
  struct Base {
    float fontSize = 0;
    float maxFontSize = 0;
    float characterSpacing = 0;
    float lineSpacing = 0;
  };

  std::vector<Info> _info;

  // The settings of language `code` (the current language when none is given), or null.
  const Info* GetInfo(std::optional<std::string_view> code = std::nullopt) const;
  // The first entry of type valueType or scaleType decides: its value as it stands, or that
  // value times baseSize; with neither, baseSize.
  static float GetValue(const Info& langInfo, float baseSize, TYPE valueType, TYPE scaleType);
  // Gives the label the current language's font and metrics; a language without settings
  // leaves it as it is.
  void Set(LocalizedLabel& text, const Base& base) const;
  float GetRattling(float baseSize) const;
  // The font of language `code`; none for a language without settings.
  std::optional<std::string> GetFont(std::string_view code) const;

  // Reads the stored form; `error` says what was wrong when the result is none.
  static std::optional<LocalizationInfo> FromJson(const nlohmann::json& json, std::string& error);
};

#include "localization/LocalizationInfo.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "localization/LanguageManager.h"

const LocalizationInfo::Info* LocalizationInfo::GetInfo(std::optional<std::string_view> code) const {
  std::string wanted = code ? std::string(*code) : LanguageManager::ToCode();
  for (const Info& info : _info)
    if (info.code == wanted) return &info;
  return nullptr;
}

float LocalizationInfo::GetValue(const Info& langInfo, float baseSize, TYPE valueType,
                                 TYPE scaleType) {
  if (!langInfo.values) return baseSize;
  for (const FloatSet& entry : *langInfo.values) {
    if (entry.type == valueType) return entry.value;
    if (entry.type == scaleType) return entry.value * baseSize;
  }
  return baseSize;
}

void LocalizationInfo::Set(LocalizedLabel& text, const Base& base) const {
  const Info* info = GetInfo();
  if (info == nullptr) return;
  text.SetFont(info->font);
  if (info->fontMaterial) text.SetFontMaterial(*info->fontMaterial);
  if (!info->values) return;
  text.SetMaxFontSize(GetValue(*info, base.maxFontSize, TYPE::MaxFontSize, TYPE::MaxFontSizeScale));
  text.SetFontSize(GetValue(*info, base.fontSize, TYPE::MaxFontSize, TYPE::MaxFontSizeScale));
  text.SetCharacterSpacing(
      GetValue(*info, base.characterSpacing, TYPE::CharSpacing, TYPE::CharSpacingScale));
  text.SetLineSpacing(GetValue(*info, base.lineSpacing, TYPE::LineSpacing, TYPE::LineSpacingScale));
}

float LocalizationInfo::GetRattling(float baseSize) const {
  const Info* info = GetInfo();
  if (info == nullptr) return baseSize;
  return GetValue(*info, baseSize, TYPE::Rattling, TYPE::RattlingScale);
}

std::optional<std::string> LocalizationInfo::GetFont(std::string_view code) const {
  const Info* info = GetInfo(code);
  if (info == nullptr) return std::nullopt;
  return info->font;
}

std::optional<LocalizationInfo> LocalizationInfo::FromJson(const nlohmann::json& json,
                                                           std::string& error) {
  if (!json.is_object() || !json.contains("_info") || !json.at("_info").is_array()) {
    error = "the font metrics need an \"_info\" array";
    return std::nullopt;
  }
  LocalizationInfo result;
  try {
    for (const nlohmann::json& entry : json.at("_info")) {
      Info info;
      info.code = entry.at("code").get<std::string>();
      info.font = entry.value("font", std::string());
      if (entry.contains("fontMaterial") && !entry.at("fontMaterial").is_null())
        info.fontMaterial = entry.at("fontMaterial").get<std::string>();
      if (entry.contains("values") && !entry.at("values").is_null()) {
        info.values.emplace();
        for (const nlohmann::json& value : entry.at("values")) {
          // Read as a whole number first: a fraction would be cut to another type, and a huge
          // float has no int value at all.
          const nlohmann::json& typeNumber = value.at("type");
          std::int64_t type = typeNumber.is_number_integer() ? typeNumber.get<std::int64_t>() : -1;
          if (type < 0 || type > static_cast<int>(TYPE::RattlingScale)) {
            error = "language " + info.code + ": unknown metric type " + typeNumber.dump();
            return std::nullopt;
          }
          // A double beyond the float range has no float value; converting it is undefined
          // and in practice gives a label an infinite size.
          double metric = value.at("value").get<double>();
          if (!(std::abs(metric) <= std::numeric_limits<float>::max())) {
            error = "language " + info.code + ": metric value " + std::to_string(metric) + " is out of range";
            return std::nullopt;
          }
          info.values->push_back({static_cast<TYPE>(type), static_cast<float>(metric)});
        }
      }
      result._info.push_back(std::move(info));
    }
  } catch (const nlohmann::json::exception& e) {
    error = std::string("malformed font metrics: ") + e.what();
    return std::nullopt;
  }
  return result;
}

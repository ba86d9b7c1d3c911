#include "localization/LocalizationData.h"

#include <cstdint>
#include <limits>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "localization/LanguageManager.h"

namespace {

std::shared_ptr<const LocalizationData>& InstanceSlot() {
  static std::shared_ptr<const LocalizationData> instance;
  return instance;
}

std::string WithoutPrefixes(std::string_view text) {
  std::string out;
  constexpr std::string_view prefix = LocalizationData::REFERENCE_PREFIX;
  size_t start = 0;
  for (size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, start)) {
    out.append(text.substr(start, at - start));
    start = at + prefix.size();
  }
  out.append(text.substr(start));
  return out;
}

bool FitsInt(const nlohmann::json& number) {
  if (number.is_number_unsigned()) return number.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  std::int64_t value = number.get<std::int64_t>();
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

const LocalizationData* LocalizationData::Instance() { return InstanceSlot().get(); }

void LocalizationData::SetInstance(std::shared_ptr<const LocalizationData> instance) {
  InstanceSlot() = std::move(instance);
}

std::string LocalizationData::LoadInstance(std::string_view assetName) {
  engine::AssetResult<nlohmann::json> json = engine::Assets::ReadJson(assetName);
  if (!json) return json.error;
  std::string error;
  std::optional<LocalizationData> data = FromJson(*json.value, error);
  if (!data) return std::string(assetName) + ": " + error;
  SetInstance(std::make_shared<const LocalizationData>(std::move(*data)));
  return {};
}

bool LocalizationData::IsKey(std::string_view check) { return check.starts_with(REFERENCE_PREFIX); }

std::string LocalizationData::Get(std::string_view org, std::optional<std::string_view> code,
                                  bool showError) {
  const LocalizationData* instance = Instance();
  if (instance == nullptr || !IsKey(org)) return std::string(org);
  std::string reference = WithoutPrefixes(org);
  std::string language = code ? std::string(*code) : LanguageManager::ToCode();
  auto index = instance->_keyList.find(reference);
  auto table = instance->_langTable.find(language);
  if (index != instance->_keyList.end() && table != instance->_langTable.end()) {
    const std::vector<std::string>& texts = table->second.data;
    if (index->second >= 0 && static_cast<size_t>(index->second) < texts.size())
      return texts[index->second];
    // An index past the language's texts means that language was exported before the
    // reference was added; it reads as a missing text.
  }
  if (showError) {
    engine::Log::Warning("LocalizationData: The item key:", reference, " code:", language,
                         " was not present in the dictionary.");
  }
  return {};
}

std::optional<LocalizationData> LocalizationData::FromJson(const nlohmann::json& json,
                                                           std::string& error) {
  if (!json.is_object()) {
    error = "the localization data is not a JSON object";
    return std::nullopt;
  }
  for (const char* map : {"_keyList", "_langTable"}) {
    if (json.contains(map) && !json.at(map).is_object()) {
      error = std::string("\"") + map + "\" of the localization data is not a JSON object";
      return std::nullopt;
    }
  }
  LocalizationData data;
  try {
    if (json.contains("_translated"))
      data._translated = json.at("_translated").get<std::vector<std::string>>();
    if (json.contains("_keyList"))
      for (const auto& [reference, index] : json.at("_keyList").items()) {
        // A row index is a whole number that fits an int; converting anything else would be
        // undefined (a huge float) or point at another row (a fraction cut off).
        if (!index.is_number_integer() || !FitsInt(index)) {
          error = "\"" + reference + "\" of the localization data has no valid row index";
          return std::nullopt;
        }
        data._keyList.emplace(reference, index.get<int>());
      }
    if (json.contains("_langTable"))
      for (const auto& [code, table] : json.at("_langTable").items())
        data._langTable[code].data = table.at("data").get<std::vector<std::string>>();
  } catch (const nlohmann::json::exception& e) {
    error = std::string("malformed localization data: ") + e.what();
    return std::nullopt;
  }
  return data;
}

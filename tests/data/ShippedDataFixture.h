#pragma once

// The data the game ships with, loaded from the built assets folder through the game's own
// loaders, as the shipped-data tests see it. The fixture loads master data in any offered
// language; the helpers read the texts and rows the tests compare.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppConfig.h"
#include "core/EgoPoint.h"
#include "core/SettingsStore.h"
#include "data/Data.h"
#include "data/Gss.h"
#include "data/GssDataHelper.h"
#include "data/ReadFukidasiList.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizationSetup.h"
#include "localization/LocalizedAssets.h"
#include "localization/TextLocalization.h"

namespace shipped_data {

using App::Data;

inline constexpr std::array<std::string_view, 3> ROUTES = {"ID", "SE", "MU"};

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

inline std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

inline std::optional<float> ParseFloat(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Whether UTF-8 text holds hiragana or katakana (U+3040 to U+30FF, lead byte E3 and second
// byte 81 to 83). The CJK brackets that Korean text uses too lie below, at E3 80.
inline bool HasKana(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    auto lead = static_cast<unsigned char>(text[i]);
    auto next = static_cast<unsigned char>(text[i + 1]);
    if (lead == 0xE3 && next >= 0x81 && next <= 0x83) return true;
  }
  return false;
}

// The format placeholders ("{0}", "{1}", …) a text takes, in any order.
inline std::multiset<std::string> Placeholders(std::string_view text) {
  std::multiset<std::string> found;
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    std::string_view inside = text.substr(open + 1, close - open - 1);
    if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string_view::npos)
      found.emplace(text.substr(open, close - open + 1));
  }
  return found;
}

inline std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The error lines of the debug log written while it lives: the loaders report bad data there
// (duplicate text keys, missing sheets, unreadable amounts) and carry on. The localized picture
// atlases are art, drawn and checked with the rest of the art; a missing one only keeps the
// previous atlas, so its line is not counted against the data.
class ErrorLines {
 public:
  ErrorLines()
      : id_(engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
          if (level == engine::LogLevel::Error && !line.starts_with("SpriteAtlas:")) lines_.emplace_back(line);
        })) {}
  ~ErrorLines() { engine::Log::RemoveSink(id_); }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  int id_;
  std::vector<std::string> lines_;
};

class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    // The balloon list looks for an older save's read list in the player's store.
    SettingsStore::OpenInMemory();
    previousRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(EGO_ASSET_DIR);
    engine::AssetResult<AppConfig> config = AppConfig::Load(false);
    ASSERT_TRUE(config) << config.error;
    config_ = *config.value;
    AppConfig::SetData(config_);
    tableSetErrors_ = Tovenik::GssDataHelper::LoadConfiguredTableSets();
    LocalizationSetup::Install();
    LanguageManager::SetLanguageSettingSource([this] { return language_; });
    savedTextTables_ = Data::TextTables();
    Data::TextTables() = {.clear = &TextLocalization::Clear, .read = &TextLocalization::ReadTables};
    ReadFukidasiList::Unload();
    ASSERT_FALSE(config_.buildInfo.LANG_LIST.empty());
    Load(config_.buildInfo.LANG_LIST.front());
  }

  void TearDown() override {
    // Suites that load scenes after this one in the same process need the hooks the text tables
    // installed at start.
    Data::TextTables() = savedTextTables_;
    TextLocalization::Clear();
    ReadFukidasiList::Unload();
    LocalizationSetup::Uninstall();
    Tovenik::GssDataHelper::SetTableSets({});
    AppConfig::SetData(AppConfig{});
    engine::Assets::SetRoot(previousRoot_);
    SettingsStore::Close();
  }

  // Loads master data in the language of that name, as a change of language does; returns
  // the error lines the load wrote.
  std::vector<std::string> Load(const std::string& language) {
    language_ = language;
    ErrorLines errors;
    Data::Init();
    return errors.Lines();
  }

  // The text table of every offered language, by language name.
  std::map<std::string, TextLocalization::Table> TextsByLanguage() {
    std::map<std::string, TextLocalization::Table> texts;
    for (const std::string& language : config_.buildInfo.LANG_LIST) {
      Load(language);
      texts[language] = TextLocalization::STRINGS_TABLE;
    }
    return texts;
  }

  // The scenario row of that number; fails the test when there is none.
  const Data::Row* Scenario(std::string_view no) {
    auto found = std::find(Data::SCENARIO_DATA_KEY.begin(), Data::SCENARIO_DATA_KEY.end(), no);
    if (found == Data::SCENARIO_DATA_KEY.end()) {
      ADD_FAILURE() << "no scenario " << no;
      return nullptr;
    }
    return &Data::SCENARIO_DATA[static_cast<size_t>(found - Data::SCENARIO_DATA_KEY.begin())];
  }

  // The first value of a GameData key as an integer; fails the test when it is not one.
  std::optional<int> IntValue(const std::string& key) {
    auto found = Data::DIC.find(key);
    if (found == Data::DIC.end() || found->second.empty()) {
      ADD_FAILURE() << "GameData has no " << key;
      return std::nullopt;
    }
    std::optional<int> value = ParseInt(found->second.front());
    if (!value) ADD_FAILURE() << key << " is \"" << found->second.front() << "\", not an integer";
    return value;
  }

  AppConfig config_;
  std::vector<std::string> tableSetErrors_;
  std::string language_;

 private:
  std::string previousRoot_;
  Data::TextTableHooks savedTextTables_;
};

}  // namespace shipped_data

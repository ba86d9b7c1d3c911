#include "data/GssDataHelper.h"

#include <fstream>
#include <sstream>

#include "core/AppConfig.h"
#include "engine/Assets.h"
#include "engine/Log.h"

namespace Tovenik {
namespace {

GssDataHelper::TableSets& Sets() {
  static GssDataHelper::TableSets sets;
  return sets;
}

}  // namespace

void GssDataHelper::SetTableSets(TableSets tableSets) { Sets() = std::move(tableSets); }

const GssDataHelper::TableSets& GssDataHelper::GetTableSets() { return Sets(); }

GssObjectLoad GssDataHelper::LoadTableSet(const std::filesystem::path& folder,
                                          const std::string& assetName) {
  if (!GssObject::IsPlainName(assetName)) {
    GssObjectLoad load;
    load.error = "table set \"" + assetName + "\": not a plain asset name";
    return load;
  }
  std::filesystem::path path = folder / (assetName + ".json");
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    GssObjectLoad load;
    load.error = "table set " + assetName + ": cannot read " + path.string();
    return load;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return GssObject::Parse(text.str(), assetName);
}

std::vector<std::string> GssDataHelper::LoadTableSets(const std::filesystem::path& folder,
                                                      const std::vector<std::string>& assetNames) {
  TableSets sets;
  std::vector<std::string> errors;
  for (const std::string& name : assetNames) {
    GssObjectLoad load = LoadTableSet(folder, name);
    for (const std::string& warning : load.warnings) engine::Log::Warning(warning);
    if (!load) {
      engine::Log::Error(load.error);
      errors.push_back(load.error);
      continue;
    }
    sets.push_back(std::move(load.object));
  }
  SetTableSets(std::move(sets));
  return errors;
}

std::vector<std::string> GssDataHelper::LoadConfiguredTableSets() {
  return LoadTableSets(std::filesystem::path(engine::Assets::Root()) / TABLE_SET_FOLDER, AppConfig::Data().gssObject);
}

const GssObject* GssDataHelper::FindSet(std::string_view assetName) {
  for (const auto& set : Sets()) {
    if (set->Name() == assetName) return set.get();
  }
  return nullptr;
}

const GssTable* GssDataHelper::GetTable(std::string_view sheet, std::string_view assetName) {
  if (!assetName.empty()) {
    const GssObject* set = FindSet(assetName);
    return set == nullptr ? nullptr : set->GetTable(sheet);
  }
  for (const auto& set : Sets()) {
    if (const GssTable* table = set->GetTable(sheet)) return table;
  }
  return nullptr;
}

const GssTable* GssDataHelper::GetTableWithTag(std::string_view sheet, std::string_view tag) {
  for (const auto& set : Sets()) {
    if (set->TAG != tag) continue;
    if (const GssTable* table = set->GetTable(sheet)) return table;
  }
  return nullptr;
}

std::optional<std::vector<std::string>> GssDataHelper::GetSheetList(std::string_view assetName) {
  const GssObject* set = FindSet(assetName);
  if (set == nullptr) return std::nullopt;
  return set->GetSheetList();
}

std::optional<std::vector<std::string>> GssDataHelper::GetTableList(std::string_view assetName) {
  const GssObject* set = FindSet(assetName);
  if (set == nullptr) return std::nullopt;
  return set->GetTableList();
}

}  // namespace Tovenik

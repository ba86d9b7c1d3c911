#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GssObject.h"

namespace Tovenik {

// Looks tables up across the table sets the game ships with, in the order the configuration
// lists them, so that an earlier set wins when two hold a table of the same name.
class GssDataHelper {
 public:
  using TableSets = std::vector<std::shared_ptr<const GssObject>>;

  static void SetTableSets(TableSets tableSets);
  static const TableSets& GetTableSets();

  // The folder of the installed assets that holds the built table sets.
  static constexpr const char* TABLE_SET_FOLDER = "gss";

  // Reads the table set stored as <folder>/<assetName>.json.
  static GssObjectLoad LoadTableSet(const std::filesystem::path& folder,
                                    const std::string& assetName);
  // Loads the named table sets from `folder` in the given order and makes them the sets that
  // lookups search. A set that cannot be read is logged and left out; the errors are returned.
  static std::vector<std::string> LoadTableSets(const std::filesystem::path& folder,
                                                const std::vector<std::string>& assetNames);
  // Loads the table sets the configuration lists, from the "gss" folder of the installed
  // assets, as the game does once at start; the errors are returned as above.
  static std::vector<std::string> LoadConfiguredTableSets();

  // Without an asset name, the table from the first set that has one of that name; with one,
  // the table of the first set of that name, or none when that set lacks it.
  static const GssTable* GetTable(std::string_view sheet, std::string_view assetName = {});
  // The table from the first set whose tag is `tag` and that has it.
  static const GssTable* GetTableWithTag(std::string_view sheet, std::string_view tag);
  static std::optional<std::vector<std::string>> GetSheetList(std::string_view assetName);
  static std::optional<std::vector<std::string>> GetTableList(std::string_view assetName);

 private:
  static const GssObject* FindSet(std::string_view assetName);
};

}  // namespace Tovenik

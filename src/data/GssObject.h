#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/GssTable.h"
#include "data/Range.h"

namespace Tovenik {

class GssObject;

// The outcome of reading a table set: the set, or what was wrong with the asset.
struct GssObjectLoad {
  std::shared_ptr<GssObject> object;
  std::string error;
  // Notes on content that loaded but is outside the format (for example short rows).
  std::vector<std::string> warnings;

  explicit operator bool() const { return object != nullptr; }
};

// One table set: the parsed sheets of one spreadsheet, together with the import settings that
// produced them. The game only reads table sets; the import tool writes them.
class GssObject {
 public:
  std::string SSID;
  // Sheet names separated by ",".
  std::string SHEET_LIST;
  Range CELL_RANGE;
  int TITLE_LINES = 1;
  int SPLIT_COLUMN = -1;
  int SPLIT_COL_SKIP_LINES = 0;
  int SPLIT_ROWS = 0;
  std::vector<std::string> TO_TRANSLATE;
  std::string TAG;
  std::string OPTION;
  int SKIP_LINES = 0;

  // The asset name, such as "MasterData"; it is the file name of the stored asset.
  const std::string& Name() const { return name_; }
  // Whether `name` can stand alone as a file name: table sets and their translation files are
  // named after asset and sheet names, which must never reach into another folder.
  static bool IsPlainName(std::string_view name);
  void SetName(std::string name) { name_ = std::move(name); }

  std::vector<std::string> GetSheetList() const;
  // Table names in the order the tables were added.
  std::vector<std::string> GetTableList() const;
  const GssTable* GetTable(std::string_view name) const;

  // Adds a table under its name; a name already present keeps its table and false is returned.
  bool AddTable(GssTable table);
  void ClearTables();

  nlohmann::json ToJson() const;
  // Reads a stored table set. Missing members keep their defaults; a member of the wrong type
  // or a malformed tables list is an error that names the asset.
  static GssObjectLoad FromJson(const nlohmann::json& json, const std::string& assetName);
  static GssObjectLoad Parse(std::string_view text, const std::string& assetName);

 private:
  std::string name_;
  // The tables and the names they are found under, side by side in the order they were added.
  std::vector<std::string> names_;
  std::vector<GssTable> tables_;
  std::map<std::string, size_t, std::less<>> index_;
};

}  // namespace Tovenik

/*
 * Declares a set of static queries that need no Gss object and hold no state of their own. The
 * value queries return optionals, so a caller has to test the result before using it, while the
 * index queries return a plain int. GetTable and GetTableWithTag hand out the table itself, which
 * suits a caller that wants to put several questions to one sheet without a new lookup for each.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GssTable.h"

namespace Tovenik {

// The face of the table sets that game code calls. Each query finds the sheet in the first
// table set that has it, or only in the named set when an asset name is given, and asks the
// table. A missing sheet yields none, or 0 from the two index queries.
class Gss {
 public:
  using Row = GssTable::Row;

  static std::optional<std::vector<Row>> GetSheet(std::string_view sheet,
                                                  std::string_view assetName = {});
  // The optional names are positional: an asset name given as the fourth argument is taken as
  // keyColumn. To name a set and keep the default key column, pass {} before it, as in
  // GetData(sheet, key, column, {}, asset).
  static std::optional<std::string> GetData(std::string_view sheet, std::string_view key,
                                            std::string_view dataColumn,
                                            std::string_view keyColumn = {},
                                            std::string_view assetName = {});
  // The third argument is the column, not the asset name as in GetColumn, and a mix-up compiles
  // without complaint.
  static std::optional<Row> GetRow(std::string_view sheet, std::string_view key,
                                   std::string_view columnName = {},
                                   std::string_view assetName = {});
  static std::optional<std::vector<std::string>> GetTitleList(std::string_view sheet,
                                                              std::string_view assetName = {});
  // A missing sheet gives 0, so the result alone does not prove that the sheet was found.
  static int GetRowIndex(std::string_view sheet, std::string_view key, std::string_view column = {},
                         std::string_view assetName = {});
  static std::optional<std::vector<std::string>> GetColumn(std::string_view sheet,
                                                           std::string_view column,
                                                           std::string_view assetName = {});
  static std::optional<std::vector<Row>> GetColumns(std::string_view sheet, std::string_view column,
                                                    std::string_view assetName = {});
  static int GetColumnIndex(std::string_view sheet, std::string_view column,
                            std::string_view assetName = {});
  static std::optional<std::vector<Row>> GetRowRange(std::string_view sheet, std::string_view key,
                                                     std::string_view column = {},
                                                     std::string_view assetName = {});
  static std::optional<std::vector<Row>> GetRowRangeFull(std::string_view sheet,
                                                         std::string_view key,
                                                         std::string_view column = {},
                                                         std::string_view assetName = {});
  // Takes the data column before the key column, in the same order as GetData.
  static std::optional<std::vector<std::string>> GetColumnRange(std::string_view sheet,
                                                                std::string_view key,
                                                                std::string_view dataColumn,
                                                                std::string_view keyColumn = {},
                                                                std::string_view assetName = {});
  static std::optional<std::vector<std::string>> GetColumnRangeFull(
      std::string_view sheet, std::string_view key, std::string_view dataColumn,
      std::string_view keyColumn = {}, std::string_view assetName = {});
  // Null when the sheet is not found, so test it before use. The pointer is not the caller's to
  // delete.
  static const GssTable* GetTable(std::string_view sheet, std::string_view assetName = {});
  // The tag has no default, unlike the asset name of GetTable, and the result can likewise be
  // null.
  static const GssTable* GetTableWithTag(std::string_view sheet, std::string_view tag);
  // The asset name is required here, as there is no sheet to search by.
  static std::optional<std::vector<std::string>> GetTableList(std::string_view assetName);
};

}  // namespace Tovenik

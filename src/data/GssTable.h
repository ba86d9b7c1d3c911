#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovenik {

// One table of a spreadsheet table set: the column titles and the data rows, each row held as
// its cells joined by tab characters. Column arguments of the queries are titles; an empty
// title stands for the first column. A row shorter than the column a query reads is read as if
// the missing cell were empty (loading a table set reports such rows).
class GssTable {
 public:
  using Row = std::vector<std::string>;

  // The sheet name, or for a sub-table the sheet name, "/" and the block or section name.
  std::string name;
  std::vector<std::string> title_list;
  // Data rows only; the title lines are not part of it.
  std::vector<std::string> data;
  int title_lines = 1;

  static Row SplitRow(std::string_view line);
  static std::string JoinRow(const Row& cells);
  // Whether a tab-joined row has no cell with text in it.
  static bool IsEmptyRow(std::string_view line);

  // Every data row split into its cells.
  std::vector<Row> GetSheet() const;

  // Index of the first title equal to `title`, 0 for an empty title, -1 when none matches.
  int GetColumnIndex(std::string_view title) const;
  // Index of the first row whose cell in `column` equals `key`; -1 when none matches or the
  // column does not exist.
  int GetRowIndex(std::string_view key, std::string_view column = {}) const;
  std::optional<Row> GetRow(std::string_view key, std::string_view column = {}) const;
  // The `dataColumn` cell of the first row whose `keyColumn` cell equals `key`.
  std::optional<std::string> GetData(std::string_view key, std::string_view dataColumn,
                                     std::string_view keyColumn = {}) const;
  std::optional<std::vector<std::string>> GetColumn(std::string_view column) const;
  // For every row, the cells from the first to the last column whose title contains `column`.
  std::optional<std::vector<Row>> GetColumns(std::string_view column) const;
  // Every row whose `column` cell equals `key`, in order.
  std::vector<Row> GetRange(std::string_view key, std::string_view column) const;
  // The `dataColumn` cells of the rows whose `keyColumn` cell equals `key`.
  std::vector<std::string> GetRange(std::string_view key, std::string_view dataColumn,
                                    std::string_view keyColumn) const;
  // The block that starts at the first row whose `column` cell equals `key` and goes on over
  // the rows below it while their `column` cell is empty and the row is not entirely empty.
  std::optional<std::vector<Row>> GetRangeFull(std::string_view key, std::string_view column) const;
  std::optional<std::vector<std::string>> GetRangeFull(std::string_view key,
                                                       std::string_view dataColumn,
                                                       std::string_view keyColumn) const;

  // Index of the first data row with fewer cells than there are titles, or -1.
  int FirstShortRow() const;

  bool operator==(const GssTable&) const = default;

 private:
  // Rows whose `column` cell equals `key`, as indices; empty when the column does not exist.
  std::vector<int> MatchingRows(std::string_view key, int column) const;
  // The rows of the block that GetRangeFull describes, or none when `key` is not found.
  std::optional<std::vector<Row>> FullBlock(std::string_view key, int column) const;
};

}  // namespace Tovenik

#include "data/GssTable.h"

#include <algorithm>

namespace Tovenik {
namespace {

// The cell at `index` of a tab-joined row, read without splitting the whole row. A row that
// ends before that cell reads as an empty cell.
std::string_view CellOf(std::string_view line, int index) {
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) return {};
    start = tab + 1;
  }
  size_t end = line.find('\t', start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

bool GssTable::IsEmptyRow(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == '\t'; });
}

GssTable::Row GssTable::SplitRow(std::string_view line) {
  Row cells;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.emplace_back(line.substr(start));
      return cells;
    }
    cells.emplace_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

std::string GssTable::JoinRow(const Row& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line.push_back('\t');
    line += cells[i];
  }
  return line;
}

std::vector<GssTable::Row> GssTable::GetSheet() const {
  std::vector<Row> rows;
  rows.reserve(data.size());
  for (const std::string& line : data) rows.push_back(SplitRow(line));
  return rows;
}

int GssTable::GetColumnIndex(std::string_view title) const {
  if (title.empty()) return 0;
  auto it = std::find(title_list.begin(), title_list.end(), title);
  return it == title_list.end() ? -1 : static_cast<int>(it - title_list.begin());
}

std::vector<int> GssTable::MatchingRows(std::string_view key, int column) const {
  std::vector<int> rows;
  if (column < 0) return rows;
  for (size_t i = 0; i < data.size(); ++i) {
    if (CellOf(data[i], column) == key) rows.push_back(static_cast<int>(i));
  }
  return rows;
}

int GssTable::GetRowIndex(std::string_view key, std::string_view column) const {
  int columnIndex = GetColumnIndex(column);
  if (columnIndex < 0) return -1;
  for (size_t i = 0; i < data.size(); ++i) {
    if (CellOf(data[i], columnIndex) == key) return static_cast<int>(i);
  }
  return -1;
}

std::optional<GssTable::Row> GssTable::GetRow(std::string_view key, std::string_view column) const {
  int index = GetRowIndex(key, column);
  if (index < 0) return std::nullopt;
  return SplitRow(data[index]);
}

std::optional<std::string> GssTable::GetData(std::string_view key, std::string_view dataColumn,
                                             std::string_view keyColumn) const {
  int dataIndex = GetColumnIndex(dataColumn);
  if (dataIndex < 0) return std::nullopt;
  int row = GetRowIndex(key, keyColumn);
  if (row < 0) return std::nullopt;
  return std::string(CellOf(data[row], dataIndex));
}

std::optional<std::vector<std::string>> GssTable::GetColumn(std::string_view column) const {
  int index = GetColumnIndex(column);
  if (index < 0) return std::nullopt;
  std::vector<std::string> cells;
  cells.reserve(data.size());
  for (const std::string& line : data) cells.emplace_back(CellOf(line, index));
  return cells;
}

std::optional<std::vector<GssTable::Row>> GssTable::GetColumns(std::string_view column) const {
  int first = -1;
  int last = -1;
  for (size_t i = 0; i < title_list.size(); ++i) {
    if (title_list[i].find(column) == std::string::npos) continue;
    if (first < 0) first = static_cast<int>(i);
    last = static_cast<int>(i);
  }
  if (first < 0) return std::nullopt;
  std::vector<Row> rows;
  rows.reserve(data.size());
  for (const std::string& line : data) {
    Row cells;
    for (int k = first; k <= last; ++k) cells.emplace_back(CellOf(line, k));
    rows.push_back(std::move(cells));
  }
  return rows;
}

std::vector<GssTable::Row> GssTable::GetRange(std::string_view key, std::string_view column) const {
  std::vector<Row> rows;
  for (int index : MatchingRows(key, GetColumnIndex(column))) rows.push_back(SplitRow(data[index]));
  return rows;
}

std::vector<std::string> GssTable::GetRange(std::string_view key, std::string_view dataColumn,
                                            std::string_view keyColumn) const {
  std::vector<std::string> cells;
  int dataIndex = GetColumnIndex(dataColumn);
  if (dataIndex < 0) return cells;
  for (int index : MatchingRows(key, GetColumnIndex(keyColumn))) {
    cells.emplace_back(CellOf(data[index], dataIndex));
  }
  return cells;
}

std::optional<std::vector<GssTable::Row>> GssTable::FullBlock(std::string_view key,
                                                              int column) const {
  std::vector<int> matches = MatchingRows(key, column);
  if (matches.empty()) return std::nullopt;
  std::vector<Row> rows;
  rows.push_back(SplitRow(data[matches.front()]));
  for (size_t i = matches.front() + 1; i < data.size(); ++i) {
    if (IsEmptyRow(data[i]) || !CellOf(data[i], column).empty()) break;
    rows.push_back(SplitRow(data[i]));
  }
  return rows;
}

std::optional<std::vector<GssTable::Row>> GssTable::GetRangeFull(std::string_view key,
                                                                 std::string_view column) const {
  return FullBlock(key, GetColumnIndex(column));
}

std::optional<std::vector<std::string>> GssTable::GetRangeFull(std::string_view key,
                                                               std::string_view dataColumn,
                                                               std::string_view keyColumn) const {
  int dataIndex = GetColumnIndex(dataColumn);
  if (dataIndex < 0) return std::nullopt;
  std::optional<std::vector<Row>> rows = FullBlock(key, GetColumnIndex(keyColumn));
  if (!rows) return std::nullopt;
  std::vector<std::string> cells;
  for (const Row& row : *rows) {
    cells.push_back(static_cast<size_t>(dataIndex) < row.size() ? row[dataIndex] : std::string());
  }
  return cells;
}

int GssTable::FirstShortRow() const {
  for (size_t i = 0; i < data.size(); ++i) {
    size_t cells = std::count(data[i].begin(), data[i].end(), '\t') + 1;
    if (cells < title_list.size()) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace Tovenik

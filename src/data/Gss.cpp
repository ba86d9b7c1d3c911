/*
 * Answers sheet queries in two steps: GssDataHelper finds the table by sheet and asset name, then
 * the table itself does the search. The sheet, cell, row, column and range queries go through Ask,
 * which takes its result type from the lambda it is given, so the lambda also settles what a
 * missing sheet yields. The two index queries fetch the table through GetTable and turn a null
 * into 0 themselves. Nothing is kept here between calls, so each query looks its table up again.
 */
#include "data/Gss.h"

#include <utility>

#include "data/GssDataHelper.h"

namespace Tovenik {
namespace {

// Runs `query` on the sheet's table; a missing sheet gives the query's empty result.
template <class Query>
auto Ask(std::string_view sheet, std::string_view assetName, Query query) {
  using Result = decltype(query(std::declval<const GssTable&>()));
  // Null means that no table was found. The asset name is passed on unchanged, even when empty.
  const GssTable* table = GssDataHelper::GetTable(sheet, assetName);
  // Both returns must have the one type deduced for Ask, hence Result{}. When the lambda returns
  // an optional, this is none; when it returned a plain vector, this would be an empty vector, and
  // the caller would get a value instead of none.
  if (table == nullptr) return Result{};
  return query(*table);
}

}  // namespace

std::optional<std::vector<Gss::Row>> Gss::GetSheet(std::string_view sheet,
                                                   std::string_view assetName) {
  // Capturing by reference works because Ask runs the lambda before it returns; the lambda must
  // not be stored for later.
  return Ask(sheet, assetName,
             [&](const GssTable& table) { return std::optional(table.GetSheet()); });
}

std::optional<std::string> Gss::GetData(std::string_view sheet, std::string_view key,
                                        std::string_view dataColumn, std::string_view keyColumn,
                                        std::string_view assetName) {
  // The three names share one type, so a swapped pair would still compile; keep the order key,
  // data column, key column.
  return Ask(sheet, assetName,
             [&](const GssTable& table) { return table.GetData(key, dataColumn, keyColumn); });
}

std::optional<Gss::Row> Gss::GetRow(std::string_view sheet, std::string_view key,
                                    std::string_view columnName, std::string_view assetName) {
  return Ask(sheet, assetName,
             [&](const GssTable& table) { return table.GetRow(key, columnName); });
}

std::optional<std::vector<std::string>> Gss::GetTitleList(std::string_view sheet,
                                                          std::string_view assetName) {
  // The titles are copied, so the caller's list does not depend on the table. Without the
  // std::optional wrapper, a missing sheet would come back as an empty list that looks like a
  // found one.
  return Ask(sheet, assetName,
             [&](const GssTable& table) { return std::optional(table.title_list); });
}

int Gss::GetRowIndex(std::string_view sheet, std::string_view key, std::string_view column,
                     std::string_view assetName) {
  const GssTable* table = GetTable(sheet, assetName);
  // An int has no empty state, so 0 stands for a missing sheet. A caller that must know whether
  // the sheet exists can test GetTable for null.
  return table == nullptr ? 0 : table->GetRowIndex(key, column);
}

std::optional<std::vector<std::string>> Gss::GetColumn(std::string_view sheet,
                                                       std::string_view column,
                                                       std::string_view assetName) {
  return Ask(sheet, assetName, [&](const GssTable& table) { return table.GetColumn(column); });
}

std::optional<std::vector<Gss::Row>> Gss::GetColumns(std::string_view sheet,
                                                     std::string_view column,
                                                     std::string_view assetName) {
  return Ask(sheet, assetName, [&](const GssTable& table) { return table.GetColumns(column); });
}

int Gss::GetColumnIndex(std::string_view sheet, std::string_view column,
                        std::string_view assetName) {
  const GssTable* table = GetTable(sheet, assetName);
  return table == nullptr ? 0 : table->GetColumnIndex(column);
}

std::optional<std::vector<Gss::Row>> Gss::GetRowRange(std::string_view sheet, std::string_view key,
                                                      std::string_view column,
                                                      std::string_view assetName) {
  // The wrapper makes the lambda's result an optional, so a missing sheet gives none and not an
  // empty range.
  return Ask(sheet, assetName,
             [&](const GssTable& table) { return std::optional(table.GetRange(key, column)); });
}

std::optional<std::vector<Gss::Row>> Gss::GetRowRangeFull(std::string_view sheet,
                                                          std::string_view key,
                                                          std::string_view column,
                                                          std::string_view assetName) {
  return Ask(sheet, assetName,
             [&](const GssTable& table) { return table.GetRangeFull(key, column); });
}

std::optional<std::vector<std::string>> Gss::GetColumnRange(std::string_view sheet,
                                                            std::string_view key,
                                                            std::string_view dataColumn,
                                                            std::string_view keyColumn,
                                                            std::string_view assetName) {
  return Ask(sheet, assetName, [&](const GssTable& table) {
    // Three arguments select the overload that takes a data column; GetRowRange calls the
    // two-argument form.
    return std::optional(table.GetRange(key, dataColumn, keyColumn));
  });
}

std::optional<std::vector<std::string>> Gss::GetColumnRangeFull(std::string_view sheet,
                                                                std::string_view key,
                                                                std::string_view dataColumn,
                                                                std::string_view keyColumn,
                                                                std::string_view assetName) {
  return Ask(sheet, assetName,
             [&](const GssTable& table) { return table.GetRangeFull(key, dataColumn, keyColumn); });
}

const GssTable* Gss::GetTable(std::string_view sheet, std::string_view assetName) {
  return GssDataHelper::GetTable(sheet, assetName);
}

const GssTable* Gss::GetTableWithTag(std::string_view sheet, std::string_view tag) {
  // Here the tag, not an asset name, narrows the lookup, and a null result reaches the caller
  // unchecked.
  return GssDataHelper::GetTableWithTag(sheet, tag);
}

std::optional<std::vector<std::string>> Gss::GetTableList(std::string_view assetName) {
  return GssDataHelper::GetTableList(assetName);
}

}  // namespace Tovenik

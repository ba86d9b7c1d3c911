#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The translated texts of spreadsheet cells. The table import replaces the cells of
// translated columns by "[refs]" followed by a reference (the sheet, "/" and the cell's
// column letters and row number, or for a cell that pointed at another cell, the sheet, "/"
// and that cell's address); this asset holds, per language code, the text of every reference.
class LocalizationData {
 public:
  static constexpr std::string_view REFERENCE_PREFIX = "[refs]";

  // The texts of one language, in row-index order.
  struct LocalizationTable {
    std::vector<std::string> data;
  };

  // The table sets whose cells were replaced by references.
  std::vector<std::string> _translated;
  // Reference → row index into each language's texts.
  std::map<std::string, int, std::less<>> _keyList;
  // Language code → the texts of that language.
  std::map<std::string, LocalizationTable, std::less<>> _langTable;

  // The process-wide instance, or null while none is installed.
  static const LocalizationData* Instance();
  static void SetInstance(std::shared_ptr<const LocalizationData> instance);
  // Reads the asset and installs it as the instance; returns what failed, empty on success.
  static std::string LoadInstance(std::string_view assetName);

  // Whether `check` is a reference.
  static bool IsKey(std::string_view check);
  // The text of a reference in the language `code` (the current language when none is
  // given). A text that is not a reference, or any text while no instance is installed, is
  // returned unchanged; an unknown reference gives empty text and, with showError, a log line.
  static std::string Get(std::string_view org, std::optional<std::string_view> code = std::nullopt,
                         bool showError = true);

  // Reads the stored form; `error` says what was wrong when the result is none.
  static std::optional<LocalizationData> FromJson(const nlohmann::json& json, std::string& error);
};

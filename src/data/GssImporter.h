#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GssFetch.h"
#include "data/GssObject.h"

namespace Tovenik {

// What an import found wrong. Errors mean the table set must not be used; warnings point at
// content outside the export format that the import worked around.
struct GssImportReport {
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
  // The export text that was parsed, as fetched from the web service by UpdateGss.
  std::string exportText;

  bool Ok() const { return errors.empty(); }
};

struct GssImportOptions {
  // Set when the build offers languages: the cells of translated columns then become
  // references, and their texts are written for translators to files under this folder.
  std::optional<std::filesystem::path> translationRoot;
};

// Turns a spreadsheet's export text into the tables of a table set, following the set's import
// settings: the cell range, the title lines, the side-by-side and stacked splits and the
// columns to translate. Every line of the export text is a sheet name, a tab and that row's
// cells; lines of different sheets may be interleaved.
class GssImporter {
 public:
  static constexpr std::string_view TRANSLATION_FOLDER = "Externals/翻訳/シート別";
  static constexpr std::string_view REFERENCE_PREFIX = "[refs]";

  explicit GssImporter(GssImportOptions options = {});

  // Fetches the export text of the table set's spreadsheet and imports it.
  GssImportReport UpdateGss(GssObject& tableSet, const GssHttpGet& get,
                            std::string_view endpoint) const;
  // Replaces the tables of `tableSet` with those parsed from `text`.
  GssImportReport SetGss(GssObject& tableSet, std::string_view text) const;

  // Spreadsheet column letters of a 0-based column index: 0 is A, 25 is Z, 26 is AA.
  static std::string ExcelColumn(int index);
  // Where the translator's file of one sheet of a table set goes.
  static std::filesystem::path TranslationFile(const std::filesystem::path& root,
                                               std::string_view assetName, std::string_view sheet);

 private:
  GssImportOptions options_;
};

}  // namespace Tovenik

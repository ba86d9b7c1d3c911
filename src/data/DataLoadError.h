#pragma once

#include <string>

namespace App {

// One place where master data breaks its format: the asset (or table set) and sheet it is in,
// the line (from 1; 0 when the fault is not on one line) and what is wrong there. In a text
// asset the line counts every line of the file; in a table-set sheet it counts the data rows
// below the titles, since the titles and skipped lines of the export are not kept.
struct DataLoadError {
  std::string asset;
  std::string sheet;
  int line = 0;
  std::string message;

  // "asset, sheet "S", line N: message", leaving out what is not known.
  std::string Text() const;

  bool operator==(const DataLoadError&) const = default;
};

}  // namespace App

#pragma once

namespace Tovenik {

// The part of a sheet that an import reads, in 1-based spreadsheet rows and columns. A zero
// bound means the sheet is not cut on that side.
struct Range {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  // Number of leading rows above the range.
  int skipTop() const;
  // Number of leading columns left of the range.
  int skipLeft() const;
  bool isDefined() const;

  bool operator==(const Range&) const = default;
};

}  // namespace Tovenik

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"

// The stored text of a date-time: the decimal digits of its 64-bit code (DateTime::ToBinary),
// which reads as a negative number for local times because their kind sets the top bit.
class TimeExtensions {
 public:
  TimeExtensions() = delete;

  static std::string ToBinaryString(const DateTime& dateTime);
  // None when the text is not a plain decimal 64-bit integer (no sign but "-", no spaces)
  // or is not a valid code.
  static std::optional<DateTime> Convert2DateTime(std::string_view text);
};

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/StatusRegistry.h"

// The numbered entries of a progress list as the save-data interface walks them: entries Min()
// to Max() of the list, each under the key GetTitle(i), read and set through the list's own
// Get and Set so that setting an entry has the same effects as the game's own calls.
namespace ProgressRange {

// Entries that hold a count, such as pages read; a value that is no decimal integer is
// refused.
template <class List>
Tovenik::DataRange OfInt() {
  return {
      .Min = [] { return List::Min(); },
      .Max = [] { return List::Max(); },
      .TitleList = [] { return List::TitleList(); },
      .GetTitle = [](int index) { return List::GetTitle(index); },
      .Get = [](std::string_view key) { return Tovenik::StatusProperty::IntText(List::Get(key)); },
      .Set =
          [](std::string_view key, std::string_view value) {
            std::optional<int> number = Tovenik::StatusProperty::ParseInt(value);
            if (number) List::Set(key, *number);
            return number.has_value();
          },
  };
}

// Entries that hold a text, such as a chosen answer.
template <class List>
Tovenik::DataRange OfText() {
  return {
      .Min = [] { return List::Min(); },
      .Max = [] { return List::Max(); },
      .TitleList = [] { return List::TitleList(); },
      .GetTitle = [](int index) { return List::GetTitle(index); },
      .Get = [](std::string_view key) { return std::string(List::Get(key)); },
      .Set =
          [](std::string_view key, std::string_view value) {
            List::Set(key, value);
            return true;
          },
  };
}

}  // namespace ProgressRange

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One property of a player status class (PlayerStatus, PlayerResult, Settings) as the save
// data lists and sets it: its name in code, its display title, whether save data leaves it
// out, and its value as text. The text forms are fixed because saved copies and status
// listings carry them: integers in decimal, booleans "True" and "False", amounts as their
// display text and texts as they are.
//
// The status classes declare their properties in a table of these, in the order the save data
// must list them, built with the helpers below from the classes' own accessors.
struct StatusProperty {
  // Reads the value as text.
  using Getter = std::string (*)();
  // Sets the value from text; false (and a log line) when the text is not a value of the
  // property's type, in which case nothing is stored.
  using Setter = bool (*)(std::string_view text);

  std::string_view name;
  // Empty when the property is listed under its name.
  std::string_view title;
  bool hidden = false;
  Getter get = nullptr;
  // None for a read-only property.
  Setter set = nullptr;

  std::string_view DisplayTitle() const { return title.empty() ? name : title; }
  bool ReadOnly() const { return set == nullptr; }

  static std::string IntText(std::int32_t value) { return std::to_string(value); }
  static std::string BoolText(bool value) { return value ? "True" : "False"; }
  // A decimal 32-bit integer with an optional sign; nothing else around it.
  static std::optional<std::int32_t> ParseInt(std::string_view text);
  // "true" or "false" in any case.
  static std::optional<bool> ParseBool(std::string_view text);
  // Logs that a text given for a property is not a value of its type.
  static void LogRejected(std::string_view text, std::string_view expected);

  template <std::int32_t (*Get)(), void (*Set)(std::int32_t)>
  static constexpr StatusProperty Int(std::string_view name, std::string_view title, bool hidden = false) {
    return {name, title, hidden, [] { return IntText(Get()); }, [](std::string_view text) {
              std::optional<std::int32_t> value = ParseInt(text);
              if (!value) {
                LogRejected(text, "a decimal integer");
                return false;
              }
              Set(*value);
              return true;
            }};
  }

  template <bool (*Get)(), void (*Set)(bool)>
  static constexpr StatusProperty Bool(std::string_view name, std::string_view title, bool hidden = false) {
    return {name, title, hidden, [] { return BoolText(Get()); }, [](std::string_view text) {
              std::optional<bool> value = ParseBool(text);
              if (!value) {
                LogRejected(text, "True or False");
                return false;
              }
              Set(*value);
              return true;
            }};
  }

  template <std::string (*Get)(), void (*Set)(std::string_view)>
  static constexpr StatusProperty Text(std::string_view name, std::string_view title, bool hidden = false) {
    return {name, title, hidden, [] { return Get(); }, [](std::string_view text) {
              Set(text);
              return true;
            }};
  }

  template <std::int32_t (*Get)()>
  static constexpr StatusProperty ReadOnlyInt(std::string_view name, std::string_view title, bool hidden = false) {
    return {name, title, hidden, [] { return IntText(Get()); }, nullptr};
  }

  template <std::string (*Get)()>
  static constexpr StatusProperty ReadOnlyText(std::string_view name, std::string_view title, bool hidden = false) {
    return {name, title, hidden, [] { return Get(); }, nullptr};
  }
};

#include "core/StatusProperty.h"

#include <cassert>
#include <charconv>

#include "core/EgoPoint.h"
#include "engine/Log.h"

namespace Tovenik {
namespace {

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  // from_chars takes no "+", which a decimal number may carry; a sign after it is no number.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// Wraps a typed setter into one from text, which refuses (and logs) texts that do not parse.
template <class T, class Parse>
std::function<bool(std::string_view)> FromText(const std::string& name, std::function<void(T)> set, Parse parse,
                                               const char* expected) {
  if (!set) return {};
  return [name, set = std::move(set), parse, expected](std::string_view text) {
    std::optional<T> value = parse(text);
    if (!value) {
      StatusProperty::LogRejected(name, text, expected);
      return false;
    }
    set(*value);
    return true;
  };
}

}  // namespace

std::string StatusProperty::IntText(int value) { return std::to_string(value); }

std::string StatusProperty::FloatText(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  assert(error == std::errc{});
  return std::string(buffer, end);
}

std::string StatusProperty::BoolText(bool value) { return value ? "True" : "False"; }

std::optional<int> StatusProperty::ParseInt(std::string_view text) { return ParseNumber<int>(text); }

std::optional<float> StatusProperty::ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

std::optional<bool> StatusProperty::ParseBool(std::string_view text) {
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

void StatusProperty::LogRejected(std::string_view name, std::string_view text, std::string_view expected) {
  engine::Log::Warning("Status value \"", text, "\" for ", name, " is not ", expected, "; nothing was stored");
}

StatusProperty StatusProperty::OfText(std::string name, std::string title, std::function<std::string()> get,
                                      std::function<void(std::string_view)> set) {
  std::function<bool(std::string_view)> fromText;
  if (set) fromText = [set = std::move(set)](std::string_view text) {
    set(text);
    return true;
  };
  return {std::move(name), std::move(title), false, std::move(get), std::move(fromText)};
}

StatusProperty StatusProperty::OfInt(std::string name, std::string title, std::function<int()> get,
                                     std::function<void(int)> set) {
  auto fromText = FromText(name, std::move(set), ParseInt, "a decimal integer");
  return {std::move(name), std::move(title), false, [get = std::move(get)] { return IntText(get()); },
          std::move(fromText)};
}

StatusProperty StatusProperty::OfFloat(std::string name, std::string title, std::function<float()> get,
                                       std::function<void(float)> set) {
  auto fromText = FromText(name, std::move(set), ParseFloat, "a decimal number");
  return {std::move(name), std::move(title), false, [get = std::move(get)] { return FloatText(get()); },
          std::move(fromText)};
}

StatusProperty StatusProperty::OfBool(std::string name, std::string title, std::function<bool()> get,
                                      std::function<void(bool)> set) {
  auto fromText = FromText(name, std::move(set), ParseBool, "True or False");
  return {std::move(name), std::move(title), false, [get = std::move(get)] { return BoolText(get()); },
          std::move(fromText)};
}

StatusProperty StatusProperty::OfAmount(std::string name, std::string title, std::function<EgoPoint()> get,
                                        std::function<void(const EgoPoint&)> set) {
  std::function<void(EgoPoint)> byValue;
  if (set) byValue = [set = std::move(set)](EgoPoint amount) { set(amount); };
  auto fromText = FromText(name, std::move(byValue), EgoPoint::CreateInstance, "an amount of EGO");
  return {std::move(name), std::move(title), false, [get = std::move(get)] { return get().ToString(); },
          std::move(fromText)};
}

}  // namespace Tovenik

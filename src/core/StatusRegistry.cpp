#include "core/StatusRegistry.h"

#include <cassert>
#include <charconv>
#include <map>

namespace Tovenik {
namespace {

std::map<std::string, StatusClass, std::less<>>& Classes() {
  static std::map<std::string, StatusClass, std::less<>> classes;
  return classes;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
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

// Wraps a typed setter into one from text, which refuses texts that do not parse.
template <class T, class Parse>
std::function<bool(std::string_view)> FromText(std::function<void(T)> set, Parse parse) {
  if (!set) return {};
  return [set = std::move(set), parse](std::string_view text) {
    std::optional<T> value = parse(text);
    if (!value) return false;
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
  return {std::move(name), std::move(title), false, [get = std::move(get)] { return IntText(get()); },
          FromText(std::move(set), ParseInt)};
}

StatusProperty StatusProperty::OfFloat(std::string name, std::string title, std::function<float()> get,
                                       std::function<void(float)> set) {
  return {std::move(name), std::move(title), false, [get = std::move(get)] { return FloatText(get()); },
          FromText(std::move(set), ParseFloat)};
}

StatusProperty StatusProperty::OfBool(std::string name, std::string title, std::function<bool()> get,
                                      std::function<void(bool)> set) {
  return {std::move(name), std::move(title), false, [get = std::move(get)] { return BoolText(get()); },
          FromText(std::move(set), ParseBool)};
}

const StatusProperty* StatusClass::FindProperty(std::string_view propertyName) const {
  for (const StatusProperty& p : properties)
    if (p.name == propertyName) return &p;
  return nullptr;
}

const StatusClass& StatusRegistry::Register(StatusClass statusClass) {
  std::string name = statusClass.name;
  auto [it, added] = Classes().emplace(std::move(name), std::move(statusClass));
  assert(added && "a status class is registered once");
  (void)added;
  return it->second;
}

const StatusClass* StatusRegistry::Find(std::string_view name) {
  auto it = Classes().find(name);
  return it == Classes().end() ? nullptr : &it->second;
}

std::vector<const StatusClass*> StatusRegistry::All() {
  std::vector<const StatusClass*> all;
  for (const auto& [name, statusClass] : Classes()) all.push_back(&statusClass);
  return all;
}

}  // namespace Tovenik

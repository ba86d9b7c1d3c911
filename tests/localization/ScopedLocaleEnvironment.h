#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace loc_test {

// Sets the locale variables of the environment for one test and puts the previous values back
// afterwards. A variable given no value is unset.
class ScopedLocaleEnvironment {
 public:
  static constexpr const char* VARIABLES[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

  ScopedLocaleEnvironment() {
    for (const char* name : VARIABLES) {
      const char* value = std::getenv(name);
      saved_[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(name);
    }
  }
  ~ScopedLocaleEnvironment() {
    for (const auto& [name, value] : saved_) Set(name.c_str(), value);
  }
  ScopedLocaleEnvironment(const ScopedLocaleEnvironment&) = delete;
  ScopedLocaleEnvironment& operator=(const ScopedLocaleEnvironment&) = delete;

  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace loc_test

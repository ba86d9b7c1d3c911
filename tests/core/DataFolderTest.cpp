#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/DataFolder.h"

namespace {

// Sets an environment variable for one scope (an empty value unsets it) and restores it after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    Apply(value.empty() ? std::nullopt : std::optional<std::string>(value));
  }
  ~ScopedEnvironment() { Apply(previous_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

  const char* name_;
  std::optional<std::string> previous_;
};

TEST(DataFolderTest, CommandLineBeatsEnvironmentWhichBeatsTheUsersDataHome) {
  struct Case {
    const char* commandLine;
    const char* egoDataDir;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"", "", "/xdg/data", "/home/player", "/xdg/data/ego-reading-room"},
      {"", "", "", "/home/player", "/home/player/.local/share/ego-reading-room"},
      {"", "", "relative/data", "/home/player", "/home/player/.local/share/ego-reading-room"},
      {"", "/games/ego", "/xdg/data", "/home/player", "/games/ego"},
      {"/flag/dir", "/games/ego", "/xdg/data", "/home/player", "/flag/dir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnvironment egoDataDir("EGO_DATA_DIR", c.egoDataDir);
    ScopedEnvironment xdgDataHome("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnvironment home("HOME", c.home);
    DataFolder::SetOverride(c.commandLine);
    EXPECT_EQ(DataFolder::Path(), std::filesystem::path(c.expected));
    DataFolder::SetOverride({});
  }
}

}  // namespace

#include "engine/platform/SystemLanguage.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// SDL reads the user's preferred locales from this hint before asking the system, which lets
// the test play a user with any settings.
class SystemLanguageTest : public ::testing::Test {
 protected:
  ~SystemLanguageTest() override { SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES); }
};

TEST_F(SystemLanguageTest, TheFirstPreferredLocaleGivesTheLanguage) {
  struct Case {
    const char* setting;
    std::vector<std::string> locales;
    const char* language;
  };
  const Case cases[] = {
      {"ja_JP,en_US", {"ja-JP", "en-US"}, "ja"},
      {"ko", {"ko"}, "ko"},
      {"en_GB,ja", {"en-GB", "ja"}, "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    ASSERT_TRUE(SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, c.setting));
    EXPECT_EQ(SystemLanguage::PreferredLocales(), c.locales);
    EXPECT_EQ(SystemLanguage::PreferredLanguage(), c.language);
  }
}

}  // namespace
}  // namespace engine

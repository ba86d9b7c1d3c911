#include "engine/platform/Clipboard.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Copy and paste must work in a headless run (kept in the process) and with a video driver
// (SDL's clipboard), and a multi-byte text must come back whole.
TEST(ClipboardTest, TextComesBackWithAndWithoutVideo) {
  for (bool video : {false, true}) {
    SCOPED_TRACE(video ? "with video" : "without video");
    if (video) {
      ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    ASSERT_TRUE(Clipboard::SetText("自我 and Es"));
    EXPECT_EQ(Clipboard::GetText(), "自我 and Es");
    ASSERT_TRUE(Clipboard::SetText(""));
    EXPECT_EQ(Clipboard::GetText(), "");
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

}  // namespace
}  // namespace engine

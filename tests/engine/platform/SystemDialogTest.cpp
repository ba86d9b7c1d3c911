#include "engine/platform/SystemDialog.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Without a display the dialog cannot be shown; the caller must hear that rather than be told
// the player saw it, and the call must not wait for a click that can never come.
TEST(SystemDialogTest, WithoutADisplayItSaysWhyNothingWasShown) {
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr)
    GTEST_SKIP() << "a display is present; the dialog would wait for the player";
  DeviceResult shown = SystemDialog::ShowWarning("Ego", "Your saved progress could not be read.");
  EXPECT_FALSE(shown);
  EXPECT_NE(shown.error.find("cannot show the message"), std::string::npos) << shown.error;
}

}  // namespace
}  // namespace engine

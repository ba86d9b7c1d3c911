#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Picture.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

namespace testsupport {

// An RGB colour read back from a drawn frame.
struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Whether two colours agree within the rounding of blending and filtering.
inline bool Near(const Rgb& a, const Rgb& b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline Rgb PixelAt(const engine::Picture& picture, int x, int y) {
  const std::uint8_t* p = picture.At(x, y);
  return {p[0], p[1], p[2]};
}

// Draws the world off screen through the software renderer, as the game's screenshots do,
// with the installed assets (the built sample sprites and the font set) and a perspective
// camera at z = -10 looking along +z. Frames are read back as pictures.
class WorldRenderTest : public EngineTest {
 protected:
  static constexpr int WIDTH = 200;
  static constexpr int HEIGHT = 200;
  // An opaque white rectangle of 360×160 pixels that tests tint into solid colours.
  static constexpr const char* BLOCK = "sprites/sample/Window";

  void SetUp() override {
    previousRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(EGO_ASSET_DIR);
    app_ = std::make_unique<engine::Application>(engine);
    std::string error;
    ASSERT_TRUE(app_->OpenHeadless(&error, WIDTH, HEIGHT)) << error;
    cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
  }
  void TearDown() override {
    app_.reset();
    engine::Assets::SetRoot(previousRoot_);
  }

  // Steps one frame (which draws it) and reads it back.
  engine::Picture DrawFrame() {
    Step();
    return engine::ScreenCapture::Capture();
  }

  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;

 private:
  std::string previousRoot_;
  std::unique_ptr<engine::Application> app_;
};

}  // namespace testsupport

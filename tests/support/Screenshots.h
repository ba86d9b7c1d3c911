#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ios>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Picture.h"
#include "engine/platform/PictureFile.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"

namespace testsupport {

// Fails the test for every text shown that overflows its rectangle or lacks a glyph for one of
// its characters, naming the shot, the text and its object.
inline void ExpectReadable(engine::Engine& engine, const std::string& shot) {
  for (engine::Scene* scene : engine.scenes().LoadedScenes())
    for (engine::GameObject* root : scene->RootSnapshot())
      for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
        const engine::TextLayout& layout = text->layout();
        EXPECT_TRUE(layout.fits) << shot << ": \"" << text->text << "\" overflows " << text->gameObject()->Path();
        for (const engine::TextQuad& quad : layout.quads)
          if (quad.glyph.codePoint != quad.character)
            ADD_FAILURE() << shot << ": no glyph for U+" << std::hex << static_cast<int>(quad.character) << " in \""
                          << text->text << "\" at " << text->gameObject()->Path();
      }
}

// Checks that the screen is readable (ExpectReadable), then writes what it shows to
// build/test-output/screenshots/<folder>/<name>.png and returns it.
inline engine::Picture Screenshot(engine::Engine& engine, const std::string& folder, const std::string& name) {
  ExpectReadable(engine, name);
  const std::filesystem::path shots = std::filesystem::path(EGO_TEST_OUTPUT_DIR) / "screenshots" / folder;
  std::filesystem::create_directories(shots);
  engine::Picture picture = engine::ScreenCapture::Capture();
  engine::DeviceResult written = engine::PictureFile::WritePng(picture, (shots / (name + ".png")).string());
  EXPECT_TRUE(written) << written.error;
  return picture;
}

// A pixel's colour, for checking what a screenshot shows at a point.
struct Rgb {
  int r, g, b;
};

inline Rgb At(const engine::Picture& picture, int x, int y) {
  const std::uint8_t* p = picture.At(x, y);
  return {p[0], p[1], p[2]};
}

// Whether two colours are the same but for the blending of edges and fades.
inline bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24; }

}  // namespace testsupport

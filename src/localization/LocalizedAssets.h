#pragma once

#include <string>
#include <vector>

#include "engine/text/FontSet.h"

// What the language tables take from the app information asset, by name: the fonts of the
// font set in its order, and the per-language sprite atlases, each named after its language
// followed by "差分". The application frame installs them from the configuration at start-up.
struct LocalizedAssets {
  engine::FontSet fontSet;
  std::vector<std::string> atlasNames;

  // The names of the font set's fonts, in its order.
  std::vector<std::string> FontNames() const;

  static void Install(LocalizedAssets assets);
  static const LocalizedAssets& Installed();
};

#pragma once

#include <string>
#include <vector>

// What the language tables take from the app information asset, by name: the fonts of the
// font set in its order, and the per-language sprite atlases, each named after its language
// followed by "差分". The application frame installs them from the configuration at start-up.
struct LocalizedAssets {
  std::vector<std::string> fontNames;
  std::vector<std::string> atlasNames;

  static void Install(LocalizedAssets assets);
  static const LocalizedAssets& Installed();
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/text/FontSet.h"

// What the language tables take from the app information asset: the fonts of the font set in
// its order, and the per-language sprite atlases, each named after its language followed by
// "差分". The asset is JSON of the form
//
//   { "FONT": "fonts/FontSet.json",
//     "LOCALIZED_IMAGES": ["日本語差分", "英語差分", "韓国語差分"] }
//
// where FONT is the asset name of the font set and LOCALIZED_IMAGES the atlas names. The
// localization start-up installs it from the configuration's first appendix asset.
struct LocalizedAssets {
  engine::FontSet fontSet;
  std::vector<std::string> atlasNames;

  // The names of the font set's fonts, in its order.
  std::vector<std::string> FontNames() const;

  // Reads the app information asset `assetName` and the font set it names; the error says
  // what is missing or malformed.
  static engine::AssetResult<LocalizedAssets> Load(std::string_view assetName);

  static void Install(LocalizedAssets assets);
  static const LocalizedAssets& Installed();
};

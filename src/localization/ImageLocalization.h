#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "localization/Language.h"

// Pictures that carry text come in one sprite atlas per language; this holds the atlas of the
// current language, for the pictures to take their sprites from.
class ImageLocalization {
 public:
  static constexpr std::string_view ATLAS_SUFFIX = "差分";

  // The current language's atlas; null until one has been chosen.
  static std::shared_ptr<engine::SpriteAtlas> LOCALIZED_IMAGE;

  // Chooses the first atlas named after `language` followed by "差分". When none is, or its
  // folder cannot be read, the previous choice stays, so pictures keep the atlas they had.
  static void SelectAtlas(const std::vector<std::string>& atlasNames, LANGUAGE language);
};

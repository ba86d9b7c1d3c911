#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "localization/Language.h"

// Pictures that carry text come in one sprite atlas per language; this holds the atlas of the
// current language, by name, for the pictures to take their sprites from.
class ImageLocalization {
 public:
  static constexpr std::string_view ATLAS_SUFFIX = "差分";

  // The name of the current language's atlas; empty until one has been chosen.
  static std::string LOCALIZED_IMAGE;

  // Chooses the first atlas named after `language` followed by "差分". When none is, the
  // previous choice stays, so pictures keep the atlas they had.
  static void SelectAtlas(const std::vector<std::string>& atlasNames, LANGUAGE language);
};

#include "localization/ImageLocalization.h"

#include "engine/Log.h"

std::string ImageLocalization::LOCALIZED_IMAGE;

void ImageLocalization::SelectAtlas(const std::vector<std::string>& atlasNames, LANGUAGE language) {
  std::string wanted = std::string(LanguageName(language)) + std::string(ATLAS_SUFFIX);
  for (const std::string& name : atlasNames) {
    if (name == wanted) {
      LOCALIZED_IMAGE = name;
      return;
    }
  }
  engine::Log::Warning("ImageLocalization: no atlas ", wanted, "; keeping ",
                       LOCALIZED_IMAGE.empty() ? std::string("none") : LOCALIZED_IMAGE);
}

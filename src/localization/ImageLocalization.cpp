#include "localization/ImageLocalization.h"

#include <algorithm>

#include "engine/Log.h"

std::shared_ptr<engine::SpriteAtlas> ImageLocalization::LOCALIZED_IMAGE;

void ImageLocalization::SelectAtlas(const std::vector<std::string>& atlasNames, LANGUAGE language) {
  std::string wanted = std::string(LanguageName(language)) + std::string(ATLAS_SUFFIX);
  std::shared_ptr<engine::SpriteAtlas> atlas;
  if (std::find(atlasNames.begin(), atlasNames.end(), wanted) != atlasNames.end())
    atlas = engine::SpriteAtlas::Get(wanted);
  if (atlas) {
    LOCALIZED_IMAGE = std::move(atlas);
    return;
  }
  engine::Log::Warning("ImageLocalization: no atlas ", wanted, "; keeping ",
                       LOCALIZED_IMAGE ? LOCALIZED_IMAGE->name() : std::string("none"));
}

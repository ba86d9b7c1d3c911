#include "localization/LocalizedAssets.h"

namespace {

LocalizedAssets& Slot() {
  static LocalizedAssets assets;
  return assets;
}

}  // namespace

std::vector<std::string> LocalizedAssets::FontNames() const {
  std::vector<std::string> names;
  for (const engine::FontEntry& font : fontSet.Fonts()) names.push_back(font.name);
  return names;
}

void LocalizedAssets::Install(LocalizedAssets assets) { Slot() = std::move(assets); }

const LocalizedAssets& LocalizedAssets::Installed() { return Slot(); }

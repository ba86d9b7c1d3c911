#include "localization/LocalizedAssets.h"

namespace {

LocalizedAssets& Slot() {
  static LocalizedAssets assets;
  return assets;
}

}  // namespace

void LocalizedAssets::Install(LocalizedAssets assets) { Slot() = std::move(assets); }

const LocalizedAssets& LocalizedAssets::Installed() { return Slot(); }

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Assets.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace engine {

// Loads clips ("animations/<Name>.json") and controllers ("animators/<Name>.json") by name
// and keeps what loaded, so that the many copies of one prefab share a single clip. A file
// that fails to load is not kept: every animator that asks for it reports the fault again.
class AnimationLibrary {
 public:
  AnimationLibrary() = delete;

  static std::string ClipAssetName(std::string_view clipName);
  static std::string ControllerAssetName(std::string_view controllerName);

  static AssetResult<std::shared_ptr<const AnimationClip>> Clip(std::string_view clipName);
  static AssetResult<std::shared_ptr<const AnimatorController>> Controller(std::string_view controllerName);
};

}  // namespace engine

#include "engine/animation/AnimationLibrary.h"

#include <map>

namespace engine {
namespace {

// Keyed by the full path, so that tests that point the assets folder elsewhere never see a
// file of another folder.
template <class T>
std::map<std::string, std::shared_ptr<const T>>& Cache() {
  static std::map<std::string, std::shared_ptr<const T>> cache;
  return cache;
}

template <class T, class ParseFn>
AssetResult<std::shared_ptr<const T>> Load(const std::string& assetName, ParseFn parse) {
  AssetResult<std::shared_ptr<const T>> result;
  std::string path = Assets::PathOf(assetName);
  auto& cache = Cache<T>();
  if (auto it = cache.find(path); it != cache.end() && !path.empty()) {
    result.value = it->second;
    return result;
  }
  AssetResult<nlohmann::json> json = Assets::ReadJson(assetName);
  if (!json) {
    result.error = json.error;
    return result;
  }
  AssetResult<T> parsed = parse(*json.value);
  if (!parsed) {
    result.error = parsed.error;
    return result;
  }
  auto shared = std::make_shared<const T>(std::move(*parsed.value));
  cache[path] = shared;
  result.value = std::move(shared);
  return result;
}

}  // namespace

std::string AnimationLibrary::ClipAssetName(std::string_view clipName) {
  return "animations/" + std::string(clipName) + ".json";
}

std::string AnimationLibrary::ControllerAssetName(std::string_view controllerName) {
  return "animators/" + std::string(controllerName) + ".json";
}

AssetResult<std::shared_ptr<const AnimationClip>> AnimationLibrary::Clip(std::string_view clipName) {
  std::string assetName = ClipAssetName(clipName);
  return Load<AnimationClip>(assetName, [&](const nlohmann::json& json) { return AnimationClip::Parse(assetName, json); });
}

AssetResult<std::shared_ptr<const AnimatorController>> AnimationLibrary::Controller(std::string_view controllerName) {
  std::string assetName = ControllerAssetName(controllerName);
  return Load<AnimatorController>(assetName, [&](const nlohmann::json& json) {
    return AnimatorController::Parse(assetName, json, [](const std::string& clip) { return Clip(clip); });
  });
}

}  // namespace engine

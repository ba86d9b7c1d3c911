#include "core/BuildManifest.h"

#include <ctime>
#include <optional>

#include "engine/Assets.h"
#include "engine/DeviceClock.h"
#include "engine/Log.h"

namespace {

std::optional<BuildManifest> Read(const char* asset) {
  if (!engine::Assets::Exists(asset)) return std::nullopt;
  engine::AssetResult<nlohmann::json> document = engine::Assets::ReadJson(asset);
  if (!document || !document.value->is_object()) {
    engine::Log::Warning("Build manifest \"", asset, "\" is unreadable: ",
                         document ? "it does not hold a JSON object" : document.error);
    return std::nullopt;
  }
  const nlohmann::json& object = *document.value;
  BuildManifest manifest;
  // Build services add fields of their own; only these are kept, and a field that is not a
  // text is left empty.
  auto text = [&object](const char* key, std::string& out) {
    auto it = object.find(key);
    if (it != object.end() && it->is_string()) out = it->get<std::string>();
  };
  text("commitId", manifest.commitId);
  text("branch", manifest.branch);
  text("buildNumber", manifest.buildNumber);
  text("buildStartTime", manifest.buildStartTime);
  text("projectId", manifest.projectId);
  text("bundleId", manifest.bundleId);
  text("toolVersions", manifest.toolVersions);
  text("buildTargetName", manifest.buildTargetName);
  return manifest;
}

std::string UtcNowText() {
  std::time_t now = std::chrono::system_clock::to_time_t(engine::DeviceClock::Current().UtcNow());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

BuildManifest BuildManifest::Load() {
  if (std::optional<BuildManifest> manifest = Read(SERVICE_ASSET)) return *manifest;
  if (std::optional<BuildManifest> manifest = Read(LOCAL_ASSET)) return *manifest;
  BuildManifest manifest;
  manifest.buildStartTime = UtcNowText();
  return manifest;
}

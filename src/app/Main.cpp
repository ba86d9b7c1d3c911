#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/DataFolder.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "localization/LocalizationSetup.h"

#ifndef EGO_DEFAULT_ASSET_DIR
#define EGO_DEFAULT_ASSET_DIR "assets"
#endif

namespace {

// The scene a run starts with when none is named.
constexpr const char* FIRST_SCENE = "CoreSample";

// Runs the frame loop without a window at a fixed frame time: the end-to-end tests drive the
// game this way. Returns the process exit code.
int RunHeadless(const CommandLine& cl) {
  engine::Engine engine;
  std::string scene = cl.scene.empty() ? FIRST_SCENE : cl.scene;
  auto load = engine.scenes().LoadSceneAsync(scene);
  engine.Step(cl.frameTime);
  if (!load->error().empty()) {
    std::fprintf(stderr, "ego: %s\n", load->error().c_str());
    return 1;
  }
  for (long frame = 1; cl.frames == 0 || frame < cl.frames; ++frame) {
    if (engine.quitRequested()) break;
    engine.Step(cl.frameTime);
  }
  engine::Log::AutoTestEvent("HeadlessRunEnded frames=" + std::to_string(engine.clock().frameCount));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!cl) {
    std::fprintf(stderr, "ego: %s\n%s", error.c_str(), CommandLine::Usage());
    return 2;
  }
  if (cl->help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  engine::Assets::SetRoot(cl->assetDir.empty() ? EGO_DEFAULT_ASSET_DIR : cl->assetDir);
  if (!cl->dataDir.empty()) DataFolder::SetOverride(cl->dataDir);
  LocalizationSetup::Install();
  if (cl->headless) return RunHeadless(*cl);
  std::fprintf(stderr, "ego: the window front end is not built yet; run with --headless\n");
  return 1;
}

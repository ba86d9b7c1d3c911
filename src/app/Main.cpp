#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/AppCommon.h"
#include "core/AppConfig.h"
#include "core/DataFolder.h"
#include "core/SettingsStore.h"
#include "data/Data.h"
#include "data/GssDataHelper.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSimulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/PictureFile.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemDialog.h"
#include "localization/LocalizationSetup.h"
#include "menus/SceneTitle.h"
#include "scene/DeveloperConsole.h"
#include "scene/OnClickHandler.h"
#include "scene/SceneTransition.h"
#include "services/AnalyticsManager.h"

#ifndef EGO_DEFAULT_ASSET_DIR
#define EGO_DEFAULT_ASSET_DIR "assets"
#endif

namespace {

// The scene a run starts with when none is named: the title.
constexpr std::string_view FIRST_SCENE = SceneTitle::SCENE_NAME;

// Watches the first scene's load and ends the run when it fails, so that a missing or broken
// scene is an error of the program rather than an empty screen. At the end of the first frame
// the scene was shown in (drawn, when the run draws) it logs FIRST_SHOWN_EVENT with its name,
// which the start-up benchmark waits for; and every scene that comes, the first one and those
// after it, is logged as SCENE_LOADED_EVENT with its name, for automated runs.
class FirstSceneLoad {
 public:
  static constexpr std::string_view FIRST_SHOWN_EVENT = "FirstSceneShown ";
  static constexpr std::string_view SCENE_LOADED_EVENT = "SceneLoaded ";

  FirstSceneLoad(engine::Engine& engine, const std::string& scene) : engine_(engine) {
    loadedHandler_ = engine.scenes().AddSceneLoadedHandler([](engine::Scene& loaded, engine::LoadSceneMode) {
      engine::Log::AutoTestEvent(std::string(SCENE_LOADED_EVENT) + loaded.name());
    });
    load_ = engine.scenes().LoadSceneAsync(scene);
    hook_ = engine.AddFrameEndHook([this] {
      if (!load_ || !load_->isDone() || shown_) return;
      shown_ = true;
      if (!load_->error().empty()) {
        error_ = load_->error();
        engine_.RequestQuit();
        return;
      }
      engine::Log::AutoTestEvent(std::string(FIRST_SHOWN_EVENT) + load_->sceneName());
    });
  }
  ~FirstSceneLoad() {
    engine_.RemoveHook(hook_);
    engine_.scenes().RemoveSceneLoadedHandler(loadedHandler_);
  }
  FirstSceneLoad(const FirstSceneLoad&) = delete;
  FirstSceneLoad& operator=(const FirstSceneLoad&) = delete;

  // The reason the scene did not load; empty while it loads or once it has.
  const std::string& error() const { return error_; }

 private:
  engine::Engine& engine_;
  std::shared_ptr<engine::AsyncOperation> load_;
  std::string error_;
  int hook_ = 0;
  int loadedHandler_ = 0;
  bool shown_ = false;
};

// The taps of --tap, for scripted headless runs: each path is tapped as soon as its object is
// shown and takes taps (its click handler is enabled, and no change of scene has its curtain
// over the screen), one after the other, each printed as it is tapped. A path still waiting
// when the run ends fails the run, since what was to follow it never happened.
class TapScript {
 public:
  explicit TapScript(std::vector<std::string> paths) : paths_(std::move(paths)) {}

  // Taps the next path when it can be tapped now; returns the frames the tap took (0 when it
  // did not tap).
  int TapIfReady() {
    if (next_ >= paths_.size()) return 0;
    const std::string& path = paths_[next_];
    engine::GameObject* object = engine::InputSimulator::FindPath(path);
    const auto* handler = object != nullptr ? object->GetComponent<OnClickHandler>() : nullptr;
    if (handler == nullptr || !handler->IsEnable()) return 0;
    // The curtain takes every tap while it stands; a tap under it would be lost.
    const engine::GameObject* curtain = SceneTransition::TransitionScreen();
    if (curtain != nullptr && curtain->activeInHierarchy()) return 0;
    std::printf("tap> %s\n", path.c_str());
    std::fflush(stdout);
    ++next_;
    engine::InputSimulator::Tap(path);
    return TAP_FRAMES;
  }

  std::string failure() const {
    if (next_ >= paths_.size()) return {};
    return "the run ended before \"" + paths_[next_] + "\" could be tapped";
  }

 private:
  // InputSimulator::Tap steps a frame for the press and one for the release.
  static constexpr int TAP_FRAMES = 2;

  std::vector<std::string> paths_;
  size_t next_ = 0;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "ego: %s\n", message.c_str());
  return 1;
}

// The developer console of a run: shown from the start with --console, shown and hidden with
// F12 in a window, and given the lines of --console-line once the application frame has
// started (its default components have run), so that they set the state the first scene
// goes on with. Each line and its reply are printed; a refused line ends the run, since what
// follows would run on a state nobody asked for.
class ConsoleSetup {
 public:
  // `keys` is the window's event system, for F12; null in a headless run.
  ConsoleSetup(const CommandLine& cl, engine::EventSystem* keys) : lines_(cl.consoleLines) {
    if (cl.console || !lines_.empty() || keys != nullptr) console_ = DeveloperConsole::Install(cl.console);
    if (keys != nullptr && console_) console_->ToggleWith(*keys);
    if (!lines_.empty()) startHook_ = AppCommon::hooks().OnAfterInit.Add([this] { RunLines(); });
  }
  ~ConsoleSetup() { AppCommon::hooks().OnAfterInit.Remove(startHook_); }
  ConsoleSetup(const ConsoleSetup&) = delete;
  ConsoleSetup& operator=(const ConsoleSetup&) = delete;

  // Why the run cannot be taken as the one asked for: a line was refused, or the run ended
  // before the lines could be run; empty otherwise.
  std::string failure() const {
    if (!refusal_.empty()) return refusal_;
    if (!lines_.empty() && !ran_) return "the run ended before the application frame started; no console line was run";
    return {};
  }

 private:
  void RunLines() {
    // A rebuilt frame starts again; the lines belong to the first start only.
    AppCommon::hooks().OnAfterInit.Remove(startHook_);
    ran_ = true;
    for (const std::string& line : lines_) {
      DeveloperConsole::Reply reply = console_ ? console_->Submit(line) : DeveloperConsole::Execute(line);
      std::printf("console> %s\n%s\n", line.c_str(), reply.text.c_str());
      if (reply.refused) {
        refusal_ = "console line \"" + line + "\": " + reply.text;
        engine::Engine::Current().RequestQuit();
        return;
      }
    }
    std::fflush(stdout);
  }

  std::vector<std::string> lines_;
  engine::Ref<DeveloperConsole> console_;
  int startHook_ = 0;
  bool ran_ = false;
  std::string refusal_;
};

// Runs the frame loop without a window at a fixed frame time: the end-to-end tests drive the
// game this way. With a screenshot file the frames are also drawn, into an off-screen
// picture of the reference size, and the last one is written as a PNG.
int RunHeadless(const CommandLine& cl) {
  engine::Engine engine;
  std::unique_ptr<engine::Application> app;
  if (!cl.screenshot.empty()) {
    app = std::make_unique<engine::Application>(engine);
    std::string error;
    if (!app->OpenHeadless(&error, engine::Screen::REFERENCE_WIDTH, engine::Screen::REFERENCE_HEIGHT))
      return Fail("cannot draw off screen: " + error);
  }
  // Without a picture to draw there is no display to start the audio; the game's sounds still
  // play into the silent backend, which keeps track of them as a device would.
  std::unique_ptr<engine::AudioSystem> audio;
  if (!app) {
    engine::AudioOptions options;
    options.backend = engine::AudioBackend::Silent;
    audio = std::make_unique<engine::AudioSystem>(options);
  }
  // The application frame exists before any scene, as in every run of the game.
  AppCommon::OnLoad();
  ConsoleSetup console(cl, nullptr);
  FirstSceneLoad load(engine, cl.scene.empty() ? std::string(FIRST_SCENE) : cl.scene);
  TapScript taps(cl.taps);
  for (long frame = 0; cl.frames == 0 || frame < cl.frames; ++frame) {
    if (engine.quitRequested()) break;
    engine.Step(cl.frameTime);
    frame += taps.TapIfReady();
  }
  if (!load.error().empty()) return Fail(load.error());
  if (std::string failure = console.failure(); !failure.empty()) return Fail(failure);
  if (std::string failure = taps.failure(); !failure.empty()) return Fail(failure);
  engine::Log::AutoTestEvent("HeadlessRunEnded frames=" + std::to_string(engine.clock().frameCount));
  if (app) {
    engine::DeviceResult written = engine::PictureFile::WritePng(engine::ScreenCapture::Capture(), cl.screenshot);
    if (!written) return Fail("cannot write the screenshot: " + written.error);
  }
  return 0;
}

// Opens the game's window and runs until the player closes it or the game quits.
int RunWindowed(const CommandLine& cl) {
  engine::Engine engine;
  engine::Application app(engine);
  AppCommon::OnLoad();
  ConsoleSetup console(cl, &app.events());
  FirstSceneLoad load(engine, cl.scene.empty() ? std::string(FIRST_SCENE) : cl.scene);
  engine::WindowOptions options;
  options.title = AppConfig::Data().buildInfo.APP_NAME;
  int code = app.RunWindowed(options);
  if (code != 0) return Fail("cannot open the window: " + app.error());
  if (!load.error().empty()) return Fail(load.error());
  if (std::string failure = console.failure(); !failure.empty()) return Fail(failure);
  return 0;
}

// The player's store is open for the whole run. It closes only after the engine has gone,
// since the engine's shutdown still writes to it. When the store had to start afresh, a
// windowed player is told in a dialog before the game begins, since no scene can say it yet.
class PlayerStore {
 public:
  explicit PlayerStore(bool windowed) {
    SettingsStore::Open();
    const SettingsStore::Notice& notice = SettingsStore::CurrentNotice();
    if (notice.kind == SettingsStore::NoticeKind::None) return;
    std::fprintf(stderr, "ego: %s\n", notice.text.c_str());
    if (!windowed) return;
    engine::DeviceResult shown = engine::SystemDialog::ShowWarning(AppConfig::Data().buildInfo.APP_NAME, notice.text);
    if (!shown) std::fprintf(stderr, "ego: %s\n", shown.error.c_str());
  }
  ~PlayerStore() { SettingsStore::Close(); }
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;
};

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
  PlayerStore store(!cl->headless);
  // The table sets hold the master data and every text; what cannot be read is logged, and the
  // game runs on with the tables it has.
  Tovenik::GssDataHelper::LoadConfiguredTableSets();
  LocalizationSetup::Install();
  AnalyticsManager::Install();
  // Loading the master data now shows its load errors once, at start, rather than when play
  // first reaches a broken row.
  App::Data::EnsureLoaded();
  return cl->headless ? RunHeadless(*cl) : RunWindowed(*cl);
}

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "DrawnFrame.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"

namespace {

constexpr int SPRITES = 60;
constexpr int TEXTS = 30;

// Counts the components of one kind in every loaded scene.
template <class T>
int CountInScenes(engine::Engine& engine) {
  int count = 0;
  for (engine::Scene* scene : engine.scenes().LoadedScenes())
    for (engine::GameObject* root : scene->RootSnapshot())
      count += static_cast<int>(root->GetComponentsInChildren<T>().size());
  return count;
}

// Loads the engine's sample scene and fills it up to SPRITES sprites and TEXTS texts (canvas
// and world texts together), spread through the corridor at several depths so that they
// overlap and sort as a busy reading room does.
bool PrepareSampleScene(engine::Engine& engine, std::string* error) {
  auto load = engine.scenes().LoadSceneAsync("EngineSample");
  engine.StepUntil([&] { return load->isDone(); }, 10);
  if (!load->isDone() || !load->error().empty()) {
    *error = "the sample scene did not load: " + load->error();
    return false;
  }
  const char* sprites[] = {"sprites/sample/Balloon", "sprites/sample/Star", "sprites/sample/Frame"};
  for (int i = CountInScenes<engine::SpriteRenderer>(engine); i < SPRITES; ++i) {
    auto* object = engine::GameObject::Create("BenchSprite" + std::to_string(i));
    object->transform().SetLocalPosition(
        {static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6 % 10) - 4.5f, 2.f + static_cast<float>(i % 7)});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprites[i % 3]);
    renderer->sortingOrder = i;
  }
  int texts = CountInScenes<engine::Text>(engine) + CountInScenes<engine::WorldText>(engine);
  for (int i = texts; i < TEXTS; ++i) {
    auto* object = engine::GameObject::Create("BenchText" + std::to_string(i));
    object->transform().SetLocalPosition({0, static_cast<float>(i % 10) - 4.5f, 3.f + static_cast<float>(i % 4)});
    auto* text = object->AddComponent<engine::WorldText>();
    text->SetFont("NotoSansJP");
    text->SetFontSize(40);
    text->SetText("<color=#F2B134FF>" + std::to_string(i) + "</color> 心の声 reading 마음");
    text->sortingOrder = 100 + i;
  }
  // The first frames read the sprites and lay the texts out; what is timed is a steady frame.
  engine.StepFrames(3);
  return true;
}

// Fills the scene into the application's open display and times one frame of it: update,
// draw, a read-back of one pixel and present (FinishDrawnFrame).
void TimeSampleSceneFrames(benchmark::State& state, engine::Engine& engine, engine::Application& app) {
  std::string error;
  if (!PrepareSampleScene(engine, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    if (!bench::FinishDrawnFrame(state, app)) return;
  }
}

// The window's size and the reference size the screens are laid out for.
void FrameSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"width", "height"})->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
}

// Drawn by the software renderer into the off-screen screen, as headless runs and screenshots
// draw.
void BM_SampleSceneFrameSoftware(benchmark::State& state) {
  engine::Assets::SetRoot(EGO_ASSET_DIR);
  engine::Engine engine;
  engine::Application app(engine);
  std::string error;
  if (!app.OpenHeadless(&error, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
    state.SkipWithError(error.c_str());
    return;
  }
  TimeSampleSceneFrames(state, engine, app);
}
BENCHMARK(BM_SampleSceneFrameSoftware)->Apply(FrameSizes);

// Drawn in a window through the accelerated renderer, presented without waiting for the
// display's refresh. Machines without one (or without a display) skip it; on a machine
// without a display, SDL_VIDEODRIVER=offscreen draws through OpenGL off screen where the
// graphics driver offers it.
void BM_SampleSceneFrameAccelerated(benchmark::State& state) {
  engine::Assets::SetRoot(EGO_ASSET_DIR);
  engine::Engine engine;
  engine::Application app(engine);
  engine::WindowOptions options;
  options.width = static_cast<int>(state.range(0));
  options.height = static_cast<int>(state.range(1));
  options.vsync = false;
  std::string error;
  if (!app.OpenWindow(options, &error)) {
    state.SkipWithError(("no window on this machine: " + error).c_str());
    return;
  }
  if (!app.display()->accelerated()) {
    state.SkipWithError(bench::NO_ACCELERATED_RENDERER);
    return;
  }
  TimeSampleSceneFrames(state, engine, app);
}
BENCHMARK(BM_SampleSceneFrameAccelerated)->Apply(FrameSizes);

}  // namespace

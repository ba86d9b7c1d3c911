#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

class Spinner : public engine::Component {
 public:
  void Update() override {
    angle += 1.5f;
    if (angle > 360) angle -= 360;
  }
  float angle = 0;
};

class Idle : public engine::Component {};

// One frame of 1,000 objects whose component runs every frame.
void BM_EngineFrameWithUpdatingObjects(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
}
BENCHMARK(BM_EngineFrameWithUpdatingObjects);

// One frame while 1,000 routines wait on game time that has not yet come.
void BM_EngineFrameWithWaitingRoutines(benchmark::State& state) {
  engine::Engine engine;
  auto* host = engine::GameObject::Create("Host")->AddComponent<Idle>();
  for (int i = 0; i < 1000; ++i) {
    host->StartRoutine([]() -> engine::Routine {
      for (;;) co_await engine::WaitSeconds{1e9};
    });
  }
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
}
BENCHMARK(BM_EngineFrameWithWaitingRoutines);

}  // namespace

#include <benchmark/benchmark.h>

#include <vector>

#include "ReadingRoomGame.h"

namespace {

using bench::ReadingRoomGame;
using bench::BALLOONS;
using bench::HYPERACTIVE_BALLOONS;

// One frame of play without drawing: input, every component's update and fixed steps (the
// balloons' update pass, the header), the walking routine and the balloons' fades.
void BM_ReadingRoomLogicFrame(benchmark::State& state) {
  ReadingRoomGame game(ReadingRoomGame::Screen::NONE);
  if (!game.Ready(state)) return;
  game.TimeFrames(state, BALLOONS, false);
}
BENCHMARK(BM_ReadingRoomLogicFrame)->Unit(benchmark::kMicrosecond);

// One frame of the hyperactive walk drawn by the software renderer into a 540 × 960 off-screen
// screen, as the headless runs draw, read back and presented; the argument is the number of
// balloons (the walk's own nine, and the twenty of the logic benchmark for comparison).
void BM_ReadingRoomFrameSoftware(benchmark::State& state) {
  ReadingRoomGame game(ReadingRoomGame::Screen::SOFTWARE);
  if (!game.Ready(state)) return;
  game.TimeFrames(state, static_cast<size_t>(state.range(0)), true);
}
BENCHMARK(BM_ReadingRoomFrameSoftware)->Arg(HYPERACTIVE_BALLOONS)->Arg(BALLOONS)->Unit(benchmark::kMillisecond);

// The same in a 540 × 960 window through the accelerated renderer, presented without waiting
// for the display's refresh; the read-back makes the time include the drawing itself, not only
// its queueing. Machines without one skip it; on a machine without a display,
// SDL_VIDEODRIVER=offscreen draws through OpenGL off screen where the graphics driver offers it.
void BM_ReadingRoomFrameAccelerated(benchmark::State& state) {
  ReadingRoomGame game(ReadingRoomGame::Screen::WINDOW);
  if (!game.Ready(state)) return;
  game.TimeFrames(state, static_cast<size_t>(state.range(0)), true);
}
BENCHMARK(BM_ReadingRoomFrameAccelerated)->Arg(HYPERACTIVE_BALLOONS)->Arg(BALLOONS)->Unit(benchmark::kMillisecond);

// One balloon made while walking: a line drawn from the key list, the template copied and its
// text laid out. The balloons made are taken away again outside the timing.
void BM_CommentGeneration(benchmark::State& state) {
  ReadingRoomGame game(ReadingRoomGame::Screen::NONE);
  if (!game.Ready(state)) return;
  CommentManager* manager = game.Manager();
  for (auto _ : state) {
    manager->Generate(false, CommentManager::MODE_NONE, 1);
    state.PauseTiming();
    for (Comment* comment : manager->Comments()) engine::GameObject::DestroyImmediate(comment->gameObject());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CommentGeneration)->Unit(benchmark::kMicrosecond);

}  // namespace

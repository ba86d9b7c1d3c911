#include <benchmark/benchmark.h>

#include <string>

#include "EsRoomGame.h"
#include "core/PlayerStatus.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "talk/SceneTalk.h"
#include "talk/TalkItem.h"

namespace {

using bench::EsRoomGame;
using bench::FRAME;

// One frame of the room's game logic while Es's line waits for a tap: input, the update of
// every component (the scene base's income and header, the rows' price checks), the talk's
// routines, without drawing.
void BM_TalkLineFrame(benchmark::State& state) {
  EsRoomGame game("1章-1");
  SceneTalk* room = game.Room(state);
  if (room == nullptr) return;
  room->OnClick(game.CurrentButton(room));
  auto* screen = room->gameObject()->Find(SceneTalk::MESSAGE_SCREEN)->GetComponent<engine::Image>();
  game.engine.StepUntil([screen] { return screen->raycastTarget; }, 600, FRAME);
  if (!screen->raycastTarget) {
    state.SkipWithError("no line came");
    return;
  }
  for (auto _ : state) game.engine.Step(FRAME);
}
BENCHMARK(BM_TalkLineFrame)->Unit(benchmark::kMicrosecond);

// A tap on the current talk's button: the click's dispatch and the talk's start (the list
// hidden, Es turned to the talk, the introduction begun), with the frame that follows it. The
// talk is stopped and the list shown again between the measurements.
void BM_StartTalk(benchmark::State& state) {
  EsRoomGame game("1章-2");
  SceneTalk* room = game.Room(state);
  if (room == nullptr) return;
  engine::GameObject* button = game.CurrentButton(room);
  engine::GameObject* list = room->gameObject()->Find(SceneTalk::TALK_ITEM_GROUP, true);
  for (auto _ : state) {
    room->OnClick(button);
    game.engine.Step(FRAME);
    state.PauseTiming();
    room->StopAllRoutines();
    list->SetActive(true);
    game.engine.Step(FRAME);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartTalk)->Unit(benchmark::kMicrosecond);

// Building the list again: the old rows destroyed and the chapter's rows made from the template
// and set up. Chapter 1 has six rows; the epilogue of the MU route has its standing items and
// the memories of the whole story, the longest list there is.
void BM_BuildList(benchmark::State& state, const std::string& scenarioNo) {
  EsRoomGame game(scenarioNo);
  SceneTalk* room = game.Room(state);
  if (room == nullptr) return;
  for (auto _ : state) {
    room->ResetButtonList();
    game.engine.ProcessDestroyQueue();
  }
}
BENCHMARK_CAPTURE(BM_BuildList, chapter1, std::string("1章-3"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildList, epilogue, std::string("4章MU-1"))->Unit(benchmark::kMicrosecond);

}  // namespace

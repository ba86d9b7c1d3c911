#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "EsRoomGame.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "talk/Counseling.h"
#include "talk/ResultCanvas.h"

namespace {

using bench::EsRoomGame;
using bench::FRAME;

// The words of a long counseling: a questionnaire's eight answers give some twenty.
const std::vector<std::string> WORDS = {"窓辺", "静けさ", "観察", "分かれ道", "しおり", "結末", "理想", "書き直し",
                                        "寄り道", "好奇心", "ハンカチ", "やさしさ", "石橋", "確認", "荷物",
                                        "気づかい", "出発", "勢い", "天秤", "迷い"};

// The analysis screen in Es's room, a few seconds in, with its words drifting; it is started
// again before it would end, so that every measured frame is one of the analysis.
class Analysis {
 public:
  explicit Analysis(EsRoomGame& game) : game_(game) {}
  bool Start(benchmark::State& state) {
    SceneTalk* room = game_.Room(state);
    if (room == nullptr) return false;
    card_ = engine::ComponentOf<ResultCanvas>(room->gameObject()->Find(SceneTalk::RESULT_CANVAS, true));
    if (card_ == nullptr) {
      state.SkipWithError("the room has no result card");
      return false;
    }
    Restart();
    return true;
  }
  void Frame(benchmark::State& state) {
    game_.engine.Step(FRAME);
    if (++frames_ < MEASURED_FRAMES) return;
    state.PauseTiming();
    Restart();
    state.ResumeTiming();
  }

 private:
  static constexpr int SETTLE_FRAMES = 120;
  static constexpr int MEASURED_FRAMES = 300;
  void Restart() {
    card_->RequestResult("診断1-1", "観察者", WORDS);
    game_.engine.StepFrames(SETTLE_FRAMES, FRAME);
    frames_ = 0;
  }
  EsRoomGame& game_;
  ResultCanvas* card_ = nullptr;
  int frames_ = 0;
};

// One frame of the analysis's game logic: the words' routines and fades, the caption's beat,
// the room below; not drawn.
void BM_AnalysisFrame(benchmark::State& state) {
  EsRoomGame game("1章-3");
  Analysis analysis(game);
  if (!analysis.Start(state)) return;
  for (auto _ : state) analysis.Frame(state);
}
BENCHMARK(BM_AnalysisFrame)->Unit(benchmark::kMicrosecond);

// The same frame drawn by the software renderer at half the reference size, as headless runs
// draw: the card, the trembling caption and the words over the room. A pixel is read back so
// that the frame is timed once it has been drawn.
void BM_AnalysisFrameDrawn(benchmark::State& state) {
  EsRoomGame game("1章-3");
  engine::Application app(game.engine);
  std::string error;
  if (!app.OpenHeadless(&error, 540, 960)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Analysis analysis(game);
  if (!analysis.Start(state)) return;
  SDL_Renderer* renderer = app.display()->renderer();
  const SDL_Rect onePixel{0, 0, 1, 1};
  Uint32 pixel = 0;
  for (auto _ : state) {
    analysis.Frame(state);
    if (SDL_RenderReadPixels(renderer, &onePixel, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel) != 0) {
      state.SkipWithError((std::string("the drawn pixel cannot be read back: ") + SDL_GetError()).c_str());
      return;
    }
    benchmark::DoNotOptimize(pixel);
  }
}
BENCHMARK(BM_AnalysisFrameDrawn)->Unit(benchmark::kMillisecond);

// The diagnosis of each kind from the answers a whole counseling gives, over the shipped tables
// and word lists: eight questions, five pages, ten word cards and a free text of two hundred
// characters read against six word lists.
void BM_Evaluate(benchmark::State& state, const std::string& type, const std::string& answers) {
  EsRoomGame game("1章-1");
  if (type.find("診断3") != std::string::npos) Counseling::GetFukidasiKeyList(type);
  for (auto _ : state) benchmark::DoNotOptimize(Counseling::GetCounselingType(type, answers));
}
std::string LongText() {
  std::string text;
  while (Counseling::Characters(text) < 200) text += "今日も朝から残業で疲れた。将来が不安で眠れない。ケーキが食べたい。";
  return text;
}
BENCHMARK_CAPTURE(BM_Evaluate, questionnaire, std::string("診断1-1"), std::string("Yes,No,N/A,Yes,Yes,No,N/A,Yes,"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Evaluate, pictureBook, std::string("診断2-1"), std::string("L,C,L,N,C,"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Evaluate, wordCards, std::string("診断3-1"), std::string("自分,他人,自分,世界,からだ,自分,他人,世界,自分,自分,"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Evaluate, freeText, std::string("診断4-1"), LongText())->Unit(benchmark::kMicrosecond);

}  // namespace

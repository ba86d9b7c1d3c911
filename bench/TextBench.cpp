#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/Text.h"

namespace {

using namespace engine;

// About two hundred characters of the kind of Japanese passage a book page shows.
constexpr const char* PARAGRAPH =
    "人は誰でも、自分の心の中に小さな部屋を持っている。その部屋には、忘れたはずの言葉や、"
    "言えなかった気持ちが静かに積み重なっていく。ときどき扉を開けて、中をのぞいてみるといい。"
    "そこにあるものは、きっと今のあなたを形づくっている大切な欠片だ。怖がらなくていい。"
    "ひとつずつ手に取って、光に透かしてみよう。見えなかった色が、少しずつ浮かび上がってくるはずだ。"
    "そしていつか、その部屋の窓を開けて、外の風を入れてあげてほしい。";

struct TextBenchFixture {
  TtfSession session;
  FontLibrary fonts{FontSet::Load(EGO_ASSET_DIR "/fonts/FontSet.json", EGO_ASSET_DIR)};
  TextLayouter layouter{fonts};

  static TextSettings ParagraphSettings() {
    TextSettings settings;
    settings.font = "NotoSerifJP";
    settings.width = 900.0f;
    settings.height = 600.0f;
    settings.autoSize = true;
    settings.minSize = 16;
    settings.maxSize = 64;
    settings.lineSpacing = 20.0f;
    settings.locale = "ja";
    return settings;
  }
};

void BM_TextLayoutParagraphCold(benchmark::State& state) {
  TextBenchFixture fixture;
  const TextSettings settings = TextBenchFixture::ParagraphSettings();
  // Font metrics are warm, as they are after the first screen; the layout itself is not cached.
  fixture.layouter.Layout(PARAGRAPH, settings);
  for (auto _ : state) {
    benchmark::DoNotOptimize(fixture.layouter.Layout(PARAGRAPH, settings));
  }
}
BENCHMARK(BM_TextLayoutParagraphCold)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutParagraphCached(benchmark::State& state) {
  TextBenchFixture fixture;
  TextLayoutCache cache(fixture.layouter);
  const TextSettings settings = TextBenchFixture::ParagraphSettings();
  cache.Get(PARAGRAPH, settings);
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.Get(PARAGRAPH, settings));
  }
}
BENCHMARK(BM_TextLayoutParagraphCached)->Unit(benchmark::kMicrosecond);

// A paragraph at one size, laid out for the first time (argument 1: every pair of neighbours
// is shaped once for its kerning) or again (argument 0). Fonts are open and glyph metrics
// known either way, as after the first screen.
void BM_TextLayoutParagraphPairs(benchmark::State& state) {
  const bool newPairs = state.range(0) != 0;
  TtfSession session;
  const FontSet set = FontSet::Load(EGO_ASSET_DIR "/fonts/FontSet.json", EGO_ASSET_DIR);
  TextSettings settings = TextBenchFixture::ParagraphSettings();
  settings.autoSize = false;
  settings.size = 32;
  // Every character on a line of its own: the same glyphs, and no neighbours to kern.
  std::string apart;
  for (const char* at = PARAGRAPH; *at != '\0'; ++at) {
    if (at != PARAGRAPH && (static_cast<unsigned char>(*at) & 0xC0) != 0x80) apart += '\n';
    apart += *at;
  }
  auto fonts = std::make_unique<FontLibrary>(set);
  auto layouter = std::make_unique<TextLayouter>(*fonts);
  layouter->Layout(newPairs ? apart : std::string(PARAGRAPH), settings);
  for (auto _ : state) {
    if (newPairs) {
      state.PauseTiming();
      layouter.reset();
      fonts = std::make_unique<FontLibrary>(set);
      layouter = std::make_unique<TextLayouter>(*fonts);
      layouter->Layout(apart, settings);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(layouter->Layout(PARAGRAPH, settings));
  }
}
BENCHMARK(BM_TextLayoutParagraphPairs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Thirty short labels of a menu screen drawn by the software renderer on a portrait screen.
void BM_TextRenderThirtyShortTexts(benchmark::State& state) {
  TextBenchFixture fixture;
  GlyphAtlas atlas(fixture.fonts);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
  auto textRenderer = std::make_unique<TextRenderer>(renderer, atlas);
  const char* labels[] = {"設定", "閉じる", "記録室", "目標達成", "EGO 1.25K", "次の本まで", "Reading room",
                          "Library", "Goals", "Settings", "はい", "いいえ", "保存しました", "読書中…"};
  std::vector<std::shared_ptr<const TextLayout>> layouts;
  TextSettings settings;
  settings.font = "NotoSansJP";
  settings.size = 40;
  settings.width = 320.0f;
  settings.horizontal = HorizontalAlignment::Center;
  for (int text = 0; text < 30; ++text) {
    layouts.push_back(std::make_shared<const TextLayout>(
        fixture.layouter.Layout(labels[text % std::size(labels)], settings)));
  }
  for (auto _ : state) {
    for (int text = 0; text < 30; ++text) {
      textRenderer->Draw(*layouts[std::size_t(text)],
                         TextTransform::Translation(float(text % 3) * 340.0f, float(text / 3) * 180.0f));
    }
  }
  textRenderer.reset();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(screen);
}
BENCHMARK(BM_TextRenderThirtyShortTexts)->Unit(benchmark::kMicrosecond);

}  // namespace

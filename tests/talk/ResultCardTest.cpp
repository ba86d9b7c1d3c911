// The result card on its own, over the frame sample scene: the analysis with its drifting
// words and trembling caption, the reveal, the texts of a result in each language, the
// library's balloons and the share button. Pictures of each step go to
// build/test-output/screenshots/Counseling.
#include "talk/ResultCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/TovenikSettings.h"
#include "data/CounselingResult.h"
#include "engine/GameObject.h"
#include "engine/input/InputSimulator.h"
#include "engine/platform/Application.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "scene/GameSceneTest.h"
#include "services/ScopedHome.h"
#include "support/Screenshots.h"
#include "talk/AnalyzingText.h"
#include "talk/ResultAnalyzing.h"

namespace {

using engine::GameObject;

const std::vector<std::string> WORDS = {"窓辺", "静けさ", "観察", "分かれ道", "しおり"};

class ResultCardTest : public scene_test::GameSceneTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(app.OpenHeadless(&error, 540, 960)) << error;
    GameSceneTest::SetUp();
    LoadScene("FrameSample");
    const GameObject* prefab = engine.scenes().Prefab("ResultCanvas");
    ASSERT_NE(prefab, nullptr);
    card = GameObject::Instantiate(*prefab);
    card->SetName("ResultCanvas");
    canvas = card->GetComponent<ResultCanvas>();
    ASSERT_NE(canvas, nullptr);
  }

  GameObject* Part(const std::string& path) const { return card->Find(path, true); }
  bool Shown(const std::string& path) const { return Part(path) != nullptr && Part(path)->activeInHierarchy(); }
  std::string TextAt(const std::string& path) const {
    return Part(path)->GetComponent<engine::Text>()->text;
  }
  void Tap(const std::string& path) {
    ASSERT_TRUE(engine::InputSimulator::Tap("ResultCanvas/" + path)) << path;
    Step(5);
  }
  // Waits of several seconds step at a twentieth of a second, so that drawing the card does not
  // make the test slow.
  void Seconds(double seconds) { Step(static_cast<int>(seconds * 20 + 0.5), 1.0 / 20); }
  engine::Picture Screenshot(const std::string& name) { return testsupport::Screenshot(engine, "Counseling", name); }
  // The drifting words shown so far (every copy of the template ever made).
  int WordsMade() const {
    GameObject* group = Part("Analyzing/WordGroup");
    return group == nullptr ? 0 : group->childCount();
  }

  engine::Application app{engine};
  GameObject* card = nullptr;
  ResultCanvas* canvas = nullptr;
};

TEST_F(ResultCardTest, TheAnalysisLastsEightSecondsShowsEveryWordTwiceAndRevealsTheCard) {
  canvas->RequestResult("診断1-1", "観察者", WORDS);
  Seconds(0.6);
  EXPECT_TRUE(Shown("Analyzing"));
  EXPECT_TRUE(Shown("Analyzing/AnalyzingTextGroup"));
  EXPECT_FALSE(Shown("ButtonGroup"));
  EXPECT_FALSE(Shown("CloseButton")) << "a counseling's card ends through the talk";
  auto* caption = Part("Analyzing/AnalyzingTextGroup")->GetComponent<engine::Text>();
  EXPECT_NEAR(Part("Analyzing/AnalyzingTextGroup")->transform().sizeDelta().x, 1.2f * caption->preferredWidth(), 0.5f);
  EXPECT_TRUE(static_cast<bool>(caption->vertexHook)) << "the caption trembles";

  Seconds(3.4);
  Screenshot("20-analysis");
  Seconds(3.9);
  EXPECT_FALSE(Shown("Analyzing/ShowResultButton")) << "not before eight seconds";
  Seconds(2.0);
  EXPECT_EQ(WordsMade(), 2 * static_cast<int>(WORDS.size()));
  std::multiset<std::string> shown;
  for (const auto& word : Part("Analyzing/WordGroup")->children()) shown.insert(word->GetComponent<engine::Text>()->text);
  for (const std::string& word : WORDS) EXPECT_EQ(shown.count(word), 2u) << word;
  ASSERT_TRUE(Shown("Analyzing/ShowResultButton"));
  EXPECT_TRUE(Shown("Analyzing/AnalyzeComplete"));
  // Sized to its words, so that they stand centred under Es.
  auto* complete = Part("Analyzing/AnalyzeComplete")->GetComponent<engine::Text>();
  EXPECT_GT(complete->preferredWidth(), 0);
  EXPECT_NEAR(Part("Analyzing/AnalyzeComplete")->transform().sizeDelta().x, complete->preferredWidth(), 0.5f);
  EXPECT_FALSE(caption->vertexHook) << "the caption rests once the analysis is over";

  Tap("Analyzing/ShowResultButton");
  Seconds(2.5);
  EXPECT_FALSE(Shown("Analyzing"));
  EXPECT_TRUE(Shown("MirrorFragments"));
  EXPECT_TRUE(canvas->IsRevealed());
  EXPECT_TRUE(Shown("ButtonGroup/ApproveButton"));
  EXPECT_TRUE(Shown("ButtonGroup/RetryButtonFromResult"));
  EXPECT_FLOAT_EQ(Part("Result/TextGroup")->GetComponent<engine::CanvasGroup>()->alpha, 1);
  EXPECT_EQ(TextAt("Result/TextGroup/Title"), "― 鏡に映ったあなた ―");
  EXPECT_EQ(TextAt("Result/TextGroup/StatusText2"), "観察者");
  EXPECT_EQ(TextAt("Result/TextGroup/StatusText1"), TextLocalization::Get("[Es]診断1-1_型コピー-観察者"));
  EXPECT_EQ(TextAt("Result/TextGroup/結果解説"),
            TextLocalization::NormalizePunctuation(TextLocalization::Get("[Es]診断1-1_解説-観察者")));
  Screenshot("21-result-ja");
}

TEST_F(ResultCardTest, ACardInEnglishAndKoreanIsTallerAndReadable) {
  for (const char* language : {"英語", "韓国語"}) {
    TovenikSettings::Set言語(language);
    canvas->RequestResult("診断4-1", "怒り+疲れ", std::vector<std::string>{});
    Seconds(10);
    Tap("Analyzing/ShowResultButton");
    Seconds(2.5);
    ASSERT_TRUE(canvas->IsRevealed()) << language;
    const float height = Part("Result")->transform().sizeDelta().y;
    EXPECT_FLOAT_EQ(height, std::string(language) == "英語" ? 1300 * 1.1f : 1300) << language;
    EXPECT_EQ(TextAt("Result/TextGroup/StatusText1"), TextLocalization::Get("[Es]診断4-1_型コピー-怒り+疲れ"));
    Screenshot(std::string("22-result-") + TovenikSettings::言語Code());
    canvas->SetActive(false);
    Seconds(0.7);
    EXPECT_FALSE(card->activeSelf());
  }
}

// A result type with a "/" shows without it; the game-clear card shows its title as it is.
TEST_F(ResultCardTest, TypeNamesLoseTheirSlashAndTheClearTitleStandsAlone) {
  TextLocalization::STRINGS_TABLE["[Es]診断3-1_型-自分/他人"] = "庭の/庭師";
  canvas->RequestResult("診断3-1", "自分/他人", std::nullopt);
  EXPECT_EQ(TextAt("Result/TextGroup/StatusText2"), "庭の庭師");
  canvas->RequestResult("ゲームクリア", "解放者", std::nullopt);
  EXPECT_EQ(TextAt("Result/TextGroup/Title"), TextLocalization::Get("[Es]ゲームクリア_結果タイトル"));
}

// From the library: marked as viewed, the result's two balloons one after the other, then the
// change button, which needs all four, stays off; the close button closes.
TEST_F(ResultCardTest, TheLibrarysCardShowsTheResultsBalloonsAndClosesByItsButton) {
  CounselingResult::Set("診断1-1", "観察者");
  ASSERT_TRUE(CounselingResult::IsNew("診断1-1"));
  canvas->RequestResult("診断1-1", "観察者", std::nullopt);
  EXPECT_FALSE(CounselingResult::IsNew("診断1-1"));
  EXPECT_FALSE(Shown("Analyzing"));
  EXPECT_TRUE(Shown("CloseButton"));
  Seconds(0.5);
  EXPECT_TRUE(Shown("Result/Filter/FukidasiGroup/Fukidasi1"));
  EXPECT_FALSE(Shown("Result/Filter/FukidasiGroup/Fukidasi2"));
  Seconds(0.5);
  EXPECT_TRUE(Shown("Result/Filter/FukidasiGroup/Fukidasi2"));
  EXPECT_EQ(TextAt("Result/Filter/FukidasiGroup/Fukidasi2/Text"),
            TextLocalization::NormalizePunctuation(TextLocalization::Get("[Fukidasi]CR診断1-1_観察者-2")));
  Screenshot("23-library-balloons");
  Seconds(3);
  EXPECT_FALSE(Shown("Result/Filter/FukidasiGroup/Fukidasi3"));
  EXPECT_TRUE(Shown("ButtonGroupLibrary/ChangeButton"));
  EXPECT_FALSE(Part("ButtonGroupLibrary/ChangeButton")->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(Shown("ButtonGroupLibrary/ResultShareButton"));
  EXPECT_TRUE(canvas->IsRevealed());
  Screenshot("24-library-card");

  // With all four balloons the veil comes back over the card at a tap of the change button.
  for (int j = 3; j <= 4; ++j)
    TextLocalization::STRINGS_TABLE["[Fukidasi]CR診断1-1_観察者-" + std::to_string(j)] = "ふきだし" + std::to_string(j);
  canvas->RequestResult("診断1-1", "観察者", std::nullopt);
  Seconds(5.5);
  EXPECT_TRUE(Shown("Result/Filter/FukidasiGroup/Fukidasi4"));
  auto* veil = Part("Result/Filter")->GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(veil->alpha, 0);
  Tap("ButtonGroupLibrary/ChangeButton");
  EXPECT_FLOAT_EQ(veil->alpha, 1);
  Tap("ButtonGroupLibrary/ChangeButton");
  EXPECT_FLOAT_EQ(veil->alpha, 0);

  Tap("CloseButton");
  Seconds(0.7);
  EXPECT_FALSE(card->activeSelf());
}

// The share button shares a picture of the card with the tagline and the quoted type name, and
// cannot share twice within a second.
TEST_F(ResultCardTest, SharingWritesThePictureOnceASecond) {
  services_test::ScopedHome home;
  canvas->RequestResult("診断1-1", "観察者", std::nullopt);
  Seconds(4.5);
  Tap("ButtonGroupLibrary/ResultShareButton");
  Tap("ButtonGroupLibrary/ResultShareButton");
  auto pictures = [&] {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path()))
      if (entry.path().extension() == ".jpg") ++count;
    return count;
  };
  EXPECT_EQ(pictures(), 1);
  Seconds(1.1);
  EXPECT_TRUE(Part("ButtonGroupLibrary/ResultShareButton")->GetComponent<engine::Button>()->interactable);
}

// The caption's characters grow and shrink in turn, spread from their places and turn; the
// values hold from frame to frame and change with every arrangement, when the growing and the
// shrinking characters swap.
TEST_F(ResultCardTest, TheCaptionTremblesInStepsOfItsArrangement) {
  canvas->RequestResult("診断1-1", "観察者", WORDS);
  Step(2);
  auto* caption = Part("Analyzing/AnalyzingTextGroup")->GetComponent<engine::Text>();
  auto* effect = Part("Analyzing/AnalyzingTextGroup")->GetComponent<AnalyzingText>();
  const engine::TextLayout& layout = caption->layout();
  ASSERT_GE(layout.quads.size(), 2u);
  auto draw = [&](const engine::VertexHook& hook) {
    std::vector<engine::CharacterQuad> quads;
    engine::TextMesh::Build(layout, hook, quads);
    return quads;
  };
  auto width = [](const engine::CharacterQuad& q) { return q.corners[1].x - q.corners[0].x; };
  auto size = [](const engine::CharacterQuad& q) {
    const float dx = q.corners[1].x - q.corners[0].x, dy = q.corners[1].y - q.corners[0].y;
    return std::sqrt(dx * dx + dy * dy);
  };
  const std::vector<engine::CharacterQuad> plain = draw({});
  std::vector<engine::CharacterQuad> first = draw(caption->vertexHook);
  EXPECT_EQ(draw(caption->vertexHook)[1].corners[2].x, first[1].corners[2].x) << "steady between arrangements";
  auto grows = [&](const std::vector<engine::CharacterQuad>& quads, size_t i) { return size(quads[i]) >= width(plain[i]) - 1e-3f; };
  const int timing = effect->timing;
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(grows(first, i), (static_cast<int>(i) + timing) % 2 == 1) << "character " << i;
  effect->UpdateArrangement();
  std::vector<engine::CharacterQuad> second = draw(caption->vertexHook);
  for (size_t i = 0; i < second.size(); ++i)
    EXPECT_EQ(grows(second, i), (static_cast<int>(i) + timing) % 2 == 0) << "character " << i << " after the swap";
}

}  // namespace

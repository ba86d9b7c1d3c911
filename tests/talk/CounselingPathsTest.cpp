// Every object the counselings, the result card and the ending look up by path or name exists in
// the shipped scenes and prefab with the components their code needs, and every text they show
// by key has a text in each language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EsRoomTest.h"
#include "core/AppConfig.h"
#include "core/TovenikSettings.h"
#include "data/Data.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Timeline.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "support/ScenePaths.h"
#include "talk/AnalyzingText.h"
#include "talk/Counseling.h"
#include "talk/ResultAnalyzing.h"
#include "talk/ResultCanvas.h"
#include "talk/SceneEnding.h"

namespace {

using engine::GameObject;
using testsupport::ExpectButton;
using testsupport::ExpectPath;

class CounselingPathsTest : public talk_test::RoomPathsTest {
 protected:
  template <class T>
  static T* Expect(const GameObject* from, std::string_view path) {
    return testsupport::ExpectComponent<T>(from, path);
  }
  // Every localized text below the object names a key of every language, or shows a text it is
  // given.
  static void ExpectTexts(const GameObject* from) {
    std::vector<std::string> keys;
    for (TextLocalization* text : from->GetComponentsInChildren<TextLocalization>(true))
      if (text->PriorText.empty() && !text->Parameters) keys.push_back(text->GetKey());
    for (const std::string& language : AppConfig::Data().buildInfo.LANG_LIST) {
      TovenikSettings::Set言語(language);
      for (const std::string& key : keys) EXPECT_TRUE(TextLocalization::Contains(key)) << language << ": " << key;
    }
    TovenikSettings::Set言語("日本語");
  }
};

TEST_F(CounselingPathsTest, EsRoomHasThePartsOfEveryCounseling) {
  Expect<engine::CanvasGroup>(room, SceneTalk::EHON_GROUP);
  ExpectPath(room, std::string(SceneTalk::EHON_GROUP) + "/Background");
  Expect<TextLocalization>(room, std::string(SceneTalk::EHON_GROUP) + "/EsTalk/CommentText");
  for (std::string_view book : {"診断2-1", "診断2-2", "診断2-3", "診断2-4", "診断2-5", "診断2-MOOR"}) {
    const std::string at = std::string(SceneTalk::EHON_GROUP) + "/" + std::string(book) + "/";
    ExpectPath(room, at + "Background");
    if (book == "診断2-3" || book == "診断2-4") {
      ExpectPath(room, std::string(SceneTalk::FUKIDASI_GROUP) + "/" + std::string(book));
      continue;
    }
    // A picture for the cover, every page and every ending the book's answers can reach.
    const int pages = Counseling::PageCount(book);
    EXPECT_GE(pages, 3) << book;
    for (int q = 0; q <= pages; ++q) Expect<engine::Image>(room, at + "Q" + std::to_string(q));
    const int endings = book == "診断2-MOOR" ? 2 : 3;
    for (int e = 1; e <= endings; ++e) Expect<engine::Image>(room, at + "Ending" + std::to_string(e));
  }
  Expect<TextLocalization>(room, SceneTalk::WORD_MESSAGE);
  ExpectPath(room, std::string(SceneTalk::WORD_GROUP) + "/ProgressBarSet/Bar/Current");
  GameObject* deck = room->Find(SceneTalk::WORD_CARDS, true);
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(deck->childCount(), Counseling::WORD_CARDS);
  for (GameObject* card : deck->ChildSnapshot()) {
    ExpectButton(card, "");
    EXPECT_NE(card->GetComponentInChildren<TextLocalization>(true), nullptr) << card->Path();
  }
  auto* field = Expect<engine::InputField>(room, SceneTalk::THINKING_AREA);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->placeholder);
  EXPECT_GT(field->characterLimit, 0) << "a bound on what the field holds";
  ExpectButton(room, SceneTalk::INPUT_BUTTON);
  ExpectPath(room, std::string(SceneTalk::INPUT_BUTTON) + "/InactiveFilter");
  ExpectTexts(room->Find(SceneTalk::INPUT_GROUP, true));
  EXPECT_GE(Room()->PaperSprite.size(), 3u) << "cards drawn from all but the last two, the last the crumpled one";
}

TEST_F(CounselingPathsTest, TheResultCardHasItsPartsButtonsAndTexts) {
  GameObject* card = room->Find(SceneTalk::RESULT_CANVAS, true);
  ASSERT_NE(card, nullptr);
  auto* canvas = card->GetComponent<ResultCanvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->ResultFrame.size(), 4u);
  EXPECT_FALSE(card->activeSelf()) << "hidden until a result is asked for";
  Expect<engine::CanvasGroup>(card, "");
  Expect<engine::Image>(card, ResultCanvas::RESULT);
  Expect<engine::CanvasGroup>(card, ResultCanvas::FILTER);
  Expect<engine::CanvasGroup>(card, ResultCanvas::TEXT_GROUP);
  ExpectPath(card, ResultCanvas::SHARE_AREA);
  ExpectPath(card, ResultCanvas::MIRROR_FRAGMENTS);
  for (int j = 1; j <= ResultCanvas::BALLOON_COUNT; ++j)
    Expect<TextLocalization>(card, std::string(ResultCanvas::BALLOON) + std::to_string(j) + "/Text");
  for (std::string_view text : {ResultCanvas::TITLE, ResultCanvas::TAGLINE, ResultCanvas::TYPE_NAME, ResultCanvas::EXPLANATION})
    Expect<TextLocalization>(card, std::string(ResultCanvas::TEXT_GROUP) + "/" + std::string(text));
  for (std::string_view button : {"ApproveButton", "RetryButtonFromResult", "ResultShareButton"})
    ExpectButton(card, std::string(ResultCanvas::BUTTON_GROUP) + "/" + std::string(button));
  for (std::string_view button : {ResultCanvas::CHANGE_BUTTON, ResultCanvas::SHARE_BUTTON})
    ExpectButton(card, std::string(ResultCanvas::BUTTON_GROUP_LIBRARY) + "/" + std::string(button));
  ExpectButton(card, ResultCanvas::CLOSE_BUTTON, true);
  ExpectButton(card, ResultCanvas::FILTER);

  GameObject* analyzing = card->Find(ResultCanvas::ANALYZING, true);
  ASSERT_NE(analyzing, nullptr);
  EXPECT_NE(analyzing->GetComponent<ResultAnalyzing>(), nullptr);
  EXPECT_NE(analyzing->GetComponent<engine::Animator>(), nullptr);
  Expect<AnalyzingText>(analyzing, ResultAnalyzing::CAPTION);
  Expect<engine::Text>(analyzing, ResultAnalyzing::COMPLETE);
  Expect<engine::Animator>(analyzing, ResultAnalyzing::ES);
  Expect<engine::Text>(analyzing, ResultAnalyzing::WORD_TEMPLATE);
  ExpectButton(analyzing, ResultAnalyzing::SHOW_RESULT_BUTTON);
  ExpectTexts(card);
}

TEST_F(CounselingPathsTest, TheEndingSceneHasItsTimelineMusicAndTexts) {
  LoadScene(std::string(SceneEnding::SCENE_NAME));
  GameObject* ending = engine::InputSimulator::FindPath(SceneEnding::SCENE_NAME);
  ASSERT_NE(ending, nullptr);
  auto* controller = ending->GetComponent<SceneEnding>();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(controller->EndingDirector.Get(), nullptr);
  EXPECT_NE(controller->EndingDirector->audioSource(), nullptr) << "the timeline carries the music";
  engine::AssetResult<engine::Timeline> timeline = engine::Timeline::Load(controller->EndingDirector->timeline);
  ASSERT_TRUE(timeline) << timeline.error;
  for (const engine::TimelineEvent& event : timeline.value->Events())
    EXPECT_TRUE(event.path.empty() || controller->EndingDirector->gameObject()->Find(event.path, true) != nullptr)
        << event.time << " s: " << event.path;
  ExpectTexts(ending);
}

}  // namespace

// Each kind of counseling played in Es's room through real taps, from the row to the closing:
// its questions, the analysis, the result card and what the closing records and pays. The
// pictures of each step are kept under build/test-output/screenshots/Counseling.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <thread>
#include <string>
#include <vector>

#include "StoryPlayer.h"
#include "core/AppConfig.h"
#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/Utility.h"
#include "data/CounselingResult.h"
#include "data/Data.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "engine/net/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "talk/Counseling.h"

namespace {

using App::Data;

class CounselingPlayTest : public talk_test::StoryPlayer {
 protected:
  // Es is there and the story stands at the counseling, with EGO enough to buy it.
  void StartAt(const std::string& scenarioNo) {
    PlayerStatus::SetTutorialLv(8);
    PlayerStatus::SetScenarioNo(scenarioNo);
    SetEgo("999Z");
    EnterRoom();
    WaitForCurtain();
  }
  std::function<void(const std::string&)> Shots(const std::string& prefix) {
    return [this, prefix](const std::string& moment) { Screenshot("Counseling", prefix + "-" + moment); };
  }
};

TEST_F(CounselingPlayTest, AQuestionnaireIsAnsweredScoredShownAndPaid) {
  StartAt("1章-3");
  const EgoPoint before = PlayerStatus::EgoPoint();
  std::string answers;
  const std::vector<std::string> pattern = {"YesButton", "NoButton", "NAButton", "YesButton"};
  PlayerChoices choices;
  const std::string bar = "UICanvas/UI2/ChoiceGroup/ProgressBarSet/";
  choices.answer = [&](const std::vector<std::string>& buttons) {
    EXPECT_EQ(buttons, (std::vector<std::string>{"YesButton", "NoButton", "NAButton"}));
    // The bar stands at the questions answered so far, its icon at the end of the fill.
    const float share = static_cast<float>(answers.size()) / 8;
    EXPECT_EQ(Find(bar + "Text")->GetComponent<engine::Text>()->text, std::to_string(answers.size()) + "/8");
    EXPECT_NEAR(Find(bar + "Bar/Current")->GetComponent<engine::Image>()->fillAmount, share, 0.01f);
    EXPECT_NEAR(Find(bar + "Bar/Icon")->transform().anchoredPosition().x,
                share * Find(bar + "Bar")->transform().size().x, 1);
    const std::string pick = pattern[answers.size() % pattern.size()];
    answers.push_back(pick == "NAButton" ? 'A' : pick[0]);
    return pick;
  };
  choices.moment = Shots("10-questionnaire");
  PlayRow("1章-3", choices);

  ASSERT_EQ(answers.size(), 8u) << "one answer a question";
  std::string data;
  for (char a : answers) data += std::string(a == 'Y' ? "Yes" : a == 'N' ? "No" : "N/A") + ",";
  EXPECT_EQ(CounselingResult::Get("診断1-1"), Counseling::GetCounselingType("診断1-1", data)[0]);
  EXPECT_TRUE(CounselingResult::IsNew("診断1-1")) << "kept for the library, not yet viewed there";
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "1章-4");
  EXPECT_LT(PlayerStatus::EgoPoint(), before) << "the counseling was paid";
}

// After an ending Es offers to skip a counseling. A skipped one still closes the talk: it is
// paid and the story moves on, and the earlier diagnosis stands.
TEST_F(CounselingPlayTest, AfterAnEndingACounselingCanBeSkipped) {
  PlayerResult::SetEnding("ID");
  const std::string earlier = Data::GET_COUNSELING_TYPE("診断1-1")->back();
  CounselingResult::Set("診断1-1", earlier);
  StartAt("1章-3");
  const EgoPoint before = PlayerStatus::EgoPoint();
  std::vector<std::string> moments;
  PlayerChoices choices;
  choices.skip = true;
  choices.moment = [&](const std::string& moment) {
    moments.push_back(moment);
    Screenshot("Counseling", "11-questionnaire-" + moment);
  };
  PlayRow("1章-3", choices);
  EXPECT_EQ(moments, std::vector<std::string>{"skip"});
  EXPECT_EQ(CounselingResult::Get("診断1-1"), earlier);
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "1章-4");
  EXPECT_LT(PlayerStatus::EgoPoint(), before);
}

// Ten turns of "自分" rank it first (the rest keep their order), so 自分, 他人 and 世界 are kept;
// ten turns of 世界 then make 世界 the most and 他人, the last of the least picked, the least.
TEST_F(CounselingPlayTest, TheWordGameCountsOnlyItsSecondHalf) {
  StartAt("1章-5");
  int turn = 0;
  std::vector<std::string> picked;
  PlayerChoices choices;
  choices.card = [&](const std::vector<std::string>& categories) {
    ++turn;
    std::map<std::string, int> dealt;
    for (const std::string& category : categories) ++dealt[category];
    if (turn <= 10) {
      EXPECT_EQ(dealt, (std::map<std::string, int>{{"自分", 2}, {"他人", 2}, {"からだ", 2}, {"世界", 2}})) << turn;
    } else {
      EXPECT_EQ(dealt, (std::map<std::string, int>{{"自分", 3}, {"他人", 2}, {"世界", 3}})) << turn;
    }
    const std::string wanted = turn <= 10 ? "自分" : "世界";
    const size_t index = std::find(categories.begin(), categories.end(), wanted) - categories.begin();
    picked.push_back(Cards()[index]->GetComponentInChildren<engine::Text>(true)->text);
    return index;
  };
  choices.moment = Shots("20-word-cards");
  PlayRow("1章-5", choices);
  EXPECT_EQ(turn, 20);
  EXPECT_EQ(CounselingResult::Get("診断3-1"), "世界/他人");
  EXPECT_EQ(Room()->WordListForDisplay, picked) << "the analysis shows the words picked";
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "1章-6");
}

TEST_F(CounselingPlayTest, APictureBookTurnsItsPagesAndEndsOnThePictureOfTheLastAnswer) {
  StartAt("2章-5");
  const std::vector<std::string> pattern = {"ChoiceLaw", "ChoiceLaw", "ChoiceChaos", "ChoiceNeutral", "ChoiceChaos"};
  size_t page = 0;
  PlayerChoices choices;
  choices.answer = [&](const std::vector<std::string>&) {
    ++page;
    const std::string shown = "UICanvas/UI2/EhonGroup/診断2-1/Q" + std::to_string(page);
    EXPECT_TRUE(Find(shown)->activeSelf()) << "page " << page << " shows its picture";
    EXPECT_FALSE(Find("UICanvas/UI2/EhonGroup/診断2-1/Q0")->activeSelf());
    return pattern[(page - 1) % pattern.size()];
  };
  choices.moment = Shots("30-picture-book");
  choices.approve = false;
  PlayRow("2章-5", choices);
  EXPECT_EQ(page, 5u);
  EXPECT_TRUE(Revealed());
  EXPECT_EQ(CounselingResult::Get("診断2-1"), "LC");
  Tap(std::string(ROOM) + "/ResultCanvas/ButtonGroup/ApproveButton");
  PlayTalk(PlayerChoices{});
  EXPECT_FALSE(Find("UICanvas/UI2/EhonGroup")->activeSelf()) << "the book closes with the talk";
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "2章-6");
}

// A free text is read for the diagnosis only. The test writes a marked word and then searches the
// player's store file, every line of the debug log and every analytics row posted for it.
class FreeTextPrivacyTest : public CounselingPlayTest {
 protected:
  AppConfig Configuration() override {
    AppConfig config = AppConfig::Read(false);
    config.gasInfo.GAS_URL = sheets_.Url("/exec");
    config.gasInfo.SSID_ANALYTICS = "analytics";
    return config;
  }
  testsupport::LoopbackHttpServer sheets_{[](const testsupport::LoopbackHttpServer::Request&) {
    return testsupport::LoopbackHttpServer::Response{200, R"({"row": 1})", "application/json"};
  }};
};

TEST_F(FreeTextPrivacyTest, WhatThePlayerWritesIsNeverStoredLoggedOrSent) {
  const std::string MARK = "ミツバチ七七三一号";
  std::vector<std::string> log;
  const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  AnalyticsManager::Install();
  StartAt("2章-3");

  // A short text first: Es asks whether that is all; no, and the field opens again.
  std::vector<std::string> written = {"疲れた", "今日は" + MARK + "のことで腹が立つ。それに、とても疲れた。眠い。"};
  size_t attempts = 0;
  std::vector<std::string> asked;
  PlayerChoices choices;
  // The field's button can be pressed exactly when something is written; its filter says so.
  auto pressable = [&] {
    engine::GameObject* button = Find(std::string(SceneTalk::INPUT_BUTTON));
    const bool interactable = button->GetComponent<engine::Button>()->interactable;
    EXPECT_EQ(button->Find("InactiveFilter", true)->activeSelf(), !interactable);
    return interactable;
  };
  choices.text = [&] {
    EXPECT_EQ(pressable(), attempts > 0) << "the field opens empty, and again with the short answer";
    return written[std::min(attempts++, written.size() - 1)];
  };
  choices.answer = [&](const std::vector<std::string>& buttons) {
    asked.push_back(Shown());
    EXPECT_EQ(buttons, (std::vector<std::string>{"YesButton", "NoButton"}));
    return std::string("NoButton");
  };
  choices.moment = [&](const std::string& moment) {
    if (moment == "writing") {
      EXPECT_TRUE(pressable());
    }
    Screenshot("Counseling", "40-free-text-" + moment);
  };
  PlayRow("2章-3", choices);
  engine::Log::RemoveSink(sink);

  EXPECT_EQ(attempts, 2u);
  EXPECT_EQ(asked, std::vector<std::string>{"[Es]診断4-1_10文字以内確認-1"});
  EXPECT_EQ(CounselingResult::Get("診断4-1"), "怒り+疲れ");
  // The field kept the short answer for the player to go on from.
  EXPECT_EQ(PlayerResult::CatharsisLength(), static_cast<int>(Counseling::Characters(written[0] + written[1])));
  EXPECT_TRUE(Room()->CounselingData.empty());
  EXPECT_TRUE(Find(std::string(SceneTalk::THINKING_AREA))->GetComponent<engine::InputField>()->text.empty());

  App::Utility::SendAnalyticsEvent("テスト", "診断の後");
  for (int frame = 0; frame < 600 && engine::HttpClient::Shared().PendingCount() > 0; ++frame) {
    Play(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(engine::HttpClient::Shared().PendingCount(), 0u);
  ASSERT_TRUE(SettingsStore::Flush().ok);
  auto holds = [&](const std::string& text) { return text.find(MARK) != std::string::npos; };
  for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(folder_)) {
    std::ifstream in(file.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(holds(bytes)) << file.path();
  }
  EXPECT_FALSE(log.empty());
  for (const std::string& line : log) EXPECT_FALSE(holds(line)) << line;
  const std::vector<testsupport::LoopbackHttpServer::Request> rows = sheets_.Requests();
  EXPECT_FALSE(rows.empty()) << "the rows were posted";
  for (const auto& row : rows) EXPECT_FALSE(holds(row.body)) << row.body;
}

}  // namespace

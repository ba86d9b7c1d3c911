#include "data/ScenarioProgress.h"

#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/Utility.h"
#include "data/ChoiceBalance.h"
#include "data/Data.h"
#include "data/ProgressHooks.h"

namespace App {
namespace {

// A number holding "-1" opens a chapter (a substring test, as on every scenario number).
constexpr std::string_view CHAPTER_START = "-1";

// The story rules are in place before the first scene asks for them.
const bool RULES_INSTALLED = [] {
  ScenarioProgress::Install();
  return true;
}();

}  // namespace

void ScenarioProgress::OnScenarioNoChanged(const std::string& oldScenarioNo, const std::string& newScenarioNo) {
  PlayerStatus::SetRoute(Data::GetRoute(newScenarioNo));
  Data::UpdateClearScenarioList();
  Data::UpdateCommentList();
  Data::UpdateEgoBookPower();
  Utility::SendCustomEvent(SCENARIO_EVENT, SCENARIO_EVENT_PARAMETER, newScenarioNo);
  if (newScenarioNo.find(CHAPTER_START) != std::string::npos) {
    Utility::SendAnalyticsEvent(CHAPTER_READ_EVENT, Data::GetChapterPrefix(oldScenarioNo),
                                std::string(Data::RESTART) + std::to_string(PlayerResult::EndingCount()), "");
  }
}

void ScenarioProgress::Install() {
  // The economy installs its own rules beside these; only the story's are replaced.
  PlayerStatus::Rules rules = PlayerStatus::InstalledRules();
  rules.scenarioNoList = [] {
    Data::EnsureLoaded();
    return Data::SCENARIO_DATA_KEY;
  };
  rules.lcType = ChoiceBalance::LCType;
  rules.lcTypeTrend = ChoiceBalance::LCTypeTrend;
  rules.routeTrend = ChoiceBalance::RouteTrend;
  rules.scenarioNoChanged = OnScenarioNoChanged;
  PlayerStatus::InstallRules(std::move(rules));

  // A book's new rank reaches the balloons through the economy's hook, which also updates the
  // prices; new answers and results reach them directly.
  ProgressHooks::Installed().answersChanged = Data::UpdateCommentList;

  Data::StoryHooks& story = Data::Story();
  story.clearScenarioList = [] { return Data::CLEAR_SCENARIO_LIST(); };
  story.scenarioItemData = Data::GetScenarioItemData;
  story.clearCaches = Data::ClearStoryCaches;
  story.updateCommentList = Data::UpdateCommentList;

  Utility::SetScenarioSpecificSource([] { return Data::GetScenarioSpecific(); });
}

}  // namespace App

#include "data/ScenarioData.h"

#include <algorithm>
#include <string>

#include "core/EgoPoint.h"
#include "core/PlayerStatus.h"
#include "core/SettingsStore.h"
#include "core/TimeManager.h"
#include "data/BookLevel.h"
#include "data/ClearScenarioList.h"
#include "data/CommentKeyList.h"
#include "data/Data.h"
#include "data/ProgressHooks.h"
#include "data/UserChoice.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace App {
namespace {

// The talk scene keeps whether Es wears glasses here; a restart takes them off.
constexpr std::string_view EYE_GLASSES_KEY = "EyeGlasses";
// Chapter 1's third episode arms the first butterfly bonus this soon.
constexpr double FIRST_BUTTERFLY_MINUTES = 0.2;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

struct StoryCaches {
  std::optional<std::vector<std::string>> cleared;
  std::optional<std::vector<std::string>> commentKeys;
};

StoryCaches& Caches() {
  static StoryCaches caches;
  return caches;
}

// The plain load until the fade curtain takes the restart over; the transition's length is
// the curtain's to honour.
void LoadScene(std::string_view scene, float) {
  if (!engine::Engine::Exists()) {
    engine::Log::Warning("Restart: no engine to load \"", scene, "\" in");
    return;
  }
  engine::Engine::Current().scenes().LoadScene(std::string(scene));
}

ScenarioData::SceneLoader& RestartSceneLoader() {
  static ScenarioData::SceneLoader loader = LoadScene;
  return loader;
}

const Data::Row* FindRow(std::string_view no) {
  int index = ScenarioData::GetScenarioIndex(no);
  if (index < 0 || static_cast<size_t>(index) >= Data::SCENARIO_DATA.size()) return nullptr;
  return &Data::SCENARIO_DATA[index];
}

// Cell `column` of the row; rows short of it read as empty cells.
std::string Cell(const Data::Row& row, size_t column) { return column < row.size() ? row[column] : std::string(); }

}  // namespace

std::string ScenarioData::GetRoute(std::string_view scenarioNo) {
  for (std::string_view route : {"ID", "SE", "MU"}) {
    if (Contains(scenarioNo, route)) return std::string(route);
  }
  return {};
}

std::string ScenarioData::GetChapterPrefix(std::string_view scenarioNo) {
  return std::string(scenarioNo.substr(0, scenarioNo.find('-')));
}

int ScenarioData::GetScenarioIndex(std::string_view no) {
  // Like every reader of the master data, the story loads it on first use.
  Data::EnsureLoaded();
  for (size_t i = 0; i < Data::SCENARIO_DATA_KEY.size(); ++i) {
    if (Data::SCENARIO_DATA_KEY[i] == no) return static_cast<int>(i);
  }
  return -1;
}

std::string ScenarioData::GetScenarioType(std::string_view no) {
  const Data::Row* row = FindRow(no);
  return row ? Cell(*row, 1) : std::string();
}

std::string ScenarioData::GetScenarioSpecific(std::string_view no) {
  const Data::Row* row = no.empty() ? FindRow(PlayerStatus::ScenarioNo()) : FindRow(no);
  return row ? Cell(*row, 2) : std::string();
}

std::optional<ScenarioData::ItemCells> ScenarioData::GetScenarioItemData(std::string_view no) {
  const Data::Row* row = FindRow(no);
  if (!row) return std::nullopt;
  return ItemCells{Cell(*row, 3), Cell(*row, 4), Cell(*row, 5)};
}

std::optional<std::string> ScenarioData::GetScenarioKey(std::string_view scenarioType, std::string_view type1,
                                                        std::string_view type2, int index) {
  std::string key = "[Es]";
  key.append(scenarioType).append("_").append(type1);
  if (!type2.empty()) key.append("-").append(type2);
  if (index > 0) key.append("-").append(std::to_string(index));
  const auto& hasText = ProgressHooks::Installed().hasText;
  if (!hasText || !hasText(key)) return std::nullopt;
  return key;
}

std::string ScenarioData::GetNextScenarioNo() {
  std::string current = PlayerStatus::ScenarioNo();
  // A chapter-3 route ends in the chapter 4 of the same route, wherever the list keeps it.
  for (std::string_view route : {"ID", "SE", "MU"}) {
    if (current == "3章" + std::string(route) + "-6") return "4章" + std::string(route) + "-1";
  }
  int index = GetScenarioIndex(current);
  if (index < 0 || static_cast<size_t>(index) + 1 >= Data::SCENARIO_DATA_KEY.size()) return {};
  return Data::SCENARIO_DATA_KEY[index + 1];
}

void ScenarioData::GoToNextScenario() {
  std::string next = GetNextScenarioNo();
  // An empty number would lose the player's place: every rule would read the story as off the
  // list. At the end of the story the place stays where it is.
  if (next.empty()) {
    engine::Log::Warning("GoToNextScenario: no scenario after \"", PlayerStatus::ScenarioNo(), "\"; staying");
    return;
  }
  PlayerStatus::SetScenarioNo(next);
}

std::string ScenarioData::GetNextScenarioSpecific() {
  std::string next = GetNextScenarioNo();
  // An empty number would read as the current scenario; at the end of the story there is no
  // next one to describe.
  return next.empty() ? std::string() : GetScenarioSpecific(next);
}

const std::vector<std::string>& ScenarioData::CLEAR_SCENARIO_LIST() {
  if (!Caches().cleared) UpdateClearScenarioList();
  return *Caches().cleared;
}

void ScenarioData::UpdateClearScenarioList() {
  Data::EnsureLoaded();
  Caches().cleared = ClearScenarioList::Build(PlayerStatus::ScenarioNo(), PlayerStatus::Route(),
                                              PlayerStatus::Route3(), Data::SCENARIO_DATA_KEY);
  const std::vector<std::string>& cleared = *Caches().cleared;
  bool thirdEpisode = std::find(cleared.begin(), cleared.end(), "1章-3") != cleared.end();
  if (thirdEpisode && TimeManager::Get(TimeManager::TYPE::NEXT_BONUS_ES) == TimeSpan::MaxValue()) {
    TimeManager::Reset(TimeManager::TYPE::NEXT_BONUS_ES, TimeSpan::FromMinutes(FIRST_BUTTERFLY_MINUTES));
    TimeManager::Reset(TimeManager::TYPE::NEXT_BONUS_BOOK);
  }
}

const std::vector<std::string>& ScenarioData::COMMENT_KEY_LIST() {
  if (!Caches().commentKeys) UpdateCommentList();
  return *Caches().commentKeys;
}

void ScenarioData::UpdateCommentList() {
  Data::EnsureLoaded();
  Caches().commentKeys = CommentKeyList::Build();
}

void ScenarioData::ClearStoryCaches() { Caches() = {}; }

void ScenarioData::Restart() {
  RestartSceneLoader()(RESTART_SCENE, RESTART_TRANSITION_SECONDS);
  BookLevel::Init();
  UserChoice::Init();
  PlayerStatus::SetRoute("");
  PlayerStatus::SetRoute3("");
  PlayerStatus::SetScenarioNo(RESTART);
  SettingsStore::WriteInt(EYE_GLASSES_KEY, 0);
  UpdateClearScenarioList();
  Data::UpdateEgoBookPower();
  PlayerStatus::SetEgoPoint(EgoPoint());
}

void ScenarioData::SetRestartSceneLoader(SceneLoader loader) {
  RestartSceneLoader() = loader ? std::move(loader) : SceneLoader(LoadScene);
}

}  // namespace App

#include "core/PlayerStatus.h"

#include "core/SettingsStore.h"
#include "core/StatusRegistry.h"
#include "engine/Log.h"

namespace {

PlayerStatus::Rules& RulesSlot() {
  static PlayerStatus::Rules rules;
  return rules;
}

// Booleans are stored as 1 and 0.
bool ReadBool(std::string_view key, bool defaultValue) {
  return SettingsStore::ReadInt(key, defaultValue ? 1 : 0) == 1;
}

void WriteBool(std::string_view key, bool value) { SettingsStore::WriteInt(key, value ? 1 : 0); }

// The listing shows a list by what it is rather than by its items, which a status line has
// no room for.
std::string ScenarioNoListText() { return "string[]"; }

}  // namespace

void PlayerStatus::InstallRules(Rules rules) { RulesSlot() = std::move(rules); }

const PlayerStatus::Rules& PlayerStatus::InstalledRules() { return RulesSlot(); }

std::string PlayerStatus::ScenarioNo() { return SettingsStore::ReadText(SCENARIO_NO_KEY, FIRST_SCENARIO_NO); }

void PlayerStatus::SetScenarioNo(std::string_view value) {
  // A missing key must still be written even when the value equals the default reading:
  // the presence of a stored scenario number is what tells the title screen a game exists.
  bool stored = SettingsStore::Contains(SCENARIO_NO_KEY);
  std::string old = ScenarioNo();
  if (stored && old == value) {
    return;
  }
  SettingsStore::WriteText(SCENARIO_NO_KEY, value);
  if (InstalledRules().scenarioNoChanged) {
    InstalledRules().scenarioNoChanged(old, std::string(value));
  }
}

EgoPoint PlayerStatus::EgoPoint() {
  if (!SettingsStore::Contains(EGO_POINT_KEY)) return ::EgoPoint();
  std::string stored = SettingsStore::ReadText(EGO_POINT_KEY);
  std::optional<::EgoPoint> value = ::EgoPoint::FromJson(stored);
  if (!value) {
    engine::Log::Warning("PlayerStatus: the stored ", EGO_POINT_KEY, " is no amount; it reads as zero");
    return ::EgoPoint();
  }
  return *value;
}

void PlayerStatus::SetEgoPoint(const ::EgoPoint& value) { SettingsStore::WriteText(EGO_POINT_KEY, value.ToJson()); }

EgoPoint PlayerStatus::EgoPerSecond() {
  return InstalledRules().egoPerSecond ? InstalledRules().egoPerSecond() : ::EgoPoint();
}

EgoPoint PlayerStatus::TapPower() { return InstalledRules().tapPower ? InstalledRules().tapPower() : ::EgoPoint(); }

std::vector<std::string> PlayerStatus::SCENARIO_NO_LIST() {
  return InstalledRules().scenarioNoList ? InstalledRules().scenarioNoList() : std::vector<std::string>{};
}

std::int32_t PlayerStatus::TutorialLv() {
  std::int32_t value = SettingsStore::ReadInt(TUTORIAL_LV_KEY, TUTORIAL_MAX + 1);
  // A new game stores step 0 before the first talk; the tutorial shows step 1 from then on,
  // and only leaves it once the story has moved on.
  if (value < 2 && ScenarioNo() == FIRST_SCENARIO_NO) {
    return 1;
  }
  return value;
}

void PlayerStatus::SetTutorialLv(std::int32_t value) { SettingsStore::WriteInt(TUTORIAL_LV_KEY, value); }

std::int32_t PlayerStatus::LCType() { return InstalledRules().lcType ? InstalledRules().lcType() : 0; }

std::string PlayerStatus::LCTypeTrend() {
  return InstalledRules().lcTypeTrend ? InstalledRules().lcTypeTrend() : "Neutral";
}

std::string PlayerStatus::Route() { return SettingsStore::ReadText(ROUTE_KEY); }

void PlayerStatus::SetRoute(std::string_view value) { SettingsStore::WriteText(ROUTE_KEY, value); }

std::string PlayerStatus::RouteTrend() {
  return InstalledRules().routeTrend ? InstalledRules().routeTrend() : Route();
}

std::string PlayerStatus::Route3() {
  std::string route3 = SettingsStore::ReadText(ROUTE3_KEY);
  // Saves from before the chapter-3 route was recorded have none: the route the story is on
  // is the best record of it there is, and it is kept from then on.
  if (route3.empty()) {
    route3 = Route();
    if (!route3.empty()) SetRoute3(route3);
  }
  return route3;
}

void PlayerStatus::SetRoute3(std::string_view value) { SettingsStore::WriteText(ROUTE3_KEY, value); }

std::string PlayerStatus::PromptReview() { return SettingsStore::ReadText(PROMPT_REVIEW_KEY); }

void PlayerStatus::SetPromptReview(std::string_view value) { SettingsStore::WriteText(PROMPT_REVIEW_KEY, value); }

bool PlayerStatus::EnableDailyBonus() { return ReadBool(ENABLE_DAILY_BONUS_KEY, true); }

void PlayerStatus::SetEnableDailyBonus(bool value) { WriteBool(ENABLE_DAILY_BONUS_KEY, value); }

std::int32_t PlayerStatus::ReadingBook() { return SettingsStore::ReadInt(READING_BOOK_KEY); }

void PlayerStatus::SetReadingBook(std::int32_t value) { SettingsStore::WriteInt(READING_BOOK_KEY, value); }

std::string PlayerStatus::ReadingBookList() { return SettingsStore::ReadText(READING_BOOK_LIST_KEY); }

void PlayerStatus::SetReadingBookList(std::string_view value) {
  SettingsStore::WriteText(READING_BOOK_LIST_KEY, value);
  if (InstalledRules().readingBookListChanged) {
    InstalledRules().readingBookListChanged();
  }
}

bool PlayerStatus::ReadClearResult() { return ReadBool(READ_CLEAR_RESULT_KEY, false); }

void PlayerStatus::SetReadClearResult(bool value) { WriteBool(READ_CLEAR_RESULT_KEY, value); }

TOVENIK_REGISTER_STATUS_CLASS([] {
  using Tovenik::StatusProperty;
  using P = PlayerStatus;
  Tovenik::StatusClass c{"PlayerStatus", std::string(P::TITLE)};
  c.properties = {
      StatusProperty::OfText("ScenarioNo", "シナリオ", &P::ScenarioNo, &P::SetScenarioNo),
      StatusProperty::OfAmount("EgoPoint", "EGO", &P::EgoPoint, &P::SetEgoPoint),
      StatusProperty::OfAmount("EgoPerSecond", "EGO(毎秒)", &P::EgoPerSecond),
      StatusProperty::OfAmount("TapPower", "EGO(タップx倍)", &P::TapPower),
      StatusProperty::OfText("SCENARIO_NO_LIST", "", &ScenarioNoListText).Hidden(),
      StatusProperty::OfInt("TutorialLv", "チュートリアル", &P::TutorialLv, &P::SetTutorialLv),
      StatusProperty::OfInt("LCType", "属性(L/C)", &P::LCType),
      StatusProperty::OfText("LCTypeTrend", "属性傾向", &P::LCTypeTrend),
      StatusProperty::OfText("Route", "ルート", &P::Route, &P::SetRoute),
      StatusProperty::OfText("RouteTrend", "ルート傾向", &P::RouteTrend),
      StatusProperty::OfText("Route3", "３章ルート", &P::Route3, &P::SetRoute3),
      StatusProperty::OfText("PromptReview", "レビュー促進状況", &P::PromptReview, &P::SetPromptReview),
      StatusProperty::OfBool("EnableDailyBonus", "日替わり会話", &P::EnableDailyBonus, &P::SetEnableDailyBonus),
      StatusProperty::OfInt("ReadingBook", "読書中の本", &P::ReadingBook, &P::SetReadingBook),
      StatusProperty::OfText("ReadingBookList", "借りた本", &P::ReadingBookList, &P::SetReadingBookList),
      StatusProperty::OfBool("ReadClearResult", "診断結果(ゲームクリア)読了状態", &P::ReadClearResult,
                             &P::SetReadClearResult),
  };
  return c;
}());

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EgoPoint.h"

// The player's progress: where the story stands, the route, the tutorial step, the books
// borrowed. Every accessor goes straight to SettingsStore, so nothing is cached here and a
// value written is what every later read sees, also after a restart.
//
// Some values are not stored but worked out by the game's rules over the master data (income
// per second, the route the choices lean to, ...), and some writes must rebuild what the rules
// derived from them. Those rules live in the data layer, above this one, which installs them
// with InstallRules at start-up; until it has, the accessors answer with the defaults noted
// on Rules.
//
// The class is registered with Tovenik::StatusRegistry as "PlayerStatus", its properties in
// the order declared here, for the save data to list and set.
class PlayerStatus {
 public:
  PlayerStatus() = delete;

  static constexpr std::string_view TITLE = "ステータス";
  // The last step of the tutorial; a stored step beyond it means the tutorial is over.
  static constexpr std::int32_t TUTORIAL_MAX = 7;
  // The first scenario of the story, where a new game starts.
  static constexpr std::string_view FIRST_SCENARIO_NO = "1章-1";

  static constexpr std::string_view SCENARIO_NO_KEY = "ScenarioNo";
  static constexpr std::string_view EGO_POINT_KEY = "EgoPoint";
  static constexpr std::string_view TUTORIAL_LV_KEY = "TutorialLv";
  static constexpr std::string_view ROUTE_KEY = "Route";
  static constexpr std::string_view ROUTE3_KEY = "Route3";
  static constexpr std::string_view PROMPT_REVIEW_KEY = "PromptReview";
  static constexpr std::string_view ENABLE_DAILY_BONUS_KEY = "EnableDailyBonus";
  static constexpr std::string_view READING_BOOK_KEY = "ReadingBookOrchard";
  static constexpr std::string_view READING_BOOK_LIST_KEY = "ReadingBookOrchardList";
  // Shares the pattern of the diagnosis "New" flags, since it is the flag of the game-clear one.
  static constexpr std::string_view READ_CLEAR_RESULT_KEY = "CounselingゲームクリアNew";

  // The rules of the data layer that this class delegates to. Each one left empty gives the
  // default noted beside it; every member has an initializer so that an installer may name
  // only the rules it provides.
  struct Rules {
    // EGO earned per second, bonus time included; zero.
    std::function<::EgoPoint()> egoPerSecond{};
    // The EGO one balloon tap pays before its own factors; zero.
    std::function<::EgoPoint()> tapPower{};
    // All scenario numbers in story order; none.
    std::function<std::vector<std::string>()> scenarioNoList{};
    // The law/chaos balance of the dialogue choices; 0.
    std::function<std::int32_t()> lcType{};
    // "Law", "Chaos" or "Neutral"; "Neutral", the trend of a balance of 0.
    std::function<std::string()> lcTypeTrend{};
    // The route the player leans to; the current Route.
    std::function<std::string()> routeTrend{};
    // Runs after a new scenario number was stored, with the one it replaced, to rebuild what
    // follows from it (route, cleared scenarios, balloons, book powers); nothing.
    std::function<void(const std::string& oldScenarioNo, const std::string& newScenarioNo)> scenarioNoChanged{};
    // Runs after the borrowed books were stored, to recompute the book powers; nothing.
    std::function<void()> readingBookListChanged{};
  };
  // Replaces the installed rules (the data layer at start-up, tests with their own).
  static void InstallRules(Rules rules);
  // The rules installed now, so that an installer can replace only the ones it owns.
  static const Rules& InstalledRules();

  // The current scenario number; "1章-1" while none is stored. Storing one that is already
  // stored does nothing, so the rebuild after a change runs only for real changes.
  static std::string ScenarioNo();
  static void SetScenarioNo(std::string_view value);

  // The EGO balance, stored in its exact JSON form. Zero while none is stored; a stored text
  // that is no amount is logged and reads as zero too.
  static ::EgoPoint EgoPoint();
  static void SetEgoPoint(const ::EgoPoint& value);
  static ::EgoPoint EgoPerSecond();
  static ::EgoPoint TapPower();

  static std::vector<std::string> SCENARIO_NO_LIST();

  // The tutorial step; TUTORIAL_MAX + 1 (tutorial over) while none is stored, since a player
  // who never started it has an old save from before it existed. A step below 2 reads as 1
  // while the story is still at its first scenario.
  static std::int32_t TutorialLv();
  static void SetTutorialLv(std::int32_t value);

  static std::int32_t LCType();
  static std::string LCTypeTrend();

  // The current route "ID", "SE", "MU", or empty before the story splits.
  static std::string Route();
  static void SetRoute(std::string_view value);
  static std::string RouteTrend();
  // The route with which chapter 3 was entered; empty until then. While none is stored the
  // current Route is taken as it and stored.
  static std::string Route3();
  static void SetRoute3(std::string_view value);

  // The review prompts already shown, each followed by ",".
  static std::string PromptReview();
  static void SetPromptReview(std::string_view value);

  // Whether today's daily talk is still to be had; true while nothing is stored.
  static bool EnableDailyBonus();
  static void SetEnableDailyBonus(bool value);

  // The number of the Orchard book being read, 0 for none.
  static std::int32_t ReadingBook();
  static void SetReadingBook(std::int32_t value);
  // The Orchard books borrowed, one character per book.
  static std::string ReadingBookList();
  static void SetReadingBookList(std::string_view value);

  // Whether the diagnosis given at the end of the game has been read.
  static bool ReadClearResult();
  static void SetReadClearResult(bool value);
};

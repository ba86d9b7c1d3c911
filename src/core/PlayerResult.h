#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/EgoPoint.h"

// The player's statistics, shown as achievements and counted by the goals. Like
// PlayerStatus every accessor goes straight to SettingsStore. The game never resets them, not
// even when the story is restarted. The class is registered with Tovenik::StatusRegistry as
// "PlayerResult", its properties in the order declared here.
class PlayerResult {
 public:
  PlayerResult() = delete;

  static constexpr std::string_view TITLE = "実績";

  static constexpr std::string_view BOOK_PAGE_SUM_KEY = "ResultBookLevel";
  static constexpr std::string_view TAP_MAX_KEY = "ResultTapMax";
  static constexpr std::string_view TAP_COUNT_KEY = "ResultTapCount";
  static constexpr std::string_view AD_MOVIE_COUNT_KEY = "ResultAdMovieCount";
  static constexpr std::string_view ENDING_KEY = "ResultEnding";
  static constexpr std::string_view LOGIN_COUNT_KEY = "ResultLoginCount";
  static constexpr std::string_view ES_TAP_COUNT_KEY = "EsTapCount";
  static constexpr std::string_view ES_TALK_COUNT_KEY = "EsTalkCount";
  static constexpr std::string_view CATHARSIS_LENGTH_KEY = "CatharsisLength";

  // The rules of the data layer that this class delegates to (see PlayerStatus::Rules).
  struct Rules {
    // The sum of the counts of all goals; 0.
    std::function<std::int32_t()> prizeCount{};
  };
  static void InstallRules(Rules rules);
  // The rules installed now, so that an installer can replace only the ones it owns.
  static const Rules& InstalledRules();

  // Pages read over all books.
  static std::int32_t BookPageSum();
  static void SetBookPageSum(std::int32_t value);
  // The most EGO one tap has paid, kept as its display text, so it is cut to two decimals of
  // its top unit. Zero while none is stored; a stored text that is no amount is logged and
  // reads as zero. Setting stores only an amount above the one stored: a record is never
  // lowered.
  static EgoPoint TapMax();
  static void SetTapMax(const EgoPoint& value);
  // Balloons tapped.
  static std::int32_t TapCount();
  static void SetTapCount(std::int32_t value);
  // Bonus videos watched.
  static std::int32_t AdMovieCount();
  static void SetAdMovieCount(std::int32_t value);
  static std::int32_t PrizeCount();
  // The endings reached, oldest first, each as its two-letter route name.
  static std::string Ending();
  static void SetEnding(std::string_view value);
  // The number of endings reached: two characters each, so a stray odd character is dropped.
  static std::int32_t EndingCount();
  // The days on which the game was opened.
  static std::int32_t LoginCount();
  static void SetLoginCount(std::int32_t value);
  // Times Es was tapped, and chats with Es.
  static std::int32_t EsTapCount();
  static void SetEsTapCount(std::int32_t value);
  static std::int32_t EsTalkCount();
  static void SetEsTalkCount(std::int32_t value);
  // Characters written in the catharsis input.
  static std::int32_t CatharsisLength();
  static void SetCatharsisLength(std::int32_t value);
};

#pragma once

#include "core/TimeSpan.h"

// The bonus time that triples EGO income and taps, kept as the END_BONUS deadline on the
// game clock, so that it runs on while the game is closed.
class BonusTime {
 public:
  BonusTime() = delete;

  // Starts a bonus time of App::Settings::BONUS_SECONDS from now. The extra 0.9 seconds make
  // the countdown, which shows whole seconds cut down, start at 10:00 and hold it a moment.
  static void SetBonus();
  static bool IsActive();
  // The factor on EGO: 3 during bonus time, else 1.
  static int BonusValue();
  // The time left; negative once the bonus time is over.
  static TimeSpan TimeLeft();
};

#pragma once

#include <string_view>

#include "core/TimeSpan.h"

namespace App {

// The reading room's hyperactive mode as far as it is state: the phase, the points gathered in
// it and the time spent in it. Nothing of it is stored; a new process starts at phase 1.
class HyperActive {
 public:
  HyperActive() = delete;

  static constexpr std::string_view TITLE = "多動モード";
  static constexpr std::string_view PHASE_TITLE = "多動フェーズ";
  static constexpr std::string_view POINT_TITLE = "多動ポイント";
  static constexpr std::string_view TIME_TITLE = "多動経過時間";

  // Back to phase 1: at start, on a data reset and when a counseling starts.
  static void Init();
  static int Phase();
  // Enters a phase: its time and points start again from zero.
  static void SetPhase(int value);
  static int Point();
  static void SetPoint(int value);
  static float Time();
  static void SetTime(float value);
  // Game-clock seconds since the phase began or since this was last read.
  static float PassedTime();
};

}  // namespace App

#pragma once

#include <string>
#include <string_view>

namespace App {

// The transfer ID of the player's cloud copy, and the game's fixed tuning numbers. The class is
// registered with Tovenik::StatusRegistry as "Settings".
class Settings {
 public:
  Settings() = delete;

  static constexpr std::string_view TITLE = "設定";

  // Minutes between two butterfly bonuses in the reading room and in Es's room.
  static constexpr double BUTTERFLY_WAIT_BOOK = 15.0;
  static constexpr double BUTTERFLY_WAIT_ES = 15.0;
  // Where the walking Ego figure turns back, and how fast it walks (world units per second).
  static constexpr float WALK_DISTANCE = -1.5f;
  static constexpr float WALK_SPEED = 0.42f;
  // Length of the bonus time that triples EGO, in seconds.
  static constexpr double BONUS_SECONDS = 600.0;
  // How many books of the Orchard series can be borrowed, and their income bonus.
  static constexpr int BOOK_ORCHARD_MAX = 30;
  static constexpr int BOOK_ORCHARD_BONUS = 2;

  static constexpr std::string_view SAVE_DATA_ID_KEY = "SaveDataID";

  // The transfer ID under which the cloud copy was last saved; empty before the first save.
  static std::string SaveDataID();
  static void SetSaveDataID(std::string_view value);
};

}  // namespace App

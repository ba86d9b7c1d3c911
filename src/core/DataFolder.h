#pragma once

#include <filesystem>

// Where the game keeps the player's files. The folder is, in order of precedence: the one set
// from the command line (--data-dir), the one named by EGO_DATA_DIR, or the game's folder
// "ego-reading-room" inside $XDG_DATA_HOME (~/.local/share when that is unset).
class DataFolder {
 public:
  static constexpr const char* GAME_FOLDER = "ego-reading-room";

  // The folder to use now. It is not created here; whoever writes into it creates it.
  static std::filesystem::path Path();

  // Chosen on the command line; it beats the environment. An empty path removes the choice.
  static void SetOverride(std::filesystem::path folder);
};

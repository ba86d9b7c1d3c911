#pragma once

#include <span>
#include <string_view>

// Every key the game writes to SettingsStore, with the kind of value under it and the class
// that owns it. Tests check the accessors against it, and whatever inspects a whole save (the
// save-data listing, the cloud copy) can tell the game's keys from strangers.
//
// A key is either exact, or a pattern of a fixed prefix and suffix around a variable part
// ("BookLevel" + book number, "Counseling" + diagnosis + "Result"). A class that starts
// writing a new key adds it here.
class KeyRegistry {
 public:
  KeyRegistry() = delete;

  enum class Kind { Int, Text };

  struct Entry {
    std::string_view prefix;
    // Only for patterns.
    std::string_view suffix;
    bool pattern = false;
    Kind kind = Kind::Int;
    std::string_view owner;
    // A key of an older version, read once at start-up, taken over and removed.
    bool legacy = false;

    // Exact keys match themselves; patterns match their prefix, a non-empty middle and their
    // suffix.
    bool Matches(std::string_view key) const;
  };

  static std::span<const Entry> Entries();
  // The entry a key belongs to, exact keys before patterns; none for a key the game does not
  // write.
  static const Entry* Find(std::string_view key);
};

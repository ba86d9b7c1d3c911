#pragma once

#include <string>
#include <string_view>
#include <vector>

// Which speech balloons the player has read. The balloon list asset names every balloon, one
// key per line; balloon i is read when bit i mod 4 of hexadecimal digit i div 4 of the stored
// flag text is set. Digits missing at the end count as 0, so the text grows only as balloons
// further down the list are read.
class ReadFukidasiList {
 public:
  static constexpr std::string_view BALLOON_LIST_ASSET = "Scenario/FukidasiList.txt";
  static constexpr std::string_view FLAG_KEY = "ReadFukidasiFlg";
  // Older saves kept the read keys as a JSON object {"string_array": [...]} under this key;
  // it is turned into flags on first use and deleted.
  static constexpr std::string_view OLD_LIST_KEY = "ReadFukidasiList";

  // The balloon keys, loaded on first use and kept.
  static const std::vector<std::string>& FukidasiList();
  // Forgets the loaded list, so that the next use reads the asset (and the older key) again.
  static void Unload();

  static std::string fukidasiListFlg();
  static void SetFukidasiListFlg(std::string_view value);

  // Whether the balloon has been read; a key that is not in the list never has.
  static bool Contains(std::string_view key);
  // Marks the balloon as read; true when it was not marked yet. A key that is not in the list
  // changes nothing.
  static bool Add(std::string_view key);
  // For the balloon at 1-based position `target`: with `contains`, "OK" when its flag is set in
  // `baseBit` and "NG" otherwise; without, `baseBit` with its flag set.
  static std::string ConvertBitFlg(std::string_view baseBit, int target, bool contains);
};

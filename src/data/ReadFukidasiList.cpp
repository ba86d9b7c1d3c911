#include "data/ReadFukidasiList.h"

#include <cassert>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "core/SettingsStore.h"
#include "core/StatusRegistry.h"
#include "data/AppUtil.h"
#include "engine/Assets.h"
#include "engine/Log.h"

namespace {

struct BalloonList {
  bool loaded = false;
  std::vector<std::string> keys;
  // The position of each key's first line.
  std::unordered_map<std::string, int> positions;
};

BalloonList& List() {
  static BalloonList list;
  return list;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

std::optional<int> PositionOf(std::string_view key) {
  const BalloonList& list = List();
  auto found = list.positions.find(std::string(key));
  if (found == list.positions.end()) return std::nullopt;
  return found->second;
}

// Marks the keys kept by older saves and deletes them. Text that cannot be read is logged in
// full before it goes, since it could never be read later either.
void MigrateOldList() {
  if (!SettingsStore::Contains(ReadFukidasiList::OLD_LIST_KEY)) return;
  std::string stored = SettingsStore::ReadText(ReadFukidasiList::OLD_LIST_KEY);
  nlohmann::json json = nlohmann::json::parse(stored, nullptr, false);
  const nlohmann::json* keys = nullptr;
  if (json.is_object() && json.contains("string_array") && json["string_array"].is_array())
    keys = &json["string_array"];
  if (keys == nullptr) {
    engine::Log::Warning("ReadFukidasiList: the older read list is unreadable and was dropped: ", stored);
  } else {
    for (const nlohmann::json& key : *keys) {
      if (key.is_string())
        ReadFukidasiList::Add(key.get<std::string>());
      else
        engine::Log::Warning("ReadFukidasiList: the older read list holds a non-text entry ", key.dump());
    }
  }
  SettingsStore::Remove(ReadFukidasiList::OLD_LIST_KEY);
}

}  // namespace

const std::vector<std::string>& ReadFukidasiList::FukidasiList() {
  BalloonList& list = List();
  if (list.loaded) return list.keys;
  list.loaded = true;
  engine::AssetResult<std::string> text = engine::Assets::ReadText(BALLOON_LIST_ASSET);
  if (!text) {
    // Without the list no read key has a position, so moving the older list now would drop
    // every key in it; it stays stored until a start that can read the list.
    engine::Log::Error("ReadFukidasiList: ", text.error, "; no balloon can be marked as read");
    return list.keys;
  }
  list.keys = SplitLines(*text.value);
  for (size_t i = 0; i < list.keys.size(); ++i)
    list.positions.emplace(list.keys[i], static_cast<int>(i));
  MigrateOldList();
  return list.keys;
}

void ReadFukidasiList::Unload() { List() = BalloonList(); }

std::string ReadFukidasiList::fukidasiListFlg() { return SettingsStore::ReadText(FLAG_KEY); }

void ReadFukidasiList::SetFukidasiListFlg(std::string_view value) {
  SettingsStore::WriteText(FLAG_KEY, value);
}

bool ReadFukidasiList::Contains(std::string_view key) {
  FukidasiList();
  std::optional<int> position = PositionOf(key);
  return position && ConvertBitFlg(fukidasiListFlg(), *position + 1, true) == "OK";
}

bool ReadFukidasiList::Add(std::string_view key) {
  FukidasiList();
  std::optional<int> position = PositionOf(key);
  if (!position) return false;
  std::string stored = fukidasiListFlg();
  std::string marked = ConvertBitFlg(stored, *position + 1, false);
  if (marked == stored) return false;
  SetFukidasiListFlg(marked);
  return true;
}

std::string ReadFukidasiList::ConvertBitFlg(std::string_view baseBit, int target, bool contains) {
  assert(target >= 1 && "balloon positions start at 1");
  size_t digit = static_cast<size_t>(target - 1) / 4;
  int bit = (target - 1) % 4;
  std::string flags(baseBit);
  if (flags.size() < digit + 1) flags.resize(digit + 1, '0');
  std::optional<int> value = AppUtil::HexDigitValue(flags[digit]);
  if (!value) {
    // A damaged digit loses only the four balloons it holds: they read as unread.
    engine::Log::Warning("ReadFukidasiList: flag digit ", digit, " of \"", baseBit,
                         "\" is not hexadecimal; reading it as 0");
    value = 0;
  }
  if (contains) return AppUtil::BitFlagIsSet(*value, bit) ? "OK" : "NG";
  flags[digit] = AppUtil::HexDigitOf(AppUtil::SetBitFlag(*value, bit, true));
  return flags;
}

TOVENIK_REGISTER_STATUS_CLASS([] {
  using Tovenik::StatusProperty;
  Tovenik::StatusClass c{"ReadFukidasiList", "ReadFukidasiList"};
  c.properties = {
      // The status listing names a read-only list by its type rather than spelling out every
      // balloon key; the keys are the balloon list asset's.
      StatusProperty::OfText("FukidasiList", "", [] { return std::string("string[]"); }),
      StatusProperty::OfText("fukidasiListFlg", "", &ReadFukidasiList::fukidasiListFlg,
                             &ReadFukidasiList::SetFukidasiListFlg),
  };
  return c;
}());

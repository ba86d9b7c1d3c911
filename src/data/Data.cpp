#include "data/Data.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "core/BonusTime.h"
#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/Utility.h"
#include "data/BookEgoPoint.h"
#include "data/BookLevel.h"
#include "data/Gss.h"
#include "data/GssDataHelper.h"
#include "data/GssTable.h"
#include "data/PrizeLevel.h"
#include "data/ProgressHooks.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/UpdateButtonReceiver.h"

namespace App {

Data::Dictionary Data::DIC;
Data::Rows Data::SCENARIO_DATA;
std::vector<std::string> Data::SCENARIO_DATA_KEY;
std::vector<std::string> Data::COUNSELING_TYPE_LIST;
std::vector<std::string> Data::CHOICE_TYPE_LIST;
Data::Rows Data::PRIZE_DATA;
Data::Rows Data::BOOKEGO_DATA;

namespace {

constexpr std::string_view DIAGNOSIS = "診断";
constexpr std::string_view DIALOGUE = "対話";
constexpr std::string_view ROUTE_BRANCH = "ルート分岐";
constexpr std::string_view MOOR = "MOOR";
constexpr std::string_view CHAPTER_FOUR = "4章";
constexpr std::string_view CHAPTER = "章";
constexpr std::string_view GOAL = "目標";
constexpr std::string_view BOOK_PREFIX = "BOOK_";
constexpr std::string_view TABLE_SETS = "table sets";

struct LoadState {
  bool loaded = false;
  std::vector<DataLoadError> errors;
};

LoadState& State() {
  static LoadState state;
  return state;
}

void AddLoadError(std::string_view asset, std::string_view sheet, int line, std::string message) {
  DataLoadError error{std::string(asset), std::string(sheet), line, std::move(message)};
  engine::Log::Error("Data: ", error.Text());
  State().errors.push_back(std::move(error));
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string_view Trim(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// The lines of a text. A final line feed ends the last line rather than starting an empty
// one, as in every text file an editor writes.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      if (start < text.size()) lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool IsMarker(std::string_view line) {
  return Contains(Tovenik::GssTable::SplitRow(line).front(), Data::SHEET_MARKER);
}

// The sheet name on a marker line. Spreadsheet exports put it in the cell after the marker,
// hand-written sheets often right behind it; either way the first name after the marker
// counts, and cells after it are ignored.
std::string_view SheetName(std::string_view markerLine) {
  std::string_view rest = Trim(markerLine.substr(Data::SHEET_MARKER.size()));
  return Trim(rest.substr(0, rest.find('\t')));
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Join(const std::vector<std::string>& values, std::string_view joint) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out.append(joint);
    out.append(values[i]);
  }
  return out;
}

// The text asset's file: the asset name with the text extension.
std::string TextAssetName(std::string_view name) {
  return std::string(name) + std::string(Data::TEXT_ASSET_EXTENSION);
}

// Whether the sheet whose marker is at `start` - 1 has the header line that its data lines
// follow. Without one the line after the marker is the next marker or the end of the text;
// taking it for the header would swallow the next sheet, so it is a load error instead.
bool HasHeader(const std::vector<std::string>& lines, int start, std::string_view asset, std::string_view sheet) {
  if (start < static_cast<int>(lines.size()) && !IsMarker(lines[static_cast<size_t>(start)])) return true;
  AddLoadError(asset, sheet, start, "the sheet has no header line");
  return false;
}

// Reads the rows of a sheet that every reader needs `minCells` cells of. A shorter row is a
// load error; it is kept, filled up with empty cells, so that the rows after it keep their
// numbers and no reader reads past its end.
int ReadRows(const std::vector<std::string>& lines, int start, size_t minCells, std::string_view asset,
             std::string_view sheet, const std::function<void(Data::Row)>& add) {
  if (!HasHeader(lines, start, asset, sheet)) return start - 1;
  int index = start + 1;
  for (; index < static_cast<int>(lines.size()) && !IsMarker(lines[index]); ++index) {
    Data::Row cells = Tovenik::GssTable::SplitRow(lines[index]);
    if (cells.size() < minCells) {
      AddLoadError(asset, sheet, index + 1,
                                  lines[index].empty() ? std::string("empty line")
                                                       : "row of " + std::to_string(cells.size()) +
                                                             " cells, needs " + std::to_string(minCells));
      cells.resize(minCells);
    }
    add(std::move(cells));
  }
  return index - 1;
}

}  // namespace

Data::TextTableHooks& Data::TextTables() {
  static TextTableHooks hooks;
  return hooks;
}

const std::vector<DataLoadError>& Data::LoadErrors() { return State().errors; }

void Data::EnsureLoaded() {
  if (!State().loaded) Init();
}

void Data::Init() {
  ClearCaches();
  ReadData();
}

void Data::ReadData() {
  if (TextTables().clear) TextTables().clear();
  ReadBalanceData();
  if (TextTables().read) TextTables().read();

  for (const Row& row : SCENARIO_DATA) {
    const std::string& no = row[0];
    const std::string& type = row[1];
    const std::string& specific = row[2];
    if (Contains(type, DIAGNOSIS) && !Contains(specific, ROUTE_BRANCH) && specific != MOOR)
      COUNSELING_TYPE_LIST.push_back(type);
    if (!Contains(no, CHAPTER_FOUR) && (Contains(type, DIAGNOSIS) || Contains(type, DIALOGUE)) &&
        std::find(CHOICE_TYPE_LIST.begin(), CHOICE_TYPE_LIST.end(), type) == CHOICE_TYPE_LIST.end())
      CHOICE_TYPE_LIST.push_back(type);
  }
  COUNSELING_TYPE_LIST.emplace_back(GAME_CLEAR);

  engine::AssetResult<std::string> books = engine::Assets::ReadText(TextAssetName(BOOK_EGO_ASSET));
  if (!books) {
    AddLoadError(BOOK_EGO_ASSET, {}, 0, books.error);
  } else {
    std::vector<std::string> lines = SplitLines(*books.value);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty()) AddLoadError(BOOK_EGO_ASSET, {}, static_cast<int>(i) + 1, "empty line");
      BOOKEGO_DATA.push_back(Tovenik::GssTable::SplitRow(lines[i]));
    }
    // Every book reads its own two lines; a shorter table would leave the last books without
    // prices or income, found only when play reaches them.
    if (lines.size() != BOOK_EGO_LINES)
      AddLoadError(BOOK_EGO_ASSET, {}, 0,
                   std::to_string(lines.size()) + " lines, needs " + std::to_string(BOOK_EGO_LINES) + " (two per book)");
  }
}

void Data::ReadBalanceData() {
  State().loaded = true;
  State().errors.clear();
  DIC.clear();
  SCENARIO_DATA.clear();
  SCENARIO_DATA_KEY.clear();
  COUNSELING_TYPE_LIST.clear();
  CHOICE_TYPE_LIST.clear();
  PRIZE_DATA.clear();
  BOOKEGO_DATA.clear();

  for (std::string_view name : SCENARIO_ASSET_NAMES) {
    std::string asset = std::string(SCENARIO_ASSET_FOLDER) + std::string(name) + std::string(SCENARIO_ASSET_SUFFIX);
    engine::AssetResult<std::string> text = engine::Assets::ReadText(TextAssetName(asset));
    if (!text) {
      AddLoadError(asset, {}, 0, text.error);
      continue;
    }
    UpdateGameData(SplitLines(*text.value), asset);
  }

  // The first table set with the sheet is the one lookups read, so it is the one named in
  // load errors.
  const Tovenik::GssDataHelper::TableSets& sets = Tovenik::GssDataHelper::GetTableSets();
  auto master = std::find_if(sets.begin(), sets.end(),
                             [](const auto& set) { return set->GetTable(MASTER_DATA_SHEET) != nullptr; });
  if (master != sets.end())
    OverwriteEgoData((*master)->GetTable(MASTER_DATA_SHEET)->GetSheet(), (*master)->Name());
  else
    AddLoadError(TABLE_SETS, MASTER_DATA_SHEET, 0, "no table set has this sheet");
}

bool Data::UpdateGameData(const std::vector<std::string>& lines, std::string_view asset) {
  std::array<bool, 3> found{};
  for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
    const std::string& line = lines[index];
    if (!line.starts_with(SHEET_MARKER)) continue;
    std::string sheet(SheetName(line));
    if (sheet == GAME_DATA_SHEET) {
      found[0] = true;
      index = SetGameData(lines, index + 1, asset);
    } else if (sheet == SCENARIO_LIST_SHEET) {
      found[1] = true;
      index = SetScenarioData(lines, index + 1, asset);
    } else if (sheet == PRIZE_SHEET) {
      found[2] = true;
      index = SetDataArray(lines, index + 1, PRIZE_DATA, asset, PRIZE_SHEET);
    }
  }
  // Every rule reads all three sheets, so an asset without one of them (an empty file, a file
  // of some other kind) would leave the game without books, talks or goals while looking
  // loaded.
  constexpr std::array<std::string_view, 3> sheets = {GAME_DATA_SHEET, SCENARIO_LIST_SHEET, PRIZE_SHEET};
  for (size_t s = 0; s < sheets.size(); ++s)
    if (!found[s]) AddLoadError(asset, sheets[s], 0, "the asset has no such sheet");
  return std::all_of(found.begin(), found.end(), [](bool f) { return f; });
}

int Data::SetGameData(const std::vector<std::string>& lines, int start, std::string_view asset) {
  if (!HasHeader(lines, start, asset, GAME_DATA_SHEET)) return start - 1;
  int index = start + 1;
  for (; index < static_cast<int>(lines.size()) && !IsMarker(lines[index]); ++index) {
    Row cells = Tovenik::GssTable::SplitRow(lines[index]);
    if (cells.size() < GAME_DATA_MIN_CELLS) {
      AddLoadError(asset, GAME_DATA_SHEET, index + 1,
                   lines[index].empty() ? std::string("empty line") : std::string("row without a key cell"));
      continue;
    }
    const std::string& key = cells[1];
    if (key.empty()) continue;
    size_t filled = 0;
    for (size_t i = 2; i < cells.size(); ++i)
      if (!cells[i].empty()) ++filled;
    std::vector<std::string> values(cells.begin() + 2, cells.begin() + 2 + static_cast<long>(filled));
    // The values are as many cells as are filled, so a gap puts an empty value in and drops
    // the last one.
    if (std::find(values.begin(), values.end(), "") != values.end())
      AddLoadError(asset, GAME_DATA_SHEET, index + 1, "the values of \"" + key + "\" have an empty cell between them");
    auto [found, added] = DIC.try_emplace(key, values);
    if (!added)
      engine::Log::Error("An item with the same key has already been added. Key: ", key, ":",
                         Join(values, ","));
  }
  return index - 1;
}

int Data::SetScenarioData(const std::vector<std::string>& lines, int start, std::string_view asset) {
  return ReadRows(lines, start, SCENARIO_MIN_CELLS, asset, SCENARIO_LIST_SHEET, [](Row row) {
    SCENARIO_DATA_KEY.push_back(row[0]);
    SCENARIO_DATA.push_back(std::move(row));
  });
}

int Data::SetDataArray(const std::vector<std::string>& lines, int start, Rows& outputList,
                       std::string_view asset, std::string_view sheet) {
  return ReadRows(lines, start, PRIZE_MIN_CELLS, asset, sheet,
                  [&outputList](Row row) { outputList.push_back(std::move(row)); });
}

void Data::OverwriteEgoData(const Rows& rows, std::string_view tableSet) {
  const std::string_view where = tableSet.empty() ? TABLE_SETS : tableSet;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const int line = static_cast<int>(i) + 1;
    const std::string& name = row.empty() ? std::string() : row[0];
    if (row.size() < 4 && (Contains(name, BOOK_PREFIX) || Contains(name, CHAPTER) || Contains(name, GOAL))) {
      AddLoadError(where, MASTER_DATA_SHEET, line, "row \"" + name + "\" has fewer than 4 cells");
      continue;
    }
    if (Contains(name, BOOK_PREFIX)) {
      auto found = DIC.find(name);
      if (found == DIC.end()) {
        DIC.emplace(name, std::vector<std::string>(row.begin() + 1, row.end()));
      } else {
        std::vector<std::string>& values = found->second;
        if (values.size() < 3) values.resize(3);
        for (size_t v = 0; v < 3; ++v) values[v] = row[v + 1];
      }
    } else if (Contains(name, CHAPTER)) {
      auto found = std::find(SCENARIO_DATA_KEY.begin(), SCENARIO_DATA_KEY.end(), name);
      if (found == SCENARIO_DATA_KEY.end()) {
        AddLoadError(where, MASTER_DATA_SHEET, line, "scenario \"" + name + "\" is not in ScenarioList");
        continue;
      }
      Row& scenario = SCENARIO_DATA[static_cast<size_t>(found - SCENARIO_DATA_KEY.begin())];
      for (size_t c = 0; c < 3; ++c) scenario[c + 3] = row[c + 1];
    } else if (Contains(name, GOAL)) {
      std::string number = name;
      for (size_t at; (at = number.find(GOAL)) != std::string::npos;) number.erase(at, GOAL.size());
      std::optional<int> goal = ParseInt(number);
      if (!goal || *goal < 1 || static_cast<size_t>(*goal) > PRIZE_DATA.size()) {
        AddLoadError(where, MASTER_DATA_SHEET, line,
                     "goal \"" + name + "\" is not one of the " + std::to_string(PRIZE_DATA.size()) + " goals");
        continue;
      }
      Row& prize = PRIZE_DATA[static_cast<size_t>(*goal - 1)];
      prize[4] = row[2];
      prize[5] = row[3];
    }
  }
}

std::optional<std::vector<std::string>> Data::GET_COUNSELING_TYPE(std::string_view scenarioType) {
  EnsureLoaded();
  auto found = DIC.find(std::string(scenarioType) + "_CTYPE");
  if (found == DIC.end()) return std::nullopt;
  return found->second;
}

std::vector<int> Data::GET_COUNSELING_TABLE(std::string_view scenarioType, int index) {
  EnsureLoaded();
  std::string key = std::string(scenarioType) + "_CDATA_" + std::to_string(index);
  auto found = DIC.find(key);
  if (found == DIC.end()) {
    engine::Log::Error("Data: no counseling table ", key);
    return {};
  }
  std::vector<int> table;
  for (const std::string& cell : found->second) {
    std::optional<int> value = ParseInt(cell);
    if (!value) engine::Log::Error("Data: ", key, " holds \"", cell, "\", not an integer; using 0");
    table.push_back(value.value_or(0));
  }
  return table;
}

std::vector<EgoPoint> Data::BOOK_PARAMETER(int index) {
  EnsureLoaded();
  std::string key = "BOOK_PARAMETER" + std::to_string(index);
  auto found = DIC.find(key);
  if (found == DIC.end()) {
    engine::Log::Error("Data: no ", key);
    return {};
  }
  std::vector<EgoPoint> amounts;
  for (const std::string& cell : found->second) {
    // A cell that is no amount is logged by the parser and counts as zero.
    amounts.push_back(EgoPoint::CreateInstance(cell).value_or(EgoPoint()));
  }
  return amounts;
}

std::string Data::GetSoundName(std::span<const std::string> eventList) {
  std::optional<std::vector<Row>> rows = Tovenik::Gss::GetSheet(SOUND_SHEET);
  if (!rows) return {};
  auto word = [&eventList](size_t i) { return i < eventList.size() ? std::string_view(eventList[i]) : std::string_view(); };
  for (const Row& row : *rows) {
    auto cell = [&row](size_t i) { return i < row.size() ? std::string_view(row[i]) : std::string_view(); };
    bool matches = true;
    for (size_t f = 0; f < 3 && matches; ++f) matches = cell(f + 2).empty() || cell(f + 2) == word(f);
    if (matches) return std::string(cell(1));
  }
  return {};
}

}  // namespace App

namespace App {

namespace {

struct EconomyCache {
  std::optional<EgoPoint> egoPerSecond;
  std::optional<std::vector<std::int32_t>> bookPower;
  std::optional<std::array<std::optional<EgoPoint>, 3>> prices;
};

EconomyCache& Cache() {
  static EconomyCache cache;
  return cache;
}

// The row cells of a cleared scenario as the story's rules give them.
std::optional<std::array<std::string, 3>> ItemData(std::string_view scenarioNo) {
  const auto& itemData = Data::Story().scenarioItemData;
  return itemData ? itemData(scenarioNo) : std::nullopt;
}

std::vector<std::string> ClearScenarioList() {
  const auto& list = Data::Story().clearScenarioList;
  return list ? list() : std::vector<std::string>();
}

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

std::string RemoveAll(std::string text, std::string_view part) {
  for (size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
  return text;
}

// The layers below reach the master data and the economy through hooks, installed as soon as
// the program starts so that no caller has to remember it.
const bool RULES_INSTALLED = [] {
  ProgressHooks& hooks = ProgressHooks::Installed();
  hooks.masterValue = [](std::string_view key) -> std::optional<std::string> {
    Data::EnsureLoaded();
    auto found = Data::DIC.find(key);
    if (found == Data::DIC.end() || found->second.empty()) return std::nullopt;
    return found->second.front();
  };
  hooks.goalTitles = [] {
    Data::EnsureLoaded();
    std::vector<std::string> titles;
    for (const Data::Row& prize : Data::PRIZE_DATA) titles.push_back(prize[1]);
    return titles;
  };
  hooks.counselingTypes = [] {
    Data::EnsureLoaded();
    return Data::COUNSELING_TYPE_LIST;
  };
  hooks.choiceTypes = [] {
    Data::EnsureLoaded();
    return Data::CHOICE_TYPE_LIST;
  };
  hooks.bookRankChanged = [] {
    if (Data::Story().updateCommentList) Data::Story().updateCommentList();
    Data::UpdatePriceList();
  };
  hooks.bookPageStored = [](std::string_view bookNo, int oldPage, int newPage) {
    Data::AddBookPageIncome(bookNo, oldPage, newPage);
  };
  hooks.goalCountChanged = [] { Data::UpdateEgoBookPower(); };

  PlayerStatus::Rules status = PlayerStatus::InstalledRules();
  status.egoPerSecond = [] { return Data::EgoPerSecond(); };
  status.tapPower = [] { return Data::GetEgoTapPower(); };
  status.readingBookListChanged = [] { Data::UpdateEgoBookPower(); };
  PlayerStatus::InstallRules(std::move(status));

  PlayerResult::Rules result = PlayerResult::InstalledRules();
  result.prizeCount = [] {
    std::int32_t sum = 0;
    for (int goal = PrizeLevel::Min(); goal <= PrizeLevel::Max(); ++goal)
      sum += PrizeLevel::Get(PrizeLevel::GetTitle(goal));
    return sum;
  };
  PlayerResult::InstallRules(std::move(result));

  Utility::InstalledHooks().parameter = [](std::string_view name) { return Data::GetParameter(name); };
  Utility::InstalledHooks().soundName = [](std::span<const std::string> eventList) {
    return Data::GetSoundName(eventList);
  };
  return true;
}();

}  // namespace

void Data::AddBookPageIncome(std::string_view bookNo, int oldPage, int newPage) {
  if (!Cache().egoPerSecond || newPage == oldPage) return;
  // Only a page bought one after the other adds the income of that one page; a page stored
  // over any other (the save data sets pages freely, and an amount cannot go below zero to
  // take income away) sums every book again, so that the cache never drifts from the pages.
  // So does a missing book power: building it sums the incomes with the new page already in.
  if (newPage != oldPage + 1 || !Cache().bookPower) {
    UpdateEgoPerSecond();
    return;
  }
  std::optional<int> book = ParseInt(bookNo);
  assert(book && "book numbers are decimal");
  std::optional<EgoPoint> added = BookEgoPoint::GetBookEgo(*book, BookEgoPoint::ADD_PER_SECOND, oldPage);
  Cache().egoPerSecond = *Cache().egoPerSecond + added.value_or(EgoPoint());
}

Data::StoryHooks& Data::Story() {
  static StoryHooks hooks;
  return hooks;
}

void Data::ClearCaches() {
  Cache() = {};
  if (Story().clearCaches) Story().clearCaches();
}

EgoPoint Data::EgoPerSecond() {
  if (!Cache().egoPerSecond) UpdateEgoPerSecond();
  return *Cache().egoPerSecond;
}

void Data::SetEgoPerSecond(const EgoPoint& value) { Cache().egoPerSecond = value; }

void Data::UpdateEgoPerSecond() {
  EgoPoint sum;
  for (int book = 1; book <= BOOK_COUNT; ++book)
    sum = sum + BookEgoPoint::GetBookEgo(book, BookEgoPoint::PER_SECOND).value_or(EgoPoint());
  Cache().egoPerSecond = sum;
  // Without an engine (tools, rule tests) there is no scene and so no book list to refresh.
  if (!engine::Engine::Exists()) return;
  if (engine::GameObject* list = engine::GameObject::FindByName(BOOK_LIST_VIEW))
    engine::BroadcastMessage<engine::UpdateButtonReceiver>(
        list, [](engine::UpdateButtonReceiver& receiver) { receiver.UpdateButton(); });
}

const std::vector<std::int32_t>& Data::EgoBookPower() {
  if (!Cache().bookPower) UpdateEgoBookPower();
  return *Cache().bookPower;
}

void Data::UpdateEgoBookPower() {
  EnsureLoaded();
  Cache().bookPower.emplace();
  std::int64_t product = 1;
  for (const std::string& no : ClearScenarioList()) {
    std::optional<std::array<std::string, 3>> item = ItemData(no);
    if (!item || (*item)[1] != REWARD_TIME) continue;
    std::optional<int> value = ParseInt((*item)[2]);
    if (!value || *value < 1) {
      engine::Log::Error("Data: the time reward of ", no, " is \"", (*item)[2], "\", not a positive integer");
      continue;
    }
    product = AddEgoPerSecond(product, *value);
  }
  for (const Row& prize : PRIZE_DATA) {
    if (prize[3] != GIFT_BOOK_DOUBLE) continue;
    for (int n = PrizeLevel::Get(prize[1]); n > 0; --n) product = AddEgoPerSecond(product, 2);
  }
  product = AddEgoPerSecond(product, 10);
  const size_t borrowed = std::min(CharacterCount(PlayerStatus::ReadingBookList()), BOOK_ORCHARD_MAX);
  if (borrowed > 0) product = AddEgoPerSecond(product, std::int64_t{1} << borrowed);
  Cache().bookPower->push_back(static_cast<std::int32_t>(product));
  UpdateEgoPerSecond();
  UpdatePriceList();
}

std::int64_t Data::AddEgoPerSecond(std::int64_t sum, std::int64_t effect) {
  assert(Cache().bookPower && "AddEgoPerSecond runs while the book power is rebuilt");
  assert(sum >= 1 && sum <= BOOK_POWER_LIMIT && effect >= 1 && effect <= BOOK_POWER_LIMIT);
  std::int64_t product = sum * effect;
  if (product <= BOOK_POWER_LIMIT) return product;
  Cache().bookPower->push_back(static_cast<std::int32_t>(sum));
  return effect;
}

EgoPoint Data::GetEgoBookPower(const EgoPoint& baseEgo, bool multiple) {
  EgoPoint amount = baseEgo;
  for (std::int32_t factor : EgoBookPower())
    amount = multiple ? amount * static_cast<float>(factor) : amount / factor;
  const int bonus = BonusTime::BonusValue();
  return multiple ? amount * static_cast<float>(bonus) : amount / bonus;
}

EgoPoint Data::GetEgoTapPower() {
  EnsureLoaded();
  EgoPoint power(1.0f);
  for (const std::string& no : ClearScenarioList()) {
    std::optional<std::array<std::string, 3>> item = ItemData(no);
    if (!item || (*item)[1] != REWARD_TAP) continue;
    for (size_t digits = CharacterCount((*item)[2]); digits > 1; --digits) power = power * 10.0f;
  }
  for (const Row& prize : PRIZE_DATA) {
    if (!Contains(prize[3], REWARD_TAP)) continue;
    std::optional<int> factor = ParseInt(RemoveAll(RemoveAll(prize[3], GIFT_TAP_PREFIX), GIFT_TAP_SUFFIX));
    if (!factor || *factor < 0) {
      engine::Log::Error("Data: the gift \"", prize[3], "\" of goal ", prize[1], " names no factor");
      continue;
    }
    for (int n = PrizeLevel::Get(prize[1]); n > 0; --n) power = power * static_cast<float>(*factor);
  }
  power = power * 1000.0f;
  return power * static_cast<float>(BonusTime::BonusValue());
}

EgoPoint Data::TapPower(bool close) { return GetEgoTapPower() * (close ? 5.0f : 3.0f); }

std::optional<EgoPoint> Data::NEXT_PRICE_LIST(int index) {
  assert(index >= BOOK && index <= ORCHARD);
  if (!Cache().prices) UpdatePriceList();
  return (*Cache().prices)[static_cast<size_t>(index)];
}

void Data::UpdatePriceList() {
  EnsureLoaded();
  std::array<std::optional<EgoPoint>, 3> prices;
  for (int book = 1; book <= BOOK_COUNT; ++book) {
    if (BookLevel::Get(std::to_string(book)) < 0) {
      prices[BOOK] = BookEgoPoint::GetBookEgo(book, BookEgoPoint::PRICE, -1);
      break;
    }
  }
  if (std::optional<std::array<std::string, 3>> item = ItemData(PlayerStatus::ScenarioNo());
      item && !(*item)[0].empty())
    prices[SCENARIO] = EgoPoint::CreateInstance((*item)[0]);
  if (ReadingBookIsOver()) {
    prices[ORCHARD] = EgoPoint();
  } else {
    std::optional<std::string> base = Tovenik::Gss::GetData(OTHER_SHEET, ORCHARD_PRICE_BASE, OTHER_VALUE_COLUMN);
    if (!base) engine::Log::Error("Data: no ", ORCHARD_PRICE_BASE, " in ", OTHER_SHEET);
    EgoPoint price = EgoPoint::CreateInstance(base.value_or("")).value_or(EgoPoint());
    const int factor = Utility::GetIntParameter(ORCHARD_PRICE_FACTOR);
    for (size_t n = CharacterCount(PlayerStatus::ReadingBookList()); n > 0; --n)
      price = price * static_cast<float>(factor);
    prices[ORCHARD] = price;
  }
  Cache().prices = prices;
}

std::optional<EgoPoint> Data::NEXT_BOOK_PRICE() { return NEXT_PRICE_LIST(BOOK); }
std::optional<EgoPoint> Data::NEXT_SCENARIO_PRICE() { return NEXT_PRICE_LIST(SCENARIO); }
std::optional<EgoPoint> Data::NEXT_ORCHARD_BOOK_PRICE() { return NEXT_PRICE_LIST(ORCHARD); }

bool Data::ReadingBookIsOver() { return CharacterCount(PlayerStatus::ReadingBookList()) >= BOOK_ORCHARD_MAX; }

std::optional<std::string> Data::GetParameter(std::string_view name) {
  return Tovenik::Gss::GetData(OTHER_SHEET, name, OTHER_VALUE_COLUMN);
}

}  // namespace App

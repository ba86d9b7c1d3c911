#include "data/Data.h"

#include <algorithm>
#include <charconv>

#include "data/Gss.h"
#include "data/GssTable.h"
#include "engine/Assets.h"
#include "engine/Log.h"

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

// Reads the rows of a sheet that every reader needs `minCells` cells of. A shorter row is a
// load error; it is kept, filled up with empty cells, so that the rows after it keep their
// numbers and no reader reads past its end.
int ReadRows(const std::vector<std::string>& lines, int start, size_t minCells, std::string_view asset,
             std::string_view sheet, const std::function<void(Data::Row)>& add) {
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
  State().loaded = true;
  State().errors.clear();
  DIC.clear();
  SCENARIO_DATA.clear();
  SCENARIO_DATA_KEY.clear();
  COUNSELING_TYPE_LIST.clear();
  CHOICE_TYPE_LIST.clear();
  PRIZE_DATA.clear();
  BOOKEGO_DATA.clear();
  if (TextTables().clear) TextTables().clear();

  for (std::string_view name : SCENARIO_ASSET_NAMES) {
    std::string asset = std::string(SCENARIO_ASSET_FOLDER) + std::string(name) + std::string(SCENARIO_ASSET_SUFFIX);
    engine::AssetResult<std::string> text = engine::Assets::ReadText(TextAssetName(asset));
    if (!text) {
      AddLoadError(asset, {}, 0, text.error);
      continue;
    }
    UpdateGameData(SplitLines(*text.value), true, asset);
  }

  if (std::optional<std::vector<Row>> master = Tovenik::Gss::GetSheet(MASTER_DATA_SHEET))
    OverwriteEgoData(*master);
  else
    AddLoadError(TABLE_SETS, MASTER_DATA_SHEET, 0, "no table set has this sheet");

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
  }
}

bool Data::UpdateGameData(const std::vector<std::string>& lines, bool init, std::string_view asset) {
  // Every load starts from empty tables, so `init` asks for nothing more here; it stays in the
  // signature for loaders of further scenario texts.
  (void)init;
  for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
    const std::string& line = lines[index];
    if (!line.starts_with(SHEET_MARKER)) continue;
    std::string first = Tovenik::GssTable::SplitRow(line).front();
    std::string sheet(Trim(std::string_view(first).substr(SHEET_MARKER.size())));
    if (sheet == GAME_DATA_SHEET)
      index = SetGameData(lines, index + 1, asset);
    else if (sheet == SCENARIO_LIST_SHEET)
      index = SetScenarioData(lines, index + 1, asset);
    else if (sheet == PRIZE_SHEET)
      index = SetDataArray(lines, index + 1, PRIZE_DATA, asset, PRIZE_SHEET);
  }
  return true;
}

int Data::SetGameData(const std::vector<std::string>& lines, int start, std::string_view asset) {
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

void Data::OverwriteEgoData(const Rows& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const int line = static_cast<int>(i) + 1;
    const std::string& name = row.empty() ? std::string() : row[0];
    if (row.size() < 4 && (Contains(name, BOOK_PREFIX) || Contains(name, CHAPTER) || Contains(name, GOAL))) {
      AddLoadError(TABLE_SETS, MASTER_DATA_SHEET, line, "row \"" + name + "\" has fewer than 4 cells");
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
        AddLoadError(TABLE_SETS, MASTER_DATA_SHEET, line, "scenario \"" + name + "\" is not in ScenarioList");
        continue;
      }
      Row& scenario = SCENARIO_DATA[static_cast<size_t>(found - SCENARIO_DATA_KEY.begin())];
      for (size_t c = 0; c < 3; ++c) scenario[c + 3] = row[c + 1];
    } else if (Contains(name, GOAL)) {
      std::string number = name;
      for (size_t at; (at = number.find(GOAL)) != std::string::npos;) number.erase(at, GOAL.size());
      std::optional<int> goal = ParseInt(number);
      if (!goal || *goal < 1 || static_cast<size_t>(*goal) > PRIZE_DATA.size()) {
        AddLoadError(TABLE_SETS, MASTER_DATA_SHEET, line,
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

Data::StoryHooks& Data::Story() {
  static StoryHooks hooks;
  return hooks;
}

void Data::ClearCaches() {
  if (Story().clearCaches) Story().clearCaches();
}

}  // namespace App

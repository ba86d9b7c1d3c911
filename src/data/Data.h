#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/EgoPoint.h"
#include "data/DataLoadError.h"
#include "data/ScenarioData.h"

namespace App {

// The master data every rule of the game consults, and the EGO economy worked out from it.
//
// Loading reads the scenario asset (the sheets "GameData", "ScenarioList" and "目標達成" of a
// tab-separated text, each begun by a "[[SheetName]]" marker line and a header line), applies
// the "MasterData" sheet of the table sets on top, fills the text and font tables of the
// current language, derives the diagnosis and choice lists and reads the book EGO asset.
// Init replaces every table whole and throws the derived caches away; the caches are rebuilt
// on their next use. Lookups that run before the first Init load the data first.
//
// Data that breaks the format (a missing asset or sheet, a sheet without its header line, a
// short row, an empty line in a loaded sheet, "GameData" values with a gap, a MasterData row
// naming a scenario or goal that does not exist, a book EGO table without two lines per book)
// is collected as load errors, each logged once as it is found; the load goes on and the
// rules fall back to the documented defaults.
class Data : public ScenarioData {
 public:
  using Row = std::vector<std::string>;
  using Rows = std::vector<Row>;
  using Dictionary = std::map<std::string, std::vector<std::string>, std::less<>>;

  // The scenario asset is "Scenario/" + name + "-UTF8" for every name of this list.
  static constexpr std::array<std::string_view, 1> SCENARIO_ASSET_NAMES = {"scenario"};
  static constexpr std::string_view SCENARIO_ASSET_FOLDER = "Scenario/";
  static constexpr std::string_view SCENARIO_ASSET_SUFFIX = "-UTF8";
  static constexpr std::string_view BOOK_EGO_ASSET = "Scenario/BookEgoList";
  // Text assets are files with this extension under the assets folder.
  static constexpr std::string_view TEXT_ASSET_EXTENSION = ".txt";

  static constexpr std::string_view SHEET_MARKER = "[[SheetName]]";
  static constexpr std::string_view GAME_DATA_SHEET = "GameData";
  static constexpr std::string_view SCENARIO_LIST_SHEET = "ScenarioList";
  static constexpr std::string_view PRIZE_SHEET = "目標達成";
  static constexpr std::string_view MASTER_DATA_SHEET = "MasterData";
  static constexpr std::string_view OTHER_SHEET = "その他";
  static constexpr std::string_view OTHER_VALUE_COLUMN = "値";
  static constexpr std::string_view SOUND_SHEET = "Sound";
  static constexpr std::string_view GAME_CLEAR = "ゲームクリア";

  // Cells a row of a loaded sheet must have for its readers.
  static constexpr std::size_t GAME_DATA_MIN_CELLS = 2;
  static constexpr std::size_t SCENARIO_MIN_CELLS = 6;
  static constexpr std::size_t PRIZE_MIN_CELLS = 6;

  // Key → values, from "GameData" and the "BOOK_" rows of "MasterData".
  static Dictionary DIC;
  // The rows of "ScenarioList" and their scenario numbers (cell 0), in order.
  static Rows SCENARIO_DATA;
  static std::vector<std::string> SCENARIO_DATA_KEY;
  // The diagnoses in story order, ending with "ゲームクリア"; the types that record choices.
  static std::vector<std::string> COUNSELING_TYPE_LIST;
  static std::vector<std::string> CHOICE_TYPE_LIST;
  // The goal rows; goal n is row n - 1.
  static Rows PRIZE_DATA;
  // Two rows per book: prices, then base incomes.
  static Rows BOOKEGO_DATA;

  // Throws the caches away and loads everything again.
  static void Init();
  // Loads the data when no load has run yet.
  static void EnsureLoaded();
  static void ReadData();
  // The part of the load that the balance values come from: the scenario asset and
  // "MasterData". The book EGO table is generated from these by a build tool.
  static void ReadBalanceData();

  // Dispatches the sheets of the scenario asset's lines; `asset` names them in load errors.
  // False when one of the three sheets is missing, which is also a load error.
  static bool UpdateGameData(const std::vector<std::string>& lines, std::string_view asset = {});
  // Each reads the sheet whose marker is at `start` - 1 and returns the index of its last data
  // line, so that the caller goes on with the next marker.
  static int SetGameData(const std::vector<std::string>& lines, int start, std::string_view asset = {});
  static int SetScenarioData(const std::vector<std::string>& lines, int start,
                             std::string_view asset = {});
  static int SetDataArray(const std::vector<std::string>& lines, int start, Rows& outputList,
                          std::string_view asset = {}, std::string_view sheet = {});
  // Applies the rows of "MasterData": balance values of books, scenarios and goals.
  // `tableSet` names the set the rows come from in load errors.
  static void OverwriteEgoData(const Rows& rows, std::string_view tableSet = {});

  // The type names of a counseling; none when the data has none.
  static std::optional<std::vector<std::string>> GET_COUNSELING_TYPE(std::string_view scenarioType);
  // A counseling's score table; a missing key or a cell that is not an integer is logged, and
  // the table is empty or the cell 0.
  static std::vector<int> GET_COUNSELING_TABLE(std::string_view scenarioType, int index);
  // A book's first price and second parameter; a missing key is logged and gives none.
  static std::vector<EgoPoint> BOOK_PARAMETER(int index);
  // The sound of the first "Sound" row whose filters match the event's three words; empty when
  // none does.
  static std::string GetSoundName(std::span<const std::string> eventList);

  // What went wrong in the last load, in the order it was found.
  static const std::vector<DataLoadError>& LoadErrors();

  // The text tables sit above the master data, so they install how the load empties and
  // refills them (texts, font keys, random fonts and the localized atlas of the current
  // language); a hook left empty does nothing.
  struct TextTableHooks {
    std::function<void()> clear;
    std::function<void()> read;
  };
  static TextTableHooks& TextTables();

  // ---- Economy -------------------------------------------------------------------------

  enum PRICE { BOOK = 0, SCENARIO = 1, ORCHARD = 2 };
  static constexpr int BOOK_COUNT = 15;
  // The book EGO asset holds two lines per book.
  static constexpr std::size_t BOOK_EGO_LINES = 2 * BOOK_COUNT;
  static constexpr std::size_t BOOK_ORCHARD_MAX = 30;
  static constexpr std::int64_t BOOK_POWER_LIMIT = 2147483647;
  static constexpr std::string_view REWARD_TIME = "時間";
  static constexpr std::string_view REWARD_TAP = "タップ";
  static constexpr std::string_view GIFT_BOOK_DOUBLE = "本の獲得EGO 2倍";
  static constexpr std::string_view GIFT_TAP_PREFIX = "タップ獲得EGO ";
  static constexpr std::string_view GIFT_TAP_SUFFIX = "倍";
  static constexpr std::string_view ORCHARD_PRICE_BASE = "読書消費EGO_A";
  static constexpr std::string_view ORCHARD_PRICE_FACTOR = "読書消費EGO_B";

  // What the economy reads from the story's rules; each hook left empty reads as no cleared
  // scenario and no item data.
  struct StoryHooks {
    // The scenario numbers counted as cleared.
    std::function<std::vector<std::string>()> clearScenarioList;
    // Columns 3, 4 and 5 of a scenario's row; none when the scenario is not in the list.
    std::function<std::optional<std::array<std::string, 3>>(std::string_view scenarioNo)> scenarioItemData;
    // Throws away the story's caches (the cleared-scenario and balloon key lists) at Init.
    std::function<void()> clearCaches;
    // Rebuilds the balloon key list, which follows the books' ranks.
    std::function<void()> updateCommentList;
  };
  static StoryHooks& Story();

  // EGO earned per second; recomputed when absent.
  static EgoPoint EgoPerSecond();
  static void SetEgoPerSecond(const EgoPoint& value);
  static void UpdateEgoPerSecond();
  // The factors every book's base income is multiplied by; recomputed when absent.
  static const std::vector<std::int32_t>& EgoBookPower();
  static void UpdateEgoBookPower();
  // The running product `sum` × `effect`, or `effect` after storing `sum` as a factor when the
  // product would pass BOOK_POWER_LIMIT.
  static std::int64_t AddEgoPerSecond(std::int64_t sum, std::int64_t effect);
  static EgoPoint GetEgoBookPower(const EgoPoint& baseEgo, bool multiple);
  // The base EGO of one balloon tap, and what a tap pays close to the viewer or farther off.
  static EgoPoint GetEgoTapPower();
  static EgoPoint TapPower(bool close);

  static std::optional<EgoPoint> NEXT_PRICE_LIST(int index);
  static void UpdatePriceList();
  static std::optional<EgoPoint> NEXT_BOOK_PRICE();
  static std::optional<EgoPoint> NEXT_SCENARIO_PRICE();
  static std::optional<EgoPoint> NEXT_ORCHARD_BOOK_PRICE();
  // Whether every Orchard book has been borrowed.
  static bool ReadingBookIsOver();
  // The value cell of a row of the sheet "その他"; none when no row has the name.
  static std::optional<std::string> GetParameter(std::string_view name);

  // The book list that UpdateEgoPerSecond asks to refresh its buttons.
  static constexpr std::string_view BOOK_LIST_VIEW = "BookListView";

  // A page of `bookNo` was stored over `oldPage`: the cached income per second follows.
  static void AddBookPageIncome(std::string_view bookNo, int oldPage, int newPage);

 private:
  static void ClearCaches();
};

}  // namespace App

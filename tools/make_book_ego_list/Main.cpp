// The book EGO table generator. The build runs it over the installed assets folder, after the
// scenario asset is copied and the table sets are imported, so that the table always follows
// the book constants the game itself reads.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppConfig.h"
#include "data/BookEgoPoint.h"
#include "data/Data.h"
#include "data/GssDataHelper.h"
#include "engine/Assets.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

constexpr std::string_view USAGE =
    "usage: make_book_ego_list --assets DIR --output FILE\n"
    "Reads the book constants of the scenario asset and the table sets under DIR (the\n"
    "installed assets folder) and writes the book EGO table to FILE.\n";

struct Arguments {
  std::filesystem::path assets;
  std::filesystem::path output;
};

std::optional<Arguments> ReadArguments(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view flag = argv[i];
    if (flag == "--assets")
      arguments.assets = argv[i + 1];
    else if (flag == "--output")
      arguments.output = argv[i + 1];
    else
      return std::nullopt;
  }
  if (argc % 2 == 0 || arguments.assets.empty() || arguments.output.empty()) return std::nullopt;
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Arguments> arguments = ReadArguments(argc, argv);
  if (!arguments) {
    std::cerr << USAGE;
    return 2;
  }

  // Every error the load or the generator logs means a constant is missing or unreadable, and
  // the table would quietly hold a fallback value; the build must stop instead.
  engine::Log::SetEcho(false);
  std::vector<std::string> errors;
  // The sink writes into `errors`, so it is removed before `errors` goes: whatever is logged
  // while the program ends must not reach a list that no longer exists.
  struct SinkRemoval {
    int id;
    ~SinkRemoval() { engine::Log::RemoveSink(id); }
  } sink{engine::Log::AddSink([&errors](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  })};

  engine::Assets::SetRoot(arguments->assets.string());
  engine::AssetResult<AppConfig> config = AppConfig::Load(false);
  if (!config) {
    std::cerr << "make_book_ego_list: error: " << config.error << '\n';
    return 1;
  }
  Tovenik::GssDataHelper::LoadTableSets(arguments->assets / Tovenik::GssDataHelper::TABLE_SET_FOLDER,
                                        config.value->gssObject);
  App::Data::ReadBalanceData();

  std::string table;
  for (const std::string& book : App::BookEgoPoint::MakeBookEgoListAll()) {
    if (!table.empty()) table.push_back('\n');
    table += book;
  }

  if (!errors.empty()) {
    for (const std::string& error : errors) std::cerr << "make_book_ego_list: error: " << error << '\n';
    std::cerr << "make_book_ego_list: error: " << arguments->output.string() << " not written\n";
    return 1;
  }
  if (std::string error = engine::AtomicFile::Write(arguments->output, table); !error.empty()) {
    std::cerr << "make_book_ego_list: error: " << error << '\n';
    return 1;
  }
  return 0;
}

// The table-set import tool. The build runs it over every settings file under assets/ to
// write the table-set assets; run by hand with --fetch it refreshes a table set from the
// spreadsheet web service instead of the export text file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "CurlHttpGet.h"
#include "data/GssImporter.h"
#include "data/GssSource.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

constexpr std::string_view USAGE =
    "usage: gss_import --settings FILE.gss.json --output FILE.json [--translation-dir DIR]\n"
    "                  [--fetch SERVICE_URL [--write-export]]\n"
    "Imports the table set that FILE.gss.json describes from its export text file, or with\n"
    "--fetch from the spreadsheet web service at SERVICE_URL; --write-export then also stores\n"
    "the fetched text as the export text file. With --translation-dir the cells of translated\n"
    "columns become references and their texts are listed under DIR.\n";

struct Arguments {
  std::filesystem::path settings;
  std::filesystem::path output;
  std::optional<std::filesystem::path> translationDir;
  std::optional<std::string> fetchUrl;
  bool writeExport = false;
};

std::optional<Arguments> ReadArguments(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    if (flag == "--write-export") {
      arguments.writeExport = true;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    std::string value = argv[++i];
    if (flag == "--settings") {
      arguments.settings = value;
    } else if (flag == "--output") {
      arguments.output = value;
    } else if (flag == "--translation-dir") {
      arguments.translationDir = value;
    } else if (flag == "--fetch") {
      arguments.fetchUrl = value;
    } else {
      return std::nullopt;
    }
  }
  if (arguments.settings.empty() || arguments.output.empty()) return std::nullopt;
  if (arguments.writeExport && !arguments.fetchUrl) return std::nullopt;
  return arguments;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

int Fail(const std::filesystem::path& output, std::string_view message) {
  std::cerr << "gss_import: error: " << message << '\n';
  std::error_code ignored;
  std::filesystem::remove(output, ignored);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The report below says everything the import logged; echoing the log would say it twice.
  engine::Log::SetEcho(false);
  std::optional<Arguments> arguments = ReadArguments(argc, argv);
  if (!arguments) {
    std::cerr << USAGE;
    return 2;
  }
  Tovenik::GssSource source = Tovenik::GssSource::Load(arguments->settings);
  if (!source) return Fail(arguments->output, source.error);
  Tovenik::GssObject& tableSet = *source.tableSet;

  Tovenik::GssImporter importer(Tovenik::GssImportOptions{arguments->translationDir});
  Tovenik::GssImportReport report;
  if (arguments->fetchUrl) {
    report = importer.UpdateGss(tableSet, CurlHttpGet, *arguments->fetchUrl);
  } else {
    std::optional<std::string> text = ReadFile(source.exportFile);
    if (!text) return Fail(arguments->output, "cannot read " + source.exportFile.string());
    report = importer.SetGss(tableSet, *text);
  }

  std::string prefix = "gss_import: " + arguments->settings.string() + ": ";
  for (const std::string& warning : report.warnings) {
    std::cerr << prefix << "warning: " << warning << '\n';
  }
  for (const std::string& error : report.errors) std::cerr << prefix << "error: " << error << '\n';
  if (!report.Ok()) return Fail(arguments->output, "table set " + tableSet.Name() + " not written");

  if (arguments->writeExport) {
    if (std::string error = engine::AtomicFile::Write(source.exportFile, report.exportText); !error.empty())
      return Fail(arguments->output, error);
  }
  if (std::string error = engine::AtomicFile::Write(arguments->output, tableSet.ToJson().dump(1, '\t'));
      !error.empty())
    return Fail(arguments->output, error);
  return 0;
}

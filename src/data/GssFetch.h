#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovenik {

// What an HTTP GET brought back: the body, or what went wrong.
struct GssHttpResult {
  bool ok = false;
  std::string body;
  std::string error;
};

using GssHttpGet = std::function<GssHttpResult(const std::string& url)>;

// The spreadsheet web service's export of a table set: how it is asked for and how its answer
// is cleaned up into export text (every line the sheet name, a tab, and the row's cells).
//
// A column option narrows the answer to some of its fields: "columns=" + comma-separated
// 0-based indices, or "range=" + first "-" last, each index at most 18278 (the last column of
// the widest sheet). Field 0 (the sheet name) is always kept. Any other option keeps every
// field; the option is applied here and never sent to the service.
class GssFetch {
 public:
  explicit GssFetch(std::string_view option);

  // Empty unless the option was a column option that could not be read.
  const std::string& Error() const { return error_; }
  // The fields kept, in order, or none when every field is kept.
  const std::optional<std::vector<int>>& Selection() const { return selection_; }

  // The service address with the spreadsheet id and sheet list as URL-encoded query values.
  static std::string Url(std::string_view endpoint, std::string_view ssid,
                         std::string_view sheetList);
  static std::string UrlEncode(std::string_view text);

  // Drops the last tab-separated field of a line: the service closes every row with one.
  static std::string TrimData(std::string_view line);

  // Turns the service's answer into export text: the "[[[" and "]]]" wrapping goes, every line
  // loses its closing field and, with a column option, keeps only the selected fields.
  std::string Process(std::string_view response) const;

  // Fetches and processes the export; on failure the result says what failed.
  GssHttpResult Fetch(const GssHttpGet& get, std::string_view endpoint, std::string_view ssid,
                      std::string_view sheetList) const;

 private:
  std::optional<std::vector<int>> selection_;
  std::string error_;
};

}  // namespace Tovenik

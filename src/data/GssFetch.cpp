#include "data/GssFetch.h"

#include <algorithm>
#include <charconv>

#include "data/GssTable.h"

namespace Tovenik {
namespace {

constexpr std::string_view COLUMNS_OPTION = "columns=";
constexpr std::string_view RANGE_OPTION = "range=";
// Sheets of the service have at most 18,278 columns (A to ZZZ), and field 0 is the sheet name,
// so no field lies past this one. The bound also keeps a mistyped span such as "range=0-9999999"
// from building a selection of millions of empty fields.
constexpr int LAST_FIELD = 18278;

std::optional<int> ReadIndex(std::string_view text) {
  int value = 0;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size() || value < 0 || value > LAST_FIELD) {
    return std::nullopt;
  }
  return value;
}

void AddOnce(std::vector<int>& selection, int index) {
  if (std::find(selection.begin(), selection.end(), index) == selection.end()) {
    selection.push_back(index);
  }
}

void RemoveAll(std::string& text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
    text.erase(at, part.size());
  }
}

}  // namespace

GssFetch::GssFetch(std::string_view option) {
  // A field named twice would shift every field after it, so each is kept once.
  std::vector<int> selection{0};
  if (option.starts_with(COLUMNS_OPTION)) {
    std::string_view list = option.substr(COLUMNS_OPTION.size());
    while (true) {
      size_t comma = list.find(',');
      std::optional<int> index = ReadIndex(list.substr(0, comma));
      if (!index) {
        error_ = "column option \"" + std::string(option) + "\": not a list of column numbers";
        return;
      }
      AddOnce(selection, *index);
      if (comma == std::string_view::npos) break;
      list.remove_prefix(comma + 1);
    }
  } else if (option.starts_with(RANGE_OPTION)) {
    std::string_view span = option.substr(RANGE_OPTION.size());
    size_t dash = span.find('-');
    std::optional<int> first = ReadIndex(span.substr(0, dash));
    std::optional<int> last =
        dash == std::string_view::npos ? std::nullopt : ReadIndex(span.substr(dash + 1));
    if (!first || !last || *first > *last) {
      error_ = "column option \"" + std::string(option) + "\": not a span first-last";
      return;
    }
    for (int index = *first; index <= *last; ++index) AddOnce(selection, index);
  } else {
    return;
  }
  selection_ = std::move(selection);
}

std::string GssFetch::UrlEncode(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      encoded.push_back(static_cast<char>(c));
    } else {
      encoded.push_back('%');
      encoded.push_back(HEX[c >> 4]);
      encoded.push_back(HEX[c & 0x0F]);
    }
  }
  return encoded;
}

std::string GssFetch::Url(std::string_view endpoint, std::string_view ssid,
                          std::string_view sheetList) {
  return std::string(endpoint) + "?ssID=" + UrlEncode(ssid) + "&sheet=" + UrlEncode(sheetList) +
         "&option=";
}

std::string GssFetch::TrimData(std::string_view line) {
  size_t tab = line.rfind('\t');
  return tab == std::string_view::npos ? std::string() : std::string(line.substr(0, tab));
}

std::string GssFetch::Process(std::string_view response) const {
  std::string text(response);
  RemoveAll(text, "[[[");
  RemoveAll(text, "]]]");
  std::string result;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string line = TrimData(
        std::string_view(text).substr(start, end == std::string::npos ? end : end - start));
    if (selection_ && !line.empty()) {
      GssTable::Row fields = GssTable::SplitRow(line);
      GssTable::Row kept;
      for (int index : *selection_) {
        kept.push_back(static_cast<size_t>(index) < fields.size() ? fields[index] : std::string());
      }
      line = GssTable::JoinRow(kept);
    }
    if (start > 0) result.push_back('\n');
    result += line;
    if (end == std::string::npos) return result;
    start = end + 1;
  }
}

GssHttpResult GssFetch::Fetch(const GssHttpGet& get, std::string_view endpoint,
                              std::string_view ssid, std::string_view sheetList) const {
  if (!error_.empty()) return {false, {}, error_};
  GssHttpResult answer = get(Url(endpoint, ssid, sheetList));
  if (!answer.ok) return answer;
  answer.body = Process(answer.body);
  return answer;
}

}  // namespace Tovenik

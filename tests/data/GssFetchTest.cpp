#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/GssFetch.h"

namespace Tovenik {
namespace {

using ::testing::HasSubstr;

struct OptionCase {
  const char* option;
  std::optional<std::vector<int>> selection;
  bool error;
};

TEST(GssFetchTest, OptionSelectsTheSheetNameAndTheNamedFields) {
  const OptionCase cases[] = {
      {"", std::nullopt, false},
      {"sort=asc", std::nullopt, false},
      {"columns=3,1", std::vector<int>{0, 3, 1}, false},
      {"columns=0,2,2", std::vector<int>{0, 2}, false},
      {"range=2-4", std::vector<int>{0, 2, 3, 4}, false},
      {"range=0-1", std::vector<int>{0, 1}, false},
      {"columns=1,x", std::nullopt, true},
      {"columns=", std::nullopt, true},
      {"columns=-1", std::nullopt, true},
      {"range=4-2", std::nullopt, true},
      {"range=3", std::nullopt, true},
      {"columns=18278", std::vector<int>{0, 18278}, false},
      {"columns=1,18279", std::nullopt, true},
      {"range=18277-18279", std::nullopt, true},
      // The last span would otherwise count past the largest int.
      {"range=0-2147483647", std::nullopt, true},
  };
  for (const OptionCase& c : cases) {
    GssFetch fetch(c.option);
    EXPECT_EQ(fetch.Selection(), c.selection) << c.option;
    EXPECT_EQ(!fetch.Error().empty(), c.error) << c.option;
  }
}

TEST(GssFetchTest, TrimDataDropsTheLastField) {
  const std::pair<const char*, const char*> cases[] = {
      {"S\ta\tb", "S\ta"}, {"S\ta\t", "S\ta"}, {"S", ""}, {"", ""}};
  for (const auto& [line, trimmed] : cases) EXPECT_EQ(GssFetch::TrimData(line), trimmed) << line;
}

TEST(GssFetchTest, ProcessUnwrapsTrimsAndSelectsFields) {
  const char* response = "[[[S\tID\t名前\t値\tend\n\nS\t1\t心\t[3]\tend]]]";
  EXPECT_EQ(GssFetch("").Process(response), "S\tID\t名前\t値\n\nS\t1\t心\t[3]");
  // Selected fields are counted after the closing field is gone; a field beyond a line's end
  // is kept as an empty cell so that every line keeps its width.
  EXPECT_EQ(GssFetch("columns=3,9").Process(response), "S\t値\t\n\nS\t[3]\t");
}

TEST(GssFetchTest, UrlEncodesTheQueryValues) {
  EXPECT_EQ(GssFetch::Url("https://service.example/exec", "a&option=x y", "その他,Sound"),
            "https://service.example/exec?ssID=a%26option%3Dx%20y"
            "&sheet=%E3%81%9D%E3%81%AE%E4%BB%96%2CSound&option=");
}

TEST(GssFetchTest, UnreadableOptionFailsWithoutAsking) {
  bool asked = false;
  auto get = [&](const std::string&) {
    asked = true;
    return GssHttpResult{true, "", {}};
  };
  GssHttpResult result = GssFetch("range=x").Fetch(get, "https://service.example", "id", "S");
  EXPECT_FALSE(result.ok);
  EXPECT_THAT(result.error, HasSubstr("range=x"));
  EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace Tovenik

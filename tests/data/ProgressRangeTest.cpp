#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProgressSetup.h"
#include "core/StatusRegistry.h"
#include "engine/Log.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The save-data interface lists and sets the progress lists only through their registered
// ranges, so each list is walked here the way it does: by index to a title, by title to a value.
class ProgressRangeTest : public progress_test::ProgressSetup {
 protected:
  void SetUp() override {
    ProgressSetup::SetUp();
    master = {{"[Book]Page2Rank2", "3"}, {"[Book]Page2Rank3", "6"}, {"[Book]Page2Rank4", "10"},
              {"[Book]Page2Rank5", "15"}};
    goals = {"読書家", "聞き上手"};
    diagnoses = {"性格診断"};
    choices = {"対話1", "診断2", "対話3"};
  }

  static const Tovenik::DataRange& RangeOf(const char* className) {
    const Tovenik::StatusClass* found = Tovenik::StatusRegistry::Find(className);
    EXPECT_NE(found, nullptr) << className;
    EXPECT_TRUE(found->range.has_value()) << className;
    return *found->range;
  }
};

TEST_F(ProgressRangeTest, EveryListIsWalkedAndSetByItsTitles) {
  struct Case {
    const char* className;
    const char* classTitle;
    int max;
    int index;
    const char* title;
    const char* before;
    const char* value;
    const char* storedKey;
    const char* event;
  };
  const Case cases[] = {
      {"BookLevel", "読破ページ数", 15, 2, "2", "-1", "4", "BookLevel2", "rank"},
      {"PrizeLevel", "目標達成", 2, 2, "聞き上手", "0", "3", "聞き上手目標達成", "goals"},
      {"CounselingResult", "診断結果", 1, 1, "性格診断", "", "Law", "Counseling性格診断Result", "answers"},
      {"UserChoice", "選択肢", 3, 3, "対話3", "", "Chaos", "UserChoice対話3", "answers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    events.clear();
    EXPECT_EQ(Tovenik::StatusRegistry::Find(c.className)->title, c.classTitle);
    const Tovenik::DataRange& range = RangeOf(c.className);
    EXPECT_EQ(range.Min(), 1);
    EXPECT_EQ(range.Max(), c.max);
    EXPECT_EQ(range.TitleList().size(), static_cast<size_t>(c.max));
    EXPECT_EQ(range.GetTitle(c.index), c.title);
    EXPECT_EQ(range.Get(c.title), c.before);
    EXPECT_TRUE(range.Set(c.title, c.value));
    EXPECT_EQ(range.Get(c.title), c.value);
    EXPECT_TRUE(SettingsStore::Contains(c.storedKey));
    // Setting through the range has the effects of the game's own call.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), c.event);
  }
}

TEST_F(ProgressRangeTest, CountsRefuseTextsThatAreNoNumbers) {
  for (const char* className : {"BookLevel", "PrizeLevel"}) {
    SCOPED_TRACE(className);
    const Tovenik::DataRange& range = RangeOf(className);
    std::string title = range.GetTitle(1);
    for (const char* value : {"", "many", "3 pages", "2.5"}) {
      EXPECT_FALSE(range.Set(title, value)) << value;
    }
    EXPECT_TRUE(events.empty());
  }
  // A page past the last one is stored as the last page, as a purchase would.
  const Tovenik::DataRange& books = RangeOf("BookLevel");
  EXPECT_TRUE(books.Set("2", "99"));
  EXPECT_EQ(books.Get("2"), "15");
  EXPECT_THAT(events, ElementsAre("rank", "page 2=15"));
}

// Save data may name entries that this master data does not have; setting them must neither
// store a key that no list shows nor raise the effects of a change.
TEST_F(ProgressRangeTest, KeysThatAreNoEntryOfTheListAreRefused) {
  const struct {
    const char* className;
    const char* key;
    const char* value;
    const char* storedKey;
  } cases[] = {
      {"BookLevel", "16", "3", "BookLevel16"},
      {"BookLevel", "two", "3", "BookLeveltwo"},
      {"BookLevel", "", "3", "BookLevel"},
      {"PrizeLevel", "早起き", "1", "早起き目標達成"},
      {"CounselingResult", "夢診断", "Law", "Counseling夢診断Result"},
      {"UserChoice", "対話9", "Chaos", "UserChoice対話9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.className) + " " + c.key);
    events.clear();
    engine::LogCapture log;
    EXPECT_FALSE(RangeOf(c.className).Set(c.key, c.value));
    EXPECT_FALSE(SettingsStore::Contains(c.storedKey));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains("not an entry")) << log.Text();
  }
}

TEST_F(ProgressRangeTest, TitleListsFollowTheMasterData) {
  EXPECT_THAT(RangeOf("PrizeLevel").TitleList(), ElementsAreArray(goals));
  EXPECT_THAT(RangeOf("CounselingResult").TitleList(), ElementsAreArray(diagnoses));
  EXPECT_THAT(RangeOf("UserChoice").TitleList(), ElementsAreArray(choices));
  choices.clear();
  EXPECT_EQ(RangeOf("UserChoice").Max(), 0);
}

}  // namespace

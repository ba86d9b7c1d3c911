// The diagnoses: answers of each kind of counseling turned into result types over small score
// tables and word lists of our own, put beside the shipped data, and the word association's
// lists over twenty turns.
#include "talk/Counseling.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/TovenikSettings.h"
#include "data/Data.h"
#include "data/ShippedDataFixture.h"
#include "localization/TextLocalization.h"

namespace {

using App::Data;

// Types of our own beside the shipped ones, so that every table the cases rely on is written
// out here.
constexpr const char* QUESTIONNAIRE = "診断1-9";
constexpr const char* WORD_GAME = "診断3-9";
constexpr const char* FREE_TEXT = "診断4-9";

class CounselingTest : public shipped_data::ShippedData {
 protected:
  void SetUp() override {
    ShippedData::SetUp();
    Data::DIC[std::string(QUESTIONNAIRE) + "_CTYPE"] = {"夢見る人", "働く人", "遊ぶ人"};
    Data::DIC[std::string(WORD_GAME) + "_CTYPE"] = {"海", "山", "空", "街"};
    Data::DIC[std::string(FREE_TEXT) + "_CTYPE"] = {"怒り", "不安", "疲れ", "メンヘラ"};
    Text(FREE_TEXT, "問-怒り", "怒、腹が立つ、angry");
    Text(FREE_TEXT, "問-不安", "不安、心配");
    Text(FREE_TEXT, "問-疲れ", "疲れ、眠い");
    Text(FREE_TEXT, "問-メンヘラ", "消えたい");
    Text(FREE_TEXT, "型-疲れ+怒り", "燃えつきかけた導火線");
    Text(FREE_TEXT, "解析中表示単語-怒り", "火花、沸点");
    Text(FREE_TEXT, "解析中表示単語-疲れ", "毛布");
    Text(FREE_TEXT, "解析中表示単語-ノンジャンル", "白紙、余白");
    for (const char* sea : {"海", "山", "空", "街"}) {
      std::string words;
      for (int w = 1; w <= 50; ++w) words += (w > 1 ? "、" : "") + std::string(sea) + std::to_string(w);
      Text(WORD_GAME, std::string("問-") + sea, words);
    }
    Counseling::rnd.seed(7);
  }

  static void Text(const std::string& type, const std::string& suffix, const std::string& text) {
    TextLocalization::STRINGS_TABLE["[Es]" + type + "_" + suffix] = text;
  }
  static void Table(int question, std::vector<std::string> cells) {
    Data::DIC[std::string(QUESTIONNAIRE) + "_CDATA_" + std::to_string(question)] = std::move(cells);
  }
  // Every result the free text gives the text in a hundred draws.
  static std::set<std::string> FreeTextResults(const std::string& text) {
    std::set<std::string> results;
    for (int draw = 0; draw < 100; ++draw) results.insert(Counseling::GetCounselingType(FREE_TEXT, text)[0]);
    return results;
  }
};

TEST_F(CounselingTest, TheKindIsTheFirstCounselingNumberTheTypeNames) {
  EXPECT_EQ(Counseling::KindOf("診断1-1"), 1);
  EXPECT_EQ(Counseling::KindOf("診断2-MOOR"), 2);
  EXPECT_EQ(Counseling::KindOf("診断4-2"), 4);
  EXPECT_EQ(Counseling::KindOf("対話12"), 0);
}

TEST_F(CounselingTest, AQuestionnaireCreditsTheTypesItsTablesName) {
  Table(1, {"2", "3", "1"});
  Table(2, {"1", "3", "2"});
  Table(3, {"3", "1", "2"});
  Table(4, {"9", "0", "2"});
  struct Case {
    const char* answers;
    const char* type;
  } cases[] = {
      // Yes gives 10 to type 2, Yes 10 to type 1, N/A 5 to type 2: 10 against 15.
      {"Yes,Yes,N/A,", "働く人"},
      // 10 each for types 2 and 1: the tie goes to the earlier type.
      {"Yes,Yes,", "夢見る人"},
      {"No,N/A,Yes,", "遊ぶ人"},
      {"No,No,", "遊ぶ人"},
      // Nothing credited at all: the first type.
      {"", "夢見る人"},
      // Type numbers outside the list and words that are no answer credit nothing.
      {"Maybe,Maybe,Maybe,Yes,", "夢見る人"},
      {"No,No,Yes,No,N/A,", "遊ぶ人"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> result = Counseling::GetCounselingType(QUESTIONNAIRE, c.answers);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0], c.type) << c.answers;
  }
}

TEST_F(CounselingTest, APictureBookNamesTheLeaningOfTheWayAndItsLastStep) {
  struct Case {
    const char* answers;
    const char* type;
  } cases[] = {
      {"L,L,C,", "LC"}, {"L,C,N,", "NN"}, {"C,C,L,", "CL"}, {"C,L,C,L,L,", "LL"},
      {"L,C,L,C,N,", "LN"}, {"C,L,", "NL"},
      // Less than one whole answer: the neutral pair.
      {"", "NN"}, {"L", "NN"}, {"C,", "NN"},
  };
  for (const Case& c : cases) EXPECT_EQ(Counseling::GetCounselingType("診断2-1", c.answers)[0], c.type) << c.answers;
}

TEST_F(CounselingTest, AWordGameNamesTheMostAndTheLeastPickedOfItsCategories) {
  Counseling::TypeString3 = {"海", "空", "海辺"};
  struct Case {
    const char* answers;
    const char* type;
  } cases[] = {
      {"海,海,空,海辺,海,", "海/海辺"},
      // No picks: the first and the last.
      {"", "海/海辺"},
      // Ties: the first of the most picked, the last of the least picked.
      {"空,海,", "海/海辺"},
      {"海辺,海辺,空,", "海辺/海"},
      // A category whose name holds another's counts only its own picks.
      {"海辺,海辺,海辺,海,", "海辺/空"},
  };
  for (const Case& c : cases) EXPECT_EQ(Counseling::GetCounselingType(WORD_GAME, c.answers)[0], c.type) << c.answers;
}

TEST_F(CounselingTest, AFreeTextIsTypedByTheWordsItHolds) {
  struct Case {
    const char* text;
    std::set<std::string> results;
  } cases[] = {
      {"今日は、いい天気でした。", {"その他1", "その他2", "その他3"}},
      {"心配で、心配で。", {"不安"}},
      // The top category with a runner-up: the combined type the script names, either way round.
      {"腹が立つ。怒。そして疲れた。", {"疲れ+怒り"}},
      // Two tied at the top without a combined type: one of them.
      {"不安で眠い。", {"不安", "疲れ"}},
      // The text is read in lower case, so capitals find the words too.
      {"So ANGRY and angry, so tired of being 疲れ", {"疲れ+怒り"}},
      // Distress wins as the top category, tied at the top and as the runner-up.
      {"消えたい。", {"メンヘラ"}},
      {"消えたい。不安。", {"メンヘラ"}},
      {"怒。怒。消えたい。", {"メンヘラ"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FreeTextResults(c.text), c.results) << c.text;
}

TEST_F(CounselingTest, AFreeTextListsTheWordsItFoundAndShowsTheWordsOfItsType) {
  std::vector<std::string> result = Counseling::GetCounselingType(FREE_TEXT, "腹が立つし、ANGRY。疲れた");
  ASSERT_EQ(result.size(), 4u);
  EXPECT_EQ(result[0], "疲れ+怒り");
  EXPECT_EQ(std::vector<std::string>(result.begin() + 1, result.end()),
            (std::vector<std::string>{"腹が立つ", "angry", "疲れ"}));
  EXPECT_EQ(Counseling::ResultWords(FREE_TEXT, "疲れ+怒り"), (std::vector<std::string>{"毛布", "火花", "沸点"}));
  EXPECT_EQ(Counseling::ResultWords(FREE_TEXT, "その他2"), (std::vector<std::string>{"白紙", "余白"}));
}

TEST_F(CounselingTest, AFreeTextsLengthChoosesEsWordsBeforeTheResult) {
  struct Case {
    std::string text;
    const char* header;
  } cases[] = {
      {"", "結果導入10"},
      {"あいうえおかきくけこ", "結果導入10"},
      {"あいうえおかきくけこさ", "結果導入"},
      {std::string(99, 'a'), "結果導入"},
      {std::string(100, 'a'), "結果導入100"},
  };
  for (const Case& c : cases) EXPECT_EQ(Counseling::ResultIntroduction(FREE_TEXT, c.text), c.header) << c.text;
  EXPECT_EQ(Counseling::ResultIntroduction("診断1-1", ""), "結果導入") << "only a free text counts its length";
}

// Twenty turns as the word association plays them: eight cards a turn, two of each list for ten
// turns, then, from the first, second and fourth most picked, three, two and three.
TEST_F(CounselingTest, TheWordGameDealsEightCardsATurnAndNarrowsItsListsAtHalfTime) {
  std::vector<std::vector<std::string>> lists = Counseling::GetFukidasiKeyList(WORD_GAME);
  EXPECT_EQ(Counseling::TypeString3, (std::vector<std::string>{"海", "山", "空", "街"}));
  std::set<std::string> dealt;
  std::string picks;
  auto turn = [&](std::map<std::string, int> expected) {
    std::vector<std::string> cards = Counseling::GetFukidasiKey(lists);
    ASSERT_EQ(cards.size(), 8u);
    std::map<std::string, int> perCategory;
    for (const std::string& card : cards) {
      size_t colon = card.find(':');
      ASSERT_NE(colon, std::string::npos) << card;
      const std::string category = card.substr(0, colon), word = card.substr(colon + 1);
      EXPECT_TRUE(word.starts_with(category)) << card;
      EXPECT_TRUE(dealt.insert(word).second) << word << " dealt twice";
      ++perCategory[category];
    }
    EXPECT_EQ(perCategory, expected);
  };
  for (int r = 1; r <= 10; ++r) {
    turn({{"海", 2}, {"山", 2}, {"空", 2}, {"街", 2}});
    picks += r <= 6 ? "空," : (r <= 9 ? "海," : "街,");
  }
  // Ranked 空, 海, 街, 山: the first, second and fourth are kept.
  lists = Counseling::CustomFukidasiKeyList(std::move(lists), picks);
  EXPECT_EQ(Counseling::TypeString3, (std::vector<std::string>{"空", "海", "山"}));
  for (int r = 11; r <= 20; ++r) turn({{"空", 3}, {"海", 2}, {"山", 3}});
  EXPECT_EQ(Counseling::GetCounselingType3("山,山,空,海,山,"), "山/海");
}

TEST_F(CounselingTest, ListsPickedEquallyKeepTheirOrder) {
  std::vector<std::vector<std::string>> lists = {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}};
  Counseling::CustomFukidasiKeyList(lists, "d,");
  EXPECT_EQ(Counseling::TypeString3, (std::vector<std::string>{"d", "a", "c"}));
  Counseling::CustomFukidasiKeyList(lists, "");
  EXPECT_EQ(Counseling::TypeString3, (std::vector<std::string>{"a", "b", "d"}));
}

// A list that runs dry deals what it still has instead of reading past its end.
TEST_F(CounselingTest, AnExhaustedListDealsFewerCards) {
  std::vector<std::vector<std::string>> lists = {{"a", "1"}, {"b"}, {"c", "3", "4"}, {"d", "5", "6"}};
  std::vector<std::string> cards = Counseling::GetFukidasiKey(lists);
  EXPECT_EQ(std::set<std::string>(cards.begin(), cards.end()),
            (std::set<std::string>{"a:1", "c:4", "c:3", "d:6", "d:5"}));
}

TEST_F(CounselingTest, TheShippedCounselingsCountTheirQuestionsAndPages) {
  EXPECT_EQ(Counseling::QuestionCount("診断1-1"), 8);
  EXPECT_EQ(Counseling::PageCount("診断2-1"), 5);
  EXPECT_EQ(Counseling::PageCount("診断2-MOOR"), 3);
  EXPECT_EQ(Counseling::QuestionCount("診断9-9"), 0);
  EXPECT_EQ(Counseling::AnswerWords("診断1-1", 1, "NA"), (std::vector<std::string>{"保留", "しおり"}));
}

}  // namespace

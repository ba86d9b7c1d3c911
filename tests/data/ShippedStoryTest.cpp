// The story the game ships with, as Es's room will read it: every counseling, and every talk
// from chapter 2 to the endings, walked through the translation tables key by key the way the
// dialogue player, the counselings, the result card and the closing build their keys. A line
// the game would look for in vain, a question without answers, a result type without its card
// or a word list too short for twenty turns fails here, naming the key and the language.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/Data.h"
#include "localization/TextLocalization.h"
#include "talk/Counseling.h"
#include "talk/TalkScript.h"

#include "ShippedDataFixture.h"
#include "StoryKeys.h"

namespace {

using App::Data;
using shipped_data::Contains;
using namespace story_keys;
using Table = TextLocalization::Table;

// A script's lines are numbered 1 to 100 at most; kind-1 and kind-2 counselings ask at most 20.
constexpr int MAX_LINES = TalkScript::LINES_MAX;
constexpr int MAX_QUESTIONS = Counseling::QUESTION_MAX;
// The word association draws two words of each of the four lists per turn for the first half,
// then three from two of the three lists it keeps for the second.
constexpr size_t WORDS_PER_CATEGORY =
    Counseling::WORD_HALF * 2 + (Counseling::WORD_TURNS - Counseling::WORD_HALF) * 3;
// The free text's careful type, which wins over every other type it meets.
constexpr std::string_view CAREFUL_TYPE = Counseling::CAREFUL;
constexpr std::string_view OTHER_TYPE = Counseling::OTHER;
constexpr std::string_view NO_GENRE = Counseling::NO_GENRE;
// Picture books whose answers turn the story rather than record a result.
const std::set<std::string> UNRECORDED_BOOKS = {"診断2-3", "診断2-4", "診断2-5", std::string(MOOR_BOOK)};
// 診断2-5's last answers: the first turns the book into 診断2-4 (route SE), the second into
// 診断2-3 (route ID), the third keeps it.
const std::map<std::string, std::string> LAST_BOOK_TURNS = {{"Law", "診断2-4"}, {"Chaos", "診断2-3"}};
// What the effect key of a line ("変化-Law") may say: Es goes mad, or smiles.
const std::set<std::string> LINE_EFFECTS = {"<狂気>", "<ほほえみ>"};

// The checks of one language's table; every fault names the language and the key.
class Reader {
 public:
  Reader(const std::string& language, const Table& table) : language_(language), table_(table) {}

  bool Has(const std::string& key) const { return table_.contains(key); }

  const std::string& Text(const std::string& key) const {
    static const std::string none;
    auto found = table_.find(key);
    return found == table_.end() ? none : found->second;
  }

  // Fails unless the key exists with a text.
  bool Need(const std::string& key, std::string_view why = {}) const {
    auto found = table_.find(key);
    if (found != table_.end() && !found->second.empty()) return true;
    ADD_FAILURE() << language_ << ": no " << key << (why.empty() ? "" : " (") << why << (why.empty() ? "" : ")");
    return false;
  }

  // How many of key-1, key-2, … exist in a row.
  int Run(const std::string& head, int limit = MAX_LINES) const {
    int n = 0;
    while (n < limit && Has(head + "-" + std::to_string(n + 1))) ++n;
    return n;
  }

  // Every key of the script that has the form header + "-" + k stands in a run from 1: a line
  // after a gap is never read.
  void NoGapsInSeries(const std::string& type) const {
    const std::string head = ScenarioKey(type, "");
    for (auto it = table_.lower_bound(head); it != table_.end() && it->first.starts_with(head); ++it) {
      const std::string& key = it->first;
      size_t dash = key.rfind('-');
      if (dash == std::string::npos || dash < head.size()) continue;
      std::string_view tail = std::string_view(key).substr(dash + 1);
      if (tail.empty() || tail.find_first_not_of("0123456789") != std::string_view::npos) continue;
      int k = std::stoi(std::string(tail));
      for (int j = 1; j < k; ++j) {
        std::string earlier = key.substr(0, dash + 1) + std::to_string(j);
        if (!Has(earlier)) ADD_FAILURE() << language_ << ": " << key << " follows a gap, " << earlier << " is missing";
      }
    }
  }

  const std::string& Language() const { return language_; }
  const Table& Texts() const { return table_; }

  // The words of a list text, separated by "、".
  static std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    const std::string comma = "、";
    size_t start = 0;
    while (true) {
      size_t end = text.find(comma, start);
      words.push_back(text.substr(start, end - start));
      if (end == std::string::npos) return words;
      start = end + comma.size();
    }
  }

 private:
  std::string language_;
  const Table& table_;
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The result card of one type: tagline, name and explanation, and the balloons the library and
// the reading room show for a result of a listed counseling.
void CheckResultType(const Reader& r, const std::string& type, const std::string& result, bool balloons) {
  for (std::string_view part : {Counseling::TAGLINE, Counseling::TYPE_NAME, Counseling::EXPLANATION}) r.Need(ScenarioKey(type, part, result), "result card");
  if (balloons) r.Need("[Fukidasi]CR" + type + "_" + result + "-1", "library balloon");
}

// The lines around any counseling that records a result: the card's title and Es's words before it.
void CheckResultFrame(const Reader& r, const std::string& type) {
  r.Need(ScenarioKey(type, Counseling::RESULT_TITLE));
  r.Need(ScenarioKey(type, Counseling::RESULT_INTRODUCTION, "", 1));
}

bool Listed(const std::string& type) {
  return std::find(Data::COUNSELING_TYPE_LIST.begin(), Data::COUNSELING_TYPE_LIST.end(), type) !=
         Data::COUNSELING_TYPE_LIST.end();
}

// Kind 1: questions "問-q" from 1 (one per score table), the analysis words of every answer
// (the question key with "問" replaced by "解析中表示単語", then "-" + the answer button's word).
void CheckQuestionnaire(const Reader& r, const std::string& type) {
  int questions = r.Run(ScenarioKey(type, Counseling::QUESTION), MAX_QUESTIONS);
  int tables = 0;
  while (Data::DIC.contains(type + "_CDATA_" + std::to_string(tables + 1))) ++tables;
  EXPECT_EQ(questions, tables) << r.Language() << " " << type << ": one question per score table";
  for (int q = 1; q <= questions; ++q)
    for (std::string_view answer : {"Yes", "No", "NA"})
      r.Need(ScenarioKey(type, Counseling::ANALYSIS_WORDS, std::to_string(q) + "-" + std::string(answer)));
  CheckResultFrame(r, type);
  for (const std::string& result : Data::GET_COUNSELING_TYPE(type).value_or(std::vector<std::string>{}))
    CheckResultType(r, type, result, Listed(type));
}

// Kind 2: the book's introduction, pages "n問" from 1 with a label for every answer, Es's reply
// to each answer (read from the script the answer leaves the book on) and the analysis words;
// a book that records a result has a card for every letter pair.
void CheckPictureBook(const Reader& r, const Script& book, bool routeBranch) {
  const std::string& type = book.type;
  r.Need(ScenarioKey(type, Counseling::BOOK_INTRODUCTION, "", 1));
  if (routeBranch) r.Need(ScenarioKey(type, Counseling::BOOK_INTRODUCTION2, "", 1), "route branch");
  int pages = 0;
  while (pages < MAX_QUESTIONS && r.Has(ScenarioKey(type, std::to_string(pages + 1) + "問"))) ++pages;
  EXPECT_GE(pages, 3) << r.Language() << " " << type;
  const bool records = !UNRECORDED_BOOKS.contains(type);
  for (int n = 1; n <= pages; ++n) {
    const std::string page = std::to_string(n);
    for (const std::string& answer : book.answers) {
      r.Need(ScenarioKey(type, page + "選択肢", answer));
      std::string replyScript = type;
      if (type == "診断2-5" && n == pages && LAST_BOOK_TURNS.contains(answer)) {
        replyScript = LAST_BOOK_TURNS.at(answer);
        EXPECT_FALSE(r.Has(ScenarioKey(type, page + "回答", answer, 1)))
            << r.Language() << ": the book has turned before Es replies to " << answer << "; "
            << ScenarioKey(type, page + "回答", answer, 1) << " is never read";
      }
      r.Need(ScenarioKey(replyScript, page + "回答", answer, 1), "reply");
      if (records) r.Need(ScenarioKey(type, page + "解析中表示単語", answer));
    }
  }
  if (type == "診断2-5") {
    for (const auto& [answer, turned] : LAST_BOOK_TURNS) r.Need(ScenarioKey(turned, Counseling::RESULT_INTRODUCTION, "", 1));
  }
  r.Need(ScenarioKey(type, Counseling::RESULT_INTRODUCTION, "", 1));
  if (!records) return;
  r.Need(ScenarioKey(type, Counseling::RESULT_TITLE));
  for (char first : std::string("LCN"))
    for (char last : std::string("LCN")) CheckResultType(r, type, std::string{first, last}, Listed(type));
}

// Kind 3: the instruction, and a word list per category long enough for every turn; a word in
// two lists would name the wrong category. The result is the most and the least picked of the
// three lists kept after turn 10: any ordered pair of two categories.
void CheckWordCards(const Reader& r, const std::string& type) {
  r.Need(ScenarioKey(type, Counseling::INSTRUCTION));
  std::vector<std::string> categories = Data::GET_COUNSELING_TYPE(type).value_or(std::vector<std::string>{});
  EXPECT_GE(categories.size(), 4u) << type;
  std::map<std::string, std::string> owner;
  for (const std::string& category : categories) {
    if (!r.Need(ScenarioKey(type, Counseling::QUESTION, category), "word list")) continue;
    std::vector<std::string> words = Reader::SplitWords(r.Text(ScenarioKey(type, Counseling::QUESTION, category)));
    EXPECT_GE(words.size(), WORDS_PER_CATEGORY) << r.Language() << " " << type << " " << category;
    for (const std::string& word : words) {
      EXPECT_FALSE(word.empty()) << r.Language() << " " << type << " " << category << ": an empty card";
      auto [it, added] = owner.emplace(word, category);
      EXPECT_TRUE(added) << r.Language() << " " << type << ": \"" << word << "\" is in " << it->second << " and "
                         << category;
    }
  }
  CheckResultFrame(r, type);
  for (const std::string& most : categories)
    for (const std::string& least : categories)
      if (most != least) CheckResultType(r, type, most + "/" + least, Listed(type));
}

// Kind 4: the checks on a short text, a word list per category whose words score only their own
// category when typed alone (the careful type may share, since it wins), the types by category,
// the combined types the script marks, the three kinds of "other", and the analysis words.
void CheckFreeText(const Reader& r, const std::string& type) {
  const std::string afterShort = Counseling::ResultIntroduction(type, "");
  const std::string afterLong = Counseling::ResultIntroduction(type, std::string(Counseling::LONG_TEXT, 'a'));
  for (std::string_view header :
       {Counseling::SHORT_CONFIRMATION, Counseling::REDO, std::string_view(afterShort), std::string_view(afterLong)})
    r.Need(ScenarioKey(type, header, "", 1));
  CheckResultFrame(r, type);
  std::vector<std::string> categories = Data::GET_COUNSELING_TYPE(type).value_or(std::vector<std::string>{});
  EXPECT_NE(std::find(categories.begin(), categories.end(), CAREFUL_TYPE), categories.end()) << type;
  std::map<std::string, std::vector<std::string>> words;
  for (const std::string& category : categories) {
    if (r.Need(ScenarioKey(type, Counseling::QUESTION, category), "words found in the text"))
      for (const std::string& word : Reader::SplitWords(r.Text(ScenarioKey(type, Counseling::QUESTION, category))))
        if (!word.empty()) words[category].push_back(Lower(word));
    r.Need(ScenarioKey(type, Counseling::ANALYSIS_WORDS, category));
    CheckResultType(r, type, category, Listed(type));
  }
  for (const auto& [category, list] : words)
    for (const std::string& word : list)
      for (const auto& [other, otherList] : words) {
        if (other == category || other == CAREFUL_TYPE || category == CAREFUL_TYPE) continue;
        for (const std::string& part : otherList)
          EXPECT_EQ(word.find(part), std::string::npos)
              << r.Language() << " " << type << ": \"" << word << "\" (" << category << ") also scores " << other
              << " through \"" << part << "\"";
      }
  r.Need(ScenarioKey(type, Counseling::ANALYSIS_WORDS, NO_GENRE));
  for (int n = 1; n <= 3; ++n) CheckResultType(r, type, std::string(OTHER_TYPE) + std::to_string(n), Listed(type));
  const std::string combined = ScenarioKey(type, "型-");
  for (auto it = r.Texts().lower_bound(combined); it != r.Texts().end() && it->first.starts_with(combined); ++it) {
    std::string name = it->first.substr(combined.size());
    size_t plus = name.find('+');
    if (plus == std::string::npos) continue;
    std::string a = name.substr(0, plus), b = name.substr(plus + 1);
    for (const std::string& part : {a, b}) {
      EXPECT_NE(std::find(categories.begin(), categories.end(), part), categories.end()) << it->first;
      EXPECT_NE(part, CAREFUL_TYPE) << it->first << ": the careful type always stands alone";
    }
    EXPECT_FALSE(r.Has(ScenarioKey(type, "型", b + "+" + a))) << it->first << " is also written the other way round";
    CheckResultType(r, type, name, Listed(type));
  }
}

// Walks a script as the dialogue player does. Line i is shown when the key i, its "-Law" branch
// or its "-SE" branch exists; a branch has all its variants. Without a line, the key i + "問"
// asks a question; without either the script ends. A question offers a label for each answer
// the talk has, and Es replies to each. Returns the last line number read.
int WalkDialogue(const Reader& r, const Script& script) {
  const std::string& type = script.type;
  int i = 1;
  for (; i <= MAX_LINES; ++i) {
    const std::string line = std::to_string(i);
    bool lawBranch = r.Has(ScenarioKey(type, line + "分岐", "Law"));
    bool routeBranch = r.Has(ScenarioKey(type, line + "分岐", "SE"));
    if (lawBranch)
      for (const std::string& trend : LAW_CHAOS_NEUTRAL) r.Need(ScenarioKey(type, line + "分岐", trend), "branch");
    if (routeBranch)
      for (const std::string& route : ROUTE_CODES) r.Need(ScenarioKey(type, line + "分岐", route), "branch");
    if (r.Has(ScenarioKey(type, line + "変化-Law"))) {
      EXPECT_TRUE(LINE_EFFECTS.contains(r.Text(ScenarioKey(type, line + "変化-Law")))) << ScenarioKey(type, line + "変化-Law");
    }
    if (r.Has(ScenarioKey(type, line)) || lawBranch || routeBranch) continue;
    if (!r.Has(ScenarioKey(type, line + "問"))) break;
    if (script.answers.empty()) {
      // The borrowing question: always question 9 of the first borrowing script, any three of
      // the thirteen books as answers.
      std::string question = std::to_string(BORROW_QUESTION);
      r.Need(ScenarioKey(BORROW_QUESTION_SCRIPT, question + "問"));
      for (int book = 1; book <= LENDING_BOOKS; ++book) {
        r.Need(ScenarioKey(BORROW_QUESTION_SCRIPT, question + "選択肢", std::to_string(book)));
        r.Need(ScenarioKey(BORROW_QUESTION_SCRIPT, question + "回答", std::to_string(book), 1), "lending talk");
      }
      continue;
    }
    int labels = 0;
    for (const std::string& answer : script.answers) {
      if (!r.Has(ScenarioKey(type, line + "選択肢", answer))) continue;
      ++labels;
      r.Need(ScenarioKey(type, line + "回答", answer, 1), "reply");
    }
    EXPECT_GE(labels, 2) << r.Language() << " " << type << " question " << i;
    if (script.restart) r.Need(ScenarioKey(type, line + "選択肢", "Law"), "the answer that restarts");
  }
  // A key numbered beyond the end of the walk is never read.
  const std::string head = ScenarioKey(type, "");
  for (auto it = r.Texts().lower_bound(head); it != r.Texts().end() && it->first.starts_with(head); ++it) {
    std::string_view rest = std::string_view(it->first).substr(head.size());
    size_t digits = rest.find_first_not_of("0123456789");
    if (digits == 0 || rest.empty()) continue;
    int number = std::stoi(std::string(rest.substr(0, digits)));
    EXPECT_LT(number, i) << r.Language() << ": " << it->first << " lies beyond the end of " << type << " at line " << i;
  }
  return i - 1;
}

// The glasses talk changes the glasses through a line of Es's reply that begins with "<眼鏡":
// on when it says "ON".
void CheckGlassesChange(const Reader& r, const std::string& type) {
  const bool puttingOn = type.starts_with("眼鏡つける");
  const std::string answer = puttingOn ? "眼鏡ON" : "眼鏡OFF";
  bool changes = false;
  for (int line = 1; line <= MAX_LINES; ++line)
    for (int k = 1; r.Has(ScenarioKey(type, std::to_string(line) + "回答", answer, k)); ++k) {
      const std::string& text = r.Text(ScenarioKey(type, std::to_string(line) + "回答", answer, k));
      if (text.starts_with("<眼鏡") && Contains(text, "ON") == puttingOn) changes = true;
    }
  EXPECT_TRUE(changes) << r.Language() << " " << type << ": answering " << answer << " leaves the glasses as they are";
}

// A talk script: a dialogue or standing talk, or a counseling of one of the four kinds.
void CheckScript(const Reader& r, const Script& script, bool routeBranch) {
  SCOPED_TRACE(script.type);
  r.NoGapsInSeries(script.type);
  switch (Counseling::KindOf(script.type)) {
    case 1: CheckQuestionnaire(r, script.type); break;
    case 2: CheckPictureBook(r, script, routeBranch); break;
    case 3: CheckWordCards(r, script.type); break;
    case 4: CheckFreeText(r, script.type); break;
    default: {
      int lines = WalkDialogue(r, script);
      EXPECT_GE(lines, 1) << r.Language() << ": " << script.type << " has no first line";
      if (script.type.starts_with("眼鏡")) CheckGlassesChange(r, script.type);
    }
  }
}

// The shipped data with the texts of every language at hand.
class ShippedStory : public shipped_data::ShippedData {
 protected:
  void SetUp() override {
    ShippedData::SetUp();
    texts_ = TextsByLanguage();
    Load(config_.buildInfo.LANG_LIST.front());
  }

  // The scenario rows from the first of chapter 2 on.
  std::vector<const Data::Row*> RowsFromChapterTwo() const {
    std::vector<const Data::Row*> rows;
    bool reached = false;
    for (const Data::Row& row : Data::SCENARIO_DATA) {
      reached = reached || row[0].starts_with("2章");
      if (reached) rows.push_back(&row);
    }
    return rows;
  }

  std::map<std::string, Table> texts_;
};

TEST_F(ShippedStory, EveryCounselingAsksAndAnswersInEveryLanguage) {
  std::vector<std::pair<Script, bool>> counselings;
  for (const Data::Row& row : Data::SCENARIO_DATA)
    if (Counseling::KindOf(row[1]) != 0)
      for (const Script& script : ScriptsOfRow(row)) counselings.emplace_back(script, Contains(row[2], "ルート分岐"));
  counselings.emplace_back(Script{std::string(MOOR_BOOK), AnswersOf(TalkScript::MOOR, MOOR_BOOK)}, false);
  ASSERT_GE(counselings.size(), 9u);
  for (const auto& [language, table] : texts_) {
    Reader r(language, table);
    for (const auto& [script, routeBranch] : counselings) {
      r.Need(ScenarioKey(script.type, "導入", "", 1), "introduction");
      CheckScript(r, script, routeBranch);
    }
  }
}

TEST_F(ShippedStory, ScoreTablesReachEveryTypeTheyList) {
  for (const std::string& type : Data::COUNSELING_TYPE_LIST) {
    if (Counseling::KindOf(type) != 1) continue;
    SCOPED_TRACE(type);
    std::vector<std::string> types = Data::GET_COUNSELING_TYPE(type).value_or(std::vector<std::string>{});
    std::set<int> credited;
    for (int q = 1; Data::DIC.contains(type + "_CDATA_" + std::to_string(q)); ++q)
      for (int position : Data::GET_COUNSELING_TABLE(type, q)) credited.insert(position);
    for (size_t position = 1; position <= types.size(); ++position)
      EXPECT_TRUE(credited.contains(static_cast<int>(position))) << types[position - 1] << " is never credited";
  }
}

TEST_F(ShippedStory, EveryTalkFromChapterTwoOnHasItsLines) {
  for (const Data::Row* row : RowsFromChapterTwo()) {
    SCOPED_TRACE((*row)[0]);
    for (const Script& script : ScriptsOfRow(*row))
      if (Counseling::KindOf(script.type) == 0)
        for (const auto& [language, table] : texts_) CheckScript(Reader(language, table), script, false);
  }
}

TEST_F(ShippedStory, EsAnswersEveryTapFromChapterTwoOn) {
  std::set<std::string> prefixes;
  for (const Data::Row* row : RowsFromChapterTwo())
    if (Contains((*row)[0], "章")) prefixes.insert(ChapterPrefix((*row)[0]));
  for (const auto& [language, table] : texts_) {
    Reader r(language, table);
    for (const std::string& prefix : prefixes)
      for (const std::string& key : TapRemarkKeys(prefix)) r.Need(key, "tap remark");
  }
}

TEST_F(ShippedStory, EndingsClosingDialogsAndTheClearTitleHaveTheirTexts) {
  std::vector<std::string> keys = {
      "[UI]SkipCounselingDialog/Text", "[UI]SkipCounselingDialog/ResultText", "[UI]SkipButton/Text",
      "[UI]CounselingButton/Text", "[UI]ThinkingArea/Placeholder", "[UI]InputButton/Text",
      "[UI]ChapterEndDialog/Text", "[UI]StartChapterEndButton/Text"};
  for (const Data::Row& row : Data::SCENARIO_DATA) {
    const std::string route = Data::GetRoute(row[0]);
    if (Contains(row[2], "エンディング") && route != "MU") keys.push_back("[UI]EndingScreen" + route + "/EndingText");
    if (Contains(row[2], "退行") && route != "MU") {
      keys.push_back("[UI]RestartDialog" + route + "/Text");
      keys.push_back("[UI]RestartDialog" + route + "/FlavorText");
    }
  }
  // The ending scene of the MU route: its closing lines, the quotation and the credits.
  for (int n = 1; n <= 5; ++n) keys.push_back("[UI]EndingTexts/Message" + std::to_string(n));
  for (int n = 1; n <= 5; ++n) keys.push_back("[UI]EndingTexts/Credits" + std::to_string(n));
  for (std::string_view name : {"Quote", "QuoteAuthor"}) keys.push_back("[UI]EndingTexts/" + std::string(name));
  for (const auto& [language, table] : texts_) {
    Reader r(language, table);
    for (const std::string& key : keys) r.Need(key);
    EXPECT_TRUE(Contains(r.Text("[UI]SkipCounselingDialog/ResultText"), "{0}")) << language;
    // The ending title is a result of its own, shown directly as the card's title.
    r.Need(ScenarioKey(Data::GAME_CLEAR, Counseling::RESULT_TITLE));
    for (std::string_view title : {"エス崇拝者", "自問の達人", "管理者", "解放者"})
      CheckResultType(r, std::string(Data::GAME_CLEAR), std::string(title), true);
  }
}

}  // namespace

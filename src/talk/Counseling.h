#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// The diagnoses of Es's counselings: which kind a counseling is, how its answers turn into a
// result type, the word lists of the word association, and the script keys the counselings
// read. Everything is static; the talk scene gathers the answers and asks here.
//
// A counseling's scenario type names its kind: the first of "診断1" to "診断4" it contains.
// The answers arrive as one text, each answer followed by ",":
//   1 questionnaire: "Yes", "No" or "N/A" per question;
//   2 picture book: "L", "C" or "N" per page (Law, Chaos, Neutral);
//   3 word association: the category of each card picked (turns 11 to 20 only);
//   4 free text: the text the player typed, as it stands.
//
// Result types are the texts the result card and the library look up; keys and tables that
// are missing or broken are logged and give the documented fallbacks, never a crash.
class Counseling {
 public:
  Counseling() = delete;

  static constexpr std::string_view COUNSELING = "診断";
  // Questionnaires and picture books ask at most this many questions.
  static constexpr int QUESTION_MAX = 20;
  // Points a questionnaire answer gives the type its table names.
  static constexpr int YES_POINTS = 10;
  static constexpr int NO_POINTS = 10;
  static constexpr int NA_POINTS = 5;
  static constexpr std::string_view YES = "Yes";
  static constexpr std::string_view NO = "No";
  static constexpr std::string_view NA = "N/A";
  // What a picture book gives when its answers cannot be read.
  static constexpr std::string_view BOOK_FALLBACK = "NN";
  // The free text's types: no word found, and the careful type that wins over every other.
  static constexpr std::string_view OTHER = "その他";
  static constexpr int OTHER_VARIANTS = 3;
  static constexpr std::string_view CAREFUL = "メンヘラ";
  static constexpr std::string_view NO_GENRE = "ノンジャンル";
  static constexpr std::string_view COMBINED = "+";
  // A free text this short is asked about, and one this long is answered at length.
  static constexpr size_t SHORT_TEXT = 10;
  static constexpr size_t LONG_TEXT = 100;

  // Script key parts, after "[Es]" + type + "_".
  static constexpr std::string_view QUESTION = "問";
  static constexpr std::string_view ANALYSIS_WORDS = "解析中表示単語";
  static constexpr std::string_view TYPE_NAME = "型";
  static constexpr std::string_view TAGLINE = "型コピー";
  static constexpr std::string_view EXPLANATION = "解説";
  static constexpr std::string_view RESULT_TITLE = "結果タイトル";
  static constexpr std::string_view INSTRUCTION = "診断中説明";
  static constexpr std::string_view BOOK_INTRODUCTION = "診断導入";
  static constexpr std::string_view BOOK_INTRODUCTION2 = "診断導入2";
  static constexpr std::string_view RESULT_INTRODUCTION = "結果導入";
  static constexpr std::string_view SHORT_CONFIRMATION = "10文字以内確認";
  static constexpr std::string_view REDO = "やり直し";
  // Words of a list text are separated by this.
  static constexpr std::string_view WORD_SEPARATOR = "、";

  // The word association's turns, the half after which its lists are narrowed, and the cards
  // of a turn.
  static constexpr int WORD_TURNS = 20;
  static constexpr int WORD_HALF = 10;
  static constexpr int WORD_CARDS = 8;
  // Between the category and the word of a card key.
  static constexpr char CARD_SEPARATOR = ':';

  // Draws the random choices (the word lists' order, the free text's ties).
  static std::mt19937 rnd;
  // The categories of the running word association, in their order.
  static std::vector<std::string> TypeString3;
  // The type of the evaluation that runs, for the evaluations below and their logs.
  static std::string ScenarioType;

  // 1 to 4, or 0 for a talk that is no counseling.
  static int KindOf(std::string_view scenarioType);

  // The result type of a counseling as the first element; the free text adds the words it
  // found after it. Remembers the type as ScenarioType and logs the call. An unknown kind
  // gives one empty type.
  static std::vector<std::string> GetCounselingType(std::string_view scenarioType, std::string_view data);
  // Questionnaire: each answer gives its points to the type its question's table names (the
  // table's 1-based positions for Yes, No and N/A); the first type with the most points wins,
  // "" when the counseling has no types.
  static std::string GetCounselingType1(std::string_view data);
  // Picture book: "L" when the answers before the last hold "L" twice or more, else "C" when
  // they hold "C" twice or more, else "N"; followed by the last answer's code ("LC": mostly
  // lawful, chaotic at the end). BOOK_FALLBACK, with an error logged, for fewer than one answer.
  static std::string GetCounselingType2(std::string_view data);
  // Word association: the first of TypeString3 picked most often, "/", the last picked least.
  static std::string GetCounselingType3(std::string_view data);
  // Free text: the categories whose words the text (lower-cased) holds most often; two tied
  // at the top (chosen at random among those tied) or the top and a random runner-up make a
  // combined type when the script names one ("A+B" or "B+A"), else one of the two; one alone
  // is its type; none is OTHER + 1 to 3; CAREFUL wherever it stands among the two. The words
  // found follow the type.
  static std::vector<std::string> GetCounselingType4(std::string_view data);

  // The word association's lists: per category of the type list (which becomes TypeString3),
  // the category followed by its words in random order.
  static std::vector<std::vector<std::string>> GetFukidasiKeyList(std::string_view scenarioType);
  // One turn's cards, taken off the lists' ends: three from the first and third list and two
  // from the second with exactly three lists, else two from each; each "category:word", in
  // random order. A list that runs out gives fewer cards (logged).
  static std::vector<std::string> GetFukidasiKey(std::vector<std::vector<std::string>>& allKeyList);
  // The lists kept for the second half: ranked by how often their category was picked (ties
  // keep their order), the first, second and fourth; TypeString3 follows them.
  static std::vector<std::vector<std::string>> CustomFukidasiKeyList(std::vector<std::vector<std::string>> allKeyList,
                                                                     std::string_view data);

  // ---- Keys of a counseling's script --------------------------------------------------

  // The words of a list text, separated by WORD_SEPARATOR (empty ones left out); none for a
  // missing key.
  static std::vector<std::string> WordsOf(std::string_view key);
  static std::vector<std::string> WordsOf(const std::optional<std::string>& key);
  // Questionnaire question q: "問-q".
  static std::optional<std::string> QuestionKey(std::string_view type, int q);
  // The number of questions of a questionnaire (consecutive "問-q" from 1, at most
  // QUESTION_MAX), and of pages of a picture book ("n問").
  static int QuestionCount(std::string_view type);
  static int PageCount(std::string_view type);
  // The analysis words of a questionnaire answer ("解析中表示単語-q-" + word) and of a free
  // text's type part ("解析中表示単語-" + part).
  static std::vector<std::string> AnswerWords(std::string_view type, int q, std::string_view answerWord);
  static std::vector<std::string> TypeWords(std::string_view type, std::string_view part);
  // The words the free text shows for its result type: those of NO_GENRE for an OTHER type,
  // else of each part of a combined type.
  static std::vector<std::string> ResultWords(std::string_view type, std::string_view resultType);
  // The lines before the result: RESULT_INTRODUCTION, followed for a free text by "10" when
  // it is SHORT_TEXT characters or shorter and by "100" when it is LONG_TEXT or longer.
  static std::string ResultIntroduction(std::string_view type, std::string_view data);
  // The number of characters (code points) of a text, which the free text's rules count.
  static size_t Characters(std::string_view text);
};

#include "talk/Counseling.h"

#include <algorithm>
#include <cstddef>

#include "core/TovenikSettings.h"
#include "data/Data.h"
#include "engine/Log.h"
#include "engine/intl/TextCase.h"
#include "localization/TextLocalization.h"

namespace {

using App::Data;

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + separator.size();
  }
}

// The answers of a counseling, each of which was followed by ",".
std::vector<std::string> Answers(std::string_view data) {
  std::vector<std::string> answers = Split(data, ",");
  if (!answers.empty() && answers.back().empty()) answers.pop_back();
  return answers;
}

// How many times `part` stands in `text`, not overlapping; an empty part stands nowhere.
int Occurrences(std::string_view text, std::string_view part) {
  if (part.empty()) return 0;
  int count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// How many of the answers are exactly the category. (Counting the category's text inside the
// answers would also count a category whose name holds another's.)
int Picks(const std::vector<std::string>& answers, std::string_view category) {
  return static_cast<int>(std::count(answers.begin(), answers.end(), category));
}

template <class T>
const T& Draw(const std::vector<T>& from) {
  return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(Counseling::rnd)];
}

std::vector<std::string> TypeList(std::string_view type) {
  std::optional<std::vector<std::string>> types = Data::GET_COUNSELING_TYPE(type);
  if (!types || types->empty()) {
    engine::Log::Error("Counseling: ", type, " has no types (", type, "_CTYPE)");
    return {};
  }
  return *types;
}

}  // namespace

std::mt19937 Counseling::rnd{std::random_device{}()};
std::vector<std::string> Counseling::TypeString3;
std::string Counseling::ScenarioType;

int Counseling::KindOf(std::string_view scenarioType) {
  for (int kind = 1; kind <= 4; ++kind)
    if (scenarioType.find(std::string(COUNSELING) + std::to_string(kind)) != std::string_view::npos) return kind;
  return 0;
}

std::vector<std::string> Counseling::GetCounselingType(std::string_view scenarioType, std::string_view data) {
  ScenarioType = std::string(scenarioType);
  engine::Log::Debug("GetCounselingType scenarioType=", scenarioType);
  switch (KindOf(scenarioType)) {
    case 1:
      return {GetCounselingType1(data)};
    case 2:
      return {GetCounselingType2(data)};
    case 3:
      return {GetCounselingType3(data)};
    case 4:
      return GetCounselingType4(data);
    default:
      engine::Log::Error("GetCounselingType: ", scenarioType, " is no counseling");
      return {""};
  }
}

std::string Counseling::GetCounselingType1(std::string_view data) {
  const std::vector<std::string> types = TypeList(ScenarioType);
  if (types.empty()) return {};
  std::vector<int> scores(types.size(), 0);
  const std::vector<std::string> answers = Answers(data);
  for (size_t q = 1; q <= answers.size(); ++q) {
    const std::string& answer = answers[q - 1];
    size_t column;
    int points;
    if (answer == YES) {
      column = 0, points = YES_POINTS;
    } else if (answer == NO) {
      column = 1, points = NO_POINTS;
    } else if (answer == NA) {
      column = 2, points = NA_POINTS;
    } else {
      continue;
    }
    const std::vector<int> table = Data::GET_COUNSELING_TABLE(ScenarioType, static_cast<int>(q));
    if (column >= table.size()) continue;
    const int position = table[column];
    if (position < 1 || static_cast<size_t>(position) > types.size()) {
      engine::Log::Error("Counseling: ", ScenarioType, "_CDATA_", q, " names type ", position, " of ", types.size());
      continue;
    }
    scores[position - 1] += points;
  }
  return types[std::max_element(scores.begin(), scores.end()) - scores.begin()];
}

std::string Counseling::GetCounselingType2(std::string_view data) {
  if (data.size() < 3) {
    engine::Log::Error("GetCounselingType2(", data, ") ScenarioType=", ScenarioType);
    return std::string(BOOK_FALLBACK);
  }
  const std::string_view before = data.substr(0, data.size() - 2);
  const char last = data[data.size() - 2];
  char lean = 'N';
  if (Occurrences(before, "L") >= 2)
    lean = 'L';
  else if (Occurrences(before, "C") >= 2)
    lean = 'C';
  return {lean, last};
}

std::string Counseling::GetCounselingType3(std::string_view data) {
  if (TypeString3.empty()) {
    engine::Log::Error("GetCounselingType3: no categories for ", ScenarioType);
    return {};
  }
  const std::vector<std::string> answers = Answers(data);
  std::vector<int> counts;
  for (const std::string& category : TypeString3) counts.push_back(Picks(answers, category));
  const size_t most = std::max_element(counts.begin(), counts.end()) - counts.begin();
  // The last of the least picked: search from the end.
  const size_t least = counts.size() - 1 - (std::min_element(counts.rbegin(), counts.rend()) - counts.rbegin());
  return TypeString3[most] + "/" + TypeString3[least];
}

std::vector<std::string> Counseling::GetCounselingType4(std::string_view data) {
  const std::string locale = TovenikSettings::言語Code();
  const std::string text = engine::TextCase::ToLower(data, locale);
  std::vector<std::string> matched = {""};
  struct Score {
    std::string category;
    int score;
  };
  std::vector<Score> scores;
  for (const std::string& category : TypeList(ScenarioType)) {
    std::optional<std::string> key = Data::GetScenarioKey(ScenarioType, QUESTION, category);
    if (!key) continue;
    int score = 0;
    for (const std::string& word : WordsOf(std::string_view(*key))) {
      const std::string lower = engine::TextCase::ToLower(word, locale);
      const int found = Occurrences(text, lower);
      score += found;
      if (found > 0) matched.push_back(lower);
    }
    scores.push_back({category, score});
  }
  std::stable_sort(scores.begin(), scores.end(), [](const Score& a, const Score& b) { return a.score > b.score; });

  std::vector<std::string> best, second;
  if (!scores.empty() && scores.front().score > 0) {
    const int top = scores.front().score;
    for (const Score& s : scores)
      if (s.score == top) best.push_back(s.category);
    auto next = std::find_if(scores.begin(), scores.end(), [top](const Score& s) { return s.score < top; });
    if (next != scores.end() && next->score > 0)
      for (const Score& s : scores)
        if (s.score == next->score) second.push_back(s.category);
  }

  // Distress wins wherever it stands among the two that would make the type, whatever a draw
  // among ties would have picked.
  auto has = [](const std::vector<std::string>& list, std::string_view category) {
    return std::find(list.begin(), list.end(), category) != list.end();
  };
  if (has(best, CAREFUL) || (best.size() == 1 && has(second, CAREFUL))) {
    matched[0] = std::string(CAREFUL);
    return matched;
  }

  std::vector<std::string> candidates;
  if (best.empty()) {
    for (int v = 1; v <= OTHER_VARIANTS; ++v) candidates.push_back(std::string(OTHER) + std::to_string(v));
  } else {
    std::string a, b;
    if (best.size() > 1) {
      std::vector<std::string> two;
      std::sample(best.begin(), best.end(), std::back_inserter(two), 2, rnd);
      std::shuffle(two.begin(), two.end(), rnd);
      a = two[0], b = two[1];
    } else {
      a = best.front();
      if (!second.empty()) b = Draw(second);
    }
    if (b.empty()) {
      candidates.push_back(a);
    } else if (Data::GetScenarioKey(ScenarioType, TYPE_NAME, a + std::string(COMBINED) + b)) {
      candidates.push_back(a + std::string(COMBINED) + b);
    } else if (Data::GetScenarioKey(ScenarioType, TYPE_NAME, b + std::string(COMBINED) + a)) {
      candidates.push_back(b + std::string(COMBINED) + a);
    } else {
      candidates = {a, b};
    }
  }
  matched[0] = Draw(candidates);
  return matched;
}

std::vector<std::vector<std::string>> Counseling::GetFukidasiKeyList(std::string_view scenarioType) {
  TypeString3 = TypeList(scenarioType);
  std::vector<std::vector<std::string>> lists;
  for (const std::string& category : TypeString3) {
    std::vector<std::string> words = WordsOf(Data::GetScenarioKey(scenarioType, QUESTION, category));
    std::shuffle(words.begin(), words.end(), rnd);
    std::vector<std::string> list = {category};
    list.insert(list.end(), words.begin(), words.end());
    lists.push_back(std::move(list));
  }
  return lists;
}

std::vector<std::string> Counseling::GetFukidasiKey(std::vector<std::vector<std::string>>& allKeyList) {
  std::vector<std::string> keys;
  const bool three = allKeyList.size() == 3;
  for (size_t i = 0; i < allKeyList.size(); ++i) {
    std::vector<std::string>& list = allKeyList[i];
    const int take = three && i != 1 ? 3 : 2;
    for (int n = 0; n < take; ++n) {
      // The list's first element is its category, never a word.
      if (list.size() <= 1) {
        engine::Log::Error("GetFukidasiKey: the words of ", list.empty() ? std::string() : list.front(), " ran out");
        break;
      }
      keys.push_back(list.front() + CARD_SEPARATOR + list.back());
      list.pop_back();
    }
  }
  std::shuffle(keys.begin(), keys.end(), rnd);
  return keys;
}

std::vector<std::vector<std::string>> Counseling::CustomFukidasiKeyList(std::vector<std::vector<std::string>> allKeyList,
                                                                        std::string_view data) {
  const std::vector<std::string> answers = Answers(data);
  std::vector<size_t> order(allKeyList.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto picks = [&](size_t i) { return allKeyList[i].empty() ? 0 : Picks(answers, allKeyList[i].front()); };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return picks(a) > picks(b); });

  std::vector<std::vector<std::string>> kept;
  TypeString3.clear();
  for (size_t rank : {0u, 1u, 3u}) {
    if (rank >= order.size()) {
      engine::Log::Error("CustomFukidasiKeyList: ", ScenarioType, " has only ", order.size(), " word lists");
      continue;
    }
    std::vector<std::string>& list = allKeyList[order[rank]];
    TypeString3.push_back(list.empty() ? std::string() : list.front());
    kept.push_back(std::move(list));
  }
  return kept;
}

// ---- Keys ------------------------------------------------------------------------------

std::vector<std::string> Counseling::WordsOf(std::string_view key) {
  std::vector<std::string> words = Split(TextLocalization::Get(key), WORD_SEPARATOR);
  std::erase(words, std::string());
  return words;
}

std::vector<std::string> Counseling::WordsOf(const std::optional<std::string>& key) {
  if (!key) return {};
  return WordsOf(std::string_view(*key));
}

std::optional<std::string> Counseling::QuestionKey(std::string_view type, int q) {
  return Data::GetScenarioKey(type, QUESTION, std::to_string(q));
}

int Counseling::QuestionCount(std::string_view type) {
  int count = 0;
  while (count < QUESTION_MAX && QuestionKey(type, count + 1)) ++count;
  return count;
}

int Counseling::PageCount(std::string_view type) {
  int count = 0;
  while (count < QUESTION_MAX && Data::GetScenarioKey(type, std::to_string(count + 1) + std::string(QUESTION))) ++count;
  return count;
}

std::vector<std::string> Counseling::AnswerWords(std::string_view type, int q, std::string_view answerWord) {
  return WordsOf(Data::GetScenarioKey(type, ANALYSIS_WORDS, std::to_string(q) + "-" + std::string(answerWord)));
}

std::vector<std::string> Counseling::TypeWords(std::string_view type, std::string_view part) {
  return WordsOf(Data::GetScenarioKey(type, ANALYSIS_WORDS, part));
}

std::vector<std::string> Counseling::ResultWords(std::string_view type, std::string_view resultType) {
  const std::string_view shown = resultType.find(OTHER) != std::string_view::npos ? NO_GENRE : resultType;
  std::vector<std::string> words;
  for (const std::string& part : Split(shown, COMBINED)) {
    std::vector<std::string> more = TypeWords(type, part);
    words.insert(words.end(), more.begin(), more.end());
  }
  return words;
}

std::string Counseling::ResultIntroduction(std::string_view type, std::string_view data) {
  std::string header(RESULT_INTRODUCTION);
  if (KindOf(type) != 4) return header;
  const size_t length = Characters(data);
  if (length <= SHORT_TEXT) return header + "10";
  if (length >= LONG_TEXT) return header + "100";
  return header;
}

size_t Counseling::Characters(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

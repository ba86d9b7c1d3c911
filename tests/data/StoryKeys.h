#pragma once

// Where Es's room finds its lines: the scripts each scenario of the list plays and the text keys
// the talk scene builds for them, written out from the scenario list the way the dialogue player,
// the counselings, the result card and the closing look them up. The shipped-data tests walk the
// translation tables with these to find a line the game would look for in vain. The answers of a
// question, the lending books and Es's remarks are the talk scene's own (talk/TalkScript.h).

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/Data.h"
#include "talk/TalkScript.h"

namespace story_keys {

using App::Data;

// The answer words a question of the talk offers (the talk's scenario number or standing name,
// and the script), as the dialogue player offers them.
inline std::vector<std::string> AnswersOf(std::string_view talk, std::string_view type) {
  std::mt19937 rnd(1);
  std::vector<std::string> words;
  for (const std::string& word : TalkScript::AnswersOf(talk, type, false, "", rnd).words)
    if (!word.empty()) words.push_back(word);
  return words;
}
// The trends a branch line has a variant for.
inline const std::vector<std::string> LAW_CHAOS_NEUTRAL = {std::string(TalkScript::LAW), std::string(TalkScript::CHAOS),
                                                           std::string(TalkScript::NEUTRAL)};
inline const std::vector<std::string> ROUTE_CODES = {"ID", "SE", "MU"};

// Es lends from a series of books; the borrowing question is always the same question of the
// first borrowing script, whatever variant asks it.
inline constexpr int LENDING_BOOKS = TalkScript::BORROW_BOOK_COUNT;
inline constexpr std::string_view BORROW_QUESTION_SCRIPT = TalkScript::BORROW_BOOK_SCRIPT;
inline constexpr int BORROW_QUESTION = TalkScript::BORROW_BOOK_QUESTION;
// The picture book of the sibling app, started from its own button rather than from a row.
inline constexpr std::string_view MOOR_BOOK = "診断2-MOOR";
// The glasses talk picks one of three variants of each direction.
inline constexpr int GLASSES_VARIANTS = 3;

// "[Es]" + scenario type + "_" + type1, then "-" + type2 when given, then "-" + index when above
// 0: the key Data::GetScenarioKey looks up for a script line.
inline std::string ScenarioKey(std::string_view type, std::string_view type1, std::string_view type2 = {},
                               int index = 0) {
  std::string key = "[Es]";
  key.append(type).append("_").append(type1);
  if (!type2.empty()) key.append("-").append(type2);
  if (index > 0) key.append("-").append(std::to_string(index));
  return key;
}

// The part of a scenario number before its first "-": "2章", "3章MU", "4章ID".
inline std::string ChapterPrefix(std::string_view no) { return std::string(no.substr(0, no.find('-'))); }

// A script the talk scene plays, with the answer words its questions offer.
struct Script {
  std::string type;
  std::vector<std::string> answers;
  // Its question is the restart question, whose "Law" restarts the story.
  bool restart = false;
};

// How many variants a standing talk has (the GameData row name + "COUNT"); 0 when unknown.
inline int VariantCount(const std::string& name) {
  auto found = Data::DIC.find(name + "COUNT");
  if (found == Data::DIC.end() || found->second.empty()) return 0;
  return std::atoi(found->second.front().c_str());
}

// The scripts the talk scene plays for a scenario row: its own script for a dialogue or a
// counseling; for a standing item, every variant the variant pick can reach; none for rows that
// are not talks in Es's room (wall talks, the opening, the credits item, the restart offered by
// a dialog on the ID and SE routes).
inline std::vector<Script> ScriptsOfRow(const Data::Row& row) {
  const std::string& no = row[0];
  const std::string& type = row[1];
  const std::string& specific = row[2];
  auto has = [&](std::string_view part) { return specific.find(part) != std::string::npos; };
  auto variants = [](const std::string& name, const std::vector<std::string>& answers) {
    std::vector<Script> scripts;
    for (int v = 1; v <= VariantCount(name); ++v) scripts.push_back({name + std::to_string(v), answers});
    return scripts;
  };
  if (row[3].empty() || no == "エンドロール") return {};
  if (has("退行")) {
    if (no.find("MU") == std::string::npos) return {};
    return {{type, AnswersOf(no, type), true}};
  }
  if (has("雑談")) return variants("雑談", AnswersOf("雑談", "雑談1"));
  if (has("日替")) return variants("日替わり", AnswersOf(TalkScript::DAILY, "日替わり1"));
  if (has("眼鏡")) {
    std::vector<Script> scripts;
    for (std::string direction : {"眼鏡つける", "眼鏡はずす"})
      for (int v = 1; v <= GLASSES_VARIANTS; ++v)
        scripts.push_back({direction + std::to_string(v), AnswersOf(TalkScript::GLASSES, direction)});
    return scripts;
  }
  if (has("書評")) {
    const std::vector<std::string> returned = AnswersOf(TalkScript::RETURN_BOOK, TalkScript::RETURN_BOOK_COMMON);
    std::vector<Script> scripts = variants("本を借りる", {});
    scripts.push_back({std::string(TalkScript::RETURN_BOOK_COMMON), returned});
    for (int book = 1; book <= LENDING_BOOKS; ++book)
      for (const std::string& answer : returned)
        scripts.push_back({"本を返す" + std::to_string(book) + "-" + answer, {}});
    return scripts;
  }
  if (specific.starts_with("自我とエス(")) return variants(specific, AnswersOf(specific, specific));
  if (type == MOOR_BOOK) return {{type, AnswersOf(TalkScript::MOOR, type)}};
  if (type.find("診断") != std::string::npos || type.find("対話") != std::string::npos)
    return {{type, AnswersOf(no, type)}};
  return {};
}

// Es's tap remarks at a chapter prefix: the normal ones and, except on the ID route of chapter 4
// where Es never tires of it, those for when she has been tapped too often.
inline std::vector<std::string> TapRemarkKeys(const std::string& prefix) {
  std::vector<std::string> keys;
  auto add = [&](std::string_view state, int count) {
    for (int r = 1; r <= count; ++r)
      keys.push_back("[EsTalk]" + prefix + "-" + std::string(state) + "-" + std::to_string(r));
  };
  add(TalkScript::REMARK_NORMAL, TalkScript::REMARKS_NORMAL);
  if (prefix.find(TalkScript::SELF_TALK_CHAPTER) == std::string::npos)
    add(TalkScript::REMARK_ANGER, TalkScript::REMARKS_ANGER);
  return keys;
}

}  // namespace story_keys

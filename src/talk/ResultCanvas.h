#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ClickReceiver.h"
#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ResultAnalyzing;

// The result card of a diagnosis: a full-screen canvas over Es's room or the library (the
// prefab "ResultCanvas"), hidden until a result is asked for.
//
// After a counseling (RequestResult with the words gathered) the analysis screen plays for
// ANALYSIS_SECONDS, then its button reveals the card: the veil lifts, the mirror shards show and
// the texts fade in (title, type name, tagline, explanation), and the buttons come. "Approve"
// and "retry" belong to the talk scene, which hears them as every click below it; the card
// handles its own buttons:
//   - "ShowResultButton" reveals the card;
//   - "ResultShareButton" shares a picture of the card (Result/ShareArea) with the tagline, the
//     quoted type name and the game's message, and rests for SHARE_REST_SECONDS;
//   - "Filter" and "ChangeButton" lift or lower the veil with its balloons;
//   - "CloseButton" closes the card.
// From the library (RequestResult without words) the analysis is skipped: the result is marked
// as viewed, up to four balloons of its own come one by one under the veil, and the veil lifts
// on its own. The change button works only when all four balloons exist.
//
// The close button belongs to the library: after a counseling the card closes only through
// the talk's closing (approve) or a retry, so that the talk always ends.
class ResultCanvas : public engine::Component, public engine::ClickReceiver {
 public:
  // Paths below the card.
  static constexpr std::string_view RESULT = "Result";
  static constexpr std::string_view FILTER = "Result/Filter";
  static constexpr std::string_view BALLOONS = "Result/Filter/FukidasiGroup";
  static constexpr std::string_view BALLOON = "Result/Filter/FukidasiGroup/Fukidasi";
  static constexpr std::string_view TEXT_GROUP = "Result/TextGroup";
  static constexpr std::string_view SHARE_AREA = "Result/ShareArea";
  static constexpr std::string_view ANALYZING = "Analyzing";
  static constexpr std::string_view ANALYZING_ES = "Analyzing/Es";
  static constexpr std::string_view MIRROR_FRAGMENTS = "MirrorFragments";
  static constexpr std::string_view BUTTON_GROUP = "ButtonGroup";
  static constexpr std::string_view BUTTON_GROUP_LIBRARY = "ButtonGroupLibrary";
  static constexpr std::string_view CHANGE_BUTTON = "ChangeButton";
  static constexpr std::string_view SHARE_BUTTON = "ResultShareButton";
  static constexpr std::string_view CLOSE_BUTTON = "CloseButton";
  // The texts of the card, by object name under TEXT_GROUP.
  static constexpr std::string_view TITLE = "Title";
  static constexpr std::string_view TAGLINE = "StatusText1";
  static constexpr std::string_view TYPE_NAME = "StatusText2";
  static constexpr std::string_view EXPLANATION = "結果解説";

  // The library's balloons of a result: "[Fukidasi]CR" + type + "_" + result + "-" + j.
  static constexpr int BALLOON_COUNT = 4;
  static constexpr std::string_view GAME_CLEAR = "ゲームクリア";

  // Sizes: the frame grows this much in English, whose texts run longer; the analysis screen
  // and Es on it likewise (Es mirrored).
  static constexpr float ENGLISH_GROWTH = 1.1f;
  static constexpr float ANALYZING_WIDTH = 821, ANALYZING_HEIGHT = 839;
  static constexpr float ANALYZING_WIDTH_ENGLISH = 903.1f, ANALYZING_HEIGHT_ENGLISH = 922.9f;

  // Times in seconds (real time).
  static constexpr double CARD_FADE = 0.5;
  static constexpr double ANALYSIS_SECONDS = 8;
  static constexpr double FILTER_FADE = 0.25;
  static constexpr double FRAGMENTS_PAUSE = 1;
  static constexpr double TEXT_FADE = 0.5;
  static constexpr double BUTTONS_PAUSE = 0.5;
  static constexpr double BALLOON_PAUSE = 0.4;
  static constexpr double SHARE_REST_SECONDS = 1;

  // Set in the prefab: the frame pictures, one drawn at random for each card.
  std::vector<std::string> ResultFrame;
  // The counseling of the card shown.
  std::string ScenarioType;

  template <class Self>
  static void DeclareFields(engine::FieldList<Self>& f) {
    f.Add("ResultFrame", &ResultCanvas::ResultFrame);
  }

  // Opens the card for the result `type` of the counseling `scenarioType`: with the words of
  // the counseling, the analysis plays first; without (none, from the library), the library's
  // way. The texts are filled at once, still invisible.
  void RequestResult(std::string scenarioType, std::string type,
                     std::optional<std::vector<std::string>> displayWordList);
  // Opens the card (a frame drawn, sized for the language, fading in), or closes it (taking no
  // more taps, fading out, then hidden; nothing when it is hidden already).
  void SetActive(bool active);
  bool IsShown() const;
  // Whether the card has been revealed and its buttons offered.
  bool IsRevealed() const { return revealed_; }

  bool OnClick(engine::GameObject* clickObject) override;

 private:
  engine::Routine ShowResult();
  engine::Routine ShowResultInLibrary(std::string type);
  engine::Routine Close();
  void FillTexts(const std::string& type);
  void Share(engine::GameObject* button);
  void ToggleFilter();
  engine::GameObject* Part(std::string_view path) const;
  void Show(std::string_view path, bool shown) const;
  void FilterBlocks(bool blocks) const;
  void FilterTakesTaps(bool takes) const;

  engine::RoutineHandle running_;
  engine::RoutineHandle analysis_;
  bool revealed_ = false;
};

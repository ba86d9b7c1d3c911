#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/animation/AnimationEventReceiver.h"

class AnalyzingText;
namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The analysis screen of the result card ("Analyzing"): while Es thinks, the trembling
// caption and the words gathered during the counseling drift in and out above and below her;
// when it stops, "complete" appears and the show-result button with it.
//
// Its objects, below it: the caption "AnalyzingTextGroup" (a text with its AnalyzingText),
// "AnalyzeComplete", "ShowResultButton", "Es" (an image with an animator) and "Word" (the
// hidden template of a drifting word). The screen's own animator plays the analysis and calls
// UpdateAnimation on its beat through an animation event of that name, which re-arranges the
// caption.
class ResultAnalyzing : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr std::string_view CAPTION = "AnalyzingTextGroup";
  static constexpr std::string_view COMPLETE = "AnalyzeComplete";
  static constexpr std::string_view SHOW_RESULT_BUTTON = "ShowResultButton";
  static constexpr std::string_view ES = "Es";
  static constexpr std::string_view WORD_TEMPLATE = "Word";
  static constexpr std::string_view WORD_GROUP = "WordGroup";
  static constexpr std::string_view UPDATE_EVENT = "UpdateAnimation";

  // The caption is this much wider than its text, so that the trembling letters keep inside.
  static constexpr float CAPTION_WIDTH_FACTOR = 1.2f;
  // The two bands the words drift in (centre, width and height, in the screen's units): above
  // and below Es.
  static constexpr engine::Rect AREA_ABOVE{-337, 126, 674, 242};
  static constexpr engine::Rect AREA_BELOW{-337, -376, 674, 300};
  // Times in seconds, and the words' sizes.
  static constexpr double FIRST_WORD_DELAY = 1;
  static constexpr double WORD_FADE = 0.5;
  static constexpr double WORD_SHOWN_MIN = 0.5, WORD_SHOWN_MAX = 1.5;
  static constexpr double WORD_GAP_MIN = 0.2, WORD_GAP_MAX = 0.55;
  static constexpr float WORD_SCALE_MIN = 0.5f, WORD_SCALE_MAX = 1.2f;
  // Out of ten words, this many (drawn 7, 8 or 9 of 0 to 9) are mirrored, as in a looking glass.
  static constexpr int MIRRORED_FROM = 7;
  static constexpr double STOP_PAUSE = 1;
  static constexpr double CAPTION_FADE = 0.25;
  static constexpr double COMPLETE_PAUSE = 0.5;

  // Es's picture when the analysis began, put back when it ends.
  std::string DefaultEs;
  engine::Ref<::AnalyzingText> AnalyzingText;
  // The word routine that runs.
  engine::RoutineHandle WordDisplaying;
  std::mt19937 rnd{std::random_device{}()};

  void OnEnable() override;

  // Starts the analysis: the caption trembling at 1.2 times its text's width, the animations,
  // and the words, each shown twice, in two random orders.
  void StartAnalyzing(std::vector<std::string> wordList);
  // Ends it (a routine): the words and the animations stop; after a pause the caption fades,
  // "complete" appears at its text's width, Es's first picture comes back, and then the
  // show-result button.
  engine::Routine StopAnalyzing();
  // The analysis animation's beat; its argument is not used.
  void UpdateAnimation(float timing);
  void OnAnimationEvent(const engine::AnimationEvent& event) override;

 private:
  engine::Routine DisplayWord(std::vector<std::string> wordList);
  // Shows one copy of the word template and fades it out again after a while.
  void ShowWord(engine::GameObject* group, engine::GameObject* word, const std::string& text);
  engine::GameObject* Part(std::string_view name) const;
  void SetAnimating(bool on);
};

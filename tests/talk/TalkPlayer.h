#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "EsRoomTest.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/Dialog.h"
#include "scene/DialogManager.h"
#include "talk/ResultCanvas.h"

namespace talk_test {

// Plays whatever a talk in Es's room asks for through real taps, at 30 frames a second: lines,
// answer buttons, word cards, the writing field with an input method's composition, and the
// result card; the test is asked for its choices.
class TalkPlayer : public EsRoomTest {
 protected:
  static constexpr double FRAME_SECONDS = 1.0 / 30;
  // A dialog has finished its opening fade after this many frames.
  static constexpr int DIALOG_OPENING_FRAMES = static_cast<int>(Dialog::FADE_TIME / FRAME_SECONDS) + 2;

  // What the player answers. Each is asked with what the screen offers; a missing one takes the
  // first offer.
  struct PlayerChoices {
    // The name of the answer button to tap, of those shown top to bottom.
    std::function<std::string(const std::vector<std::string>& buttons)> answer;
    // The index of the word card to tap, given the cards' categories.
    std::function<size_t(const std::vector<std::string>& categories)> card;
    // What to write in the free text, asked each time the field opens.
    std::function<std::string()> text;
    // Told of moments worth a picture: "question", "cards", "writing", "analysis", "result".
    std::function<void(const std::string& moment)> moment;
    // Approve the result card (else the test goes on from the revealed card itself).
    bool approve = true;
    // Skip a counseling taken before when Es offers it (else take it again).
    bool skip = false;
  };

  void Play(int frames) { Step(frames, FRAME_SECONDS); }
  void PlayUntil(const std::function<bool()>& done, int frames) { StepUntil(done, frames, FRAME_SECONDS); }
  void Tap(const std::string& path) {
    ASSERT_TRUE(engine::InputSimulator::Tap(path)) << path;
  }
  static ResultCanvas* Card() { return engine::ComponentOf<ResultCanvas>(Find("ResultCanvas")); }
  static bool CardShown() { return Card() != nullptr && Card()->IsShown(); }
  static bool ShowResultReady() {
    engine::GameObject* button = Find("ResultCanvas/Analyzing/ShowResultButton");
    return button != nullptr && button->activeInHierarchy();
  }
  static bool Revealed() {
    engine::GameObject* approve = Find("ResultCanvas/ButtonGroup/ApproveButton");
    return CardShown() && Card()->IsRevealed() && approve != nullptr && approve->activeInHierarchy();
  }
  static std::vector<engine::GameObject*> Cards() {
    engine::GameObject* deck = Find(std::string(SceneTalk::WORD_CARDS));
    return deck != nullptr ? deck->ChildSnapshot() : std::vector<engine::GameObject*>{};
  }
  // Eight cards dealt, faded in and waiting for a tap.
  static bool CardsReady() {
    if (Room() == nullptr || !Room()->WaitingChoice || !Find(std::string(SceneTalk::WORD_GROUP))->activeInHierarchy())
      return false;
    for (engine::GameObject* card : Cards()) {
      auto* image = card->GetComponent<engine::Image>();
      if (!card->activeSelf() || !card->GetComponent<engine::Button>()->interactable || image->color.a < 1) return false;
    }
    return !Cards().empty();
  }
  static bool WritingReady() {
    return Room() != nullptr && Room()->WaitingChoice && Find(std::string(SceneTalk::INPUT_GROUP))->activeInHierarchy();
  }
  // Whether the dialog of that name is open.
  static bool DialogOpen(std::string_view name) {
    Dialog* dialog = DialogManager::Instance() != nullptr ? DialogManager::Instance()->GetDialog(name) : nullptr;
    return dialog != nullptr && dialog->gameObject()->activeSelf();
  }
  // The path of a button of an open dialog, wherever its layout puts it.
  static std::string ButtonOf(std::string_view dialog, std::string_view button) {
    Dialog* open = DialogManager::Instance() != nullptr ? DialogManager::Instance()->GetDialog(dialog) : nullptr;
    if (open == nullptr) return std::string(dialog) + " is not open";
    std::string path;
    open->gameObject()->VisitTree(false, [&](const engine::GameObject& object) {
      if (object.name() == button) path = object.Path();
      return path.empty();
    });
    return path.empty() ? std::string(dialog) + " has no " + std::string(button) : path;
  }
  // The talk and its card are over (the closing included), or the room has made way for the
  // ending scene.
  static bool TalkOver() {
    if (Room() == nullptr) return true;
    return !Room()->IsTalking() && !CardShown() &&
           (SceneTransition::TransitionScreen() == nullptr || !SceneTransition::TransitionScreen()->activeSelf());
  }

  // Types as an input method does: the composition shown at the caret, then the text committed.
  void Write(const std::string& text) {
    Tap(std::string(ROOM) + "/" + std::string(SceneTalk::THINKING_AREA));
    Play(2);
    engine::EventSystem* events = engine::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    events->QueueComposition(text, static_cast<int>(text.size()));
    Play(2);
    events->QueueComposition("", 0);
    events->QueueText(text);
    Play(2);
  }

  // Plays the talk that has begun to its end (or, without approval, to its revealed card).
  void PlayTalk(const PlayerChoices& choices) {
    std::set<std::string> told;
    auto tell = [&](const std::string& moment) {
      if (choices.moment && told.insert(moment).second) choices.moment(moment);
    };
    for (int step = 0; step < 4000; ++step) {
      PlayUntil([] { return LineWaiting() || AnswersReady() || CardsReady() || WritingReady() || ShowResultReady() ||
                            Revealed() || TalkOver() || DialogManager::IsShowing(); },
                3000);
      if (LineWaiting()) {
        TapLine();
      } else if (AnswersReady()) {
        tell("question");
        std::vector<std::string> buttons;
        for (const auto& button : Choices()->ButtonList)
          if (button && button->activeSelf()) buttons.push_back(button->name());
        const std::string pick = choices.answer ? choices.answer(buttons) : buttons.front();
        Tap(std::string(ROOM) + "/UICanvas/UI2/ChoiceGroup/" + pick);
      } else if (CardsReady()) {
        tell("cards");
        std::vector<std::string> categories;
        for (engine::GameObject* card : Cards()) categories.push_back(card->name());
        const size_t pick = choices.card ? choices.card(categories) : 0;
        Tap(Cards()[pick]->Path());
      } else if (WritingReady()) {
        Write(choices.text ? choices.text() : "今日はよく眠れなかった。");
        tell("writing");
        Tap(std::string(ROOM) + "/" + std::string(SceneTalk::INPUT_BUTTON));
      } else if (ShowResultReady()) {
        tell("analysis");
        Tap(std::string(ROOM) + "/ResultCanvas/Analyzing/ShowResultButton");
      } else if (Revealed()) {
        tell("result");
        if (!choices.approve) return;
        Tap(std::string(ROOM) + "/ResultCanvas/ButtonGroup/ApproveButton");
        PlayUntil([] { return !Revealed(); }, 60);
      } else if (DialogOpen(SceneTalk::SKIP_COUNSELING_DIALOG)) {
        Play(DIALOG_OPENING_FRAMES);
        tell("skip");
        Tap(ButtonOf(SceneTalk::SKIP_COUNSELING_DIALOG, choices.skip ? "SkipButton" : "CounselingButton"));
        PlayUntil([] { return !DialogManager::IsShowing(); }, 120);
      } else if (DialogManager::IsShowing() || TalkOver()) {
        return;
      }
      Play(1);
    }
    FAIL() << "the talk did not end";
  }

};

}  // namespace talk_test

#include "talk/ResultAnalyzing.h"

#include <algorithm>

#include "core/TovenikSettings.h"
#include "core/TovenikTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/intl/TextCase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "scene/AppUtilMotion.h"
#include "talk/AnalyzingText.h"

ENGINE_REGISTER_COMPONENT(ResultAnalyzing);

namespace {

// The text's preferred width, for a caption sized to its text.
float PreferredWidth(engine::GameObject* object) {
  auto* text = engine::ComponentOf<engine::Text>(object);
  return text != nullptr ? text->preferredWidth() : 0;
}

void SetWidth(engine::GameObject* object, float width) {
  if (object == nullptr) return;
  engine::Vec2 size = object->transform().sizeDelta();
  size.x = width;
  object->transform().SetSizeDelta(size);
}

}  // namespace

void ResultAnalyzing::OnEnable() {
  if (!AnalyzingText) AnalyzingText = engine::ComponentOf<::AnalyzingText>(Part(CAPTION));
  if (AnalyzingText) AnalyzingText->SetEnabled(true);
}

engine::GameObject* ResultAnalyzing::Part(std::string_view name) const { return gameObject()->FindOrLog(name, true); }

void ResultAnalyzing::SetAnimating(bool on) {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(on);
  if (auto* animator = engine::ComponentOf<engine::Animator>(Part(ES))) animator->SetEnabled(on);
}

void ResultAnalyzing::StartAnalyzing(std::vector<std::string> wordList) {
  engine::GameObject* caption = Part(CAPTION);
  if (caption != nullptr) {
    caption->SetActive(true);
    SetWidth(caption, CAPTION_WIDTH_FACTOR * PreferredWidth(caption));
    AppUtil::SetAlpha(caption, 1);
  }
  if (AnalyzingText) AnalyzingText->SetEnabled(true);
  AppUtil::SetFalse(Part(COMPLETE));
  AppUtil::SetFalse(Part(SHOW_RESULT_BUTTON));
  SetAnimating(true);
  if (auto* es = engine::ComponentOf<engine::Image>(Part(ES))) DefaultEs = es->sprite;
  StopRoutine(WordDisplaying);
  WordDisplaying = StartRoutine(DisplayWord(std::move(wordList)), "ResultAnalyzing.DisplayWord");
}

engine::Routine ResultAnalyzing::StopAnalyzing() {
  StopRoutine(WordDisplaying);
  SetAnimating(false);
  if (AnalyzingText) AnalyzingText->SetEnabled(false);
  co_await Tovenik::Time::WaitRealtime(STOP_PAUSE);
  co_await AppUtil::FadeOut(Part(CAPTION), CAPTION_FADE);
  engine::GameObject* complete = Part(COMPLETE);
  if (complete != nullptr) {
    // Shown first: its localized text is filled in when it is enabled, and measured after.
    complete->SetActive(true);
    SetWidth(complete, PreferredWidth(complete));
  }
  if (auto* es = engine::ComponentOf<engine::Image>(Part(ES)); es != nullptr && !DefaultEs.empty()) es->SetSprite(DefaultEs);
  co_await Tovenik::Time::WaitRealtime(COMPLETE_PAUSE);
  if (engine::GameObject* button = Part(SHOW_RESULT_BUTTON)) button->SetActive(true);
}

void ResultAnalyzing::UpdateAnimation(float /*timing*/) {
  if (AnalyzingText) AnalyzingText->UpdateArrangement();
}

void ResultAnalyzing::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.name == UPDATE_EVENT) UpdateAnimation(0);
}

engine::Routine ResultAnalyzing::DisplayWord(std::vector<std::string> wordList) {
  if (engine::GameObject* old = gameObject()->Find(WORD_GROUP, true)) engine::GameObject::Destroy(old);
  co_await Tovenik::Time::WaitRealtime(FIRST_WORD_DELAY);
  engine::GameObject* word = Part(WORD_TEMPLATE);
  if (word == nullptr) co_return;
  engine::GameObject* group = engine::GameObject::Create(std::string(WORD_GROUP), gameObject());
  group->transform().AddRect();
  const std::string locale = TovenikSettings::言語Code();
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::string> order = wordList;
    std::shuffle(order.begin(), order.end(), rnd);
    for (const std::string& text : order) {
      ShowWord(group, word, engine::TextCase::ToTitle(text, locale));
      co_await Tovenik::Time::WaitRealtime(std::uniform_real_distribution<double>(WORD_GAP_MIN, WORD_GAP_MAX)(rnd));
    }
  }
}

void ResultAnalyzing::ShowWord(engine::GameObject* group, engine::GameObject* word, const std::string& text) {
  engine::GameObject* copy = engine::GameObject::Instantiate(*word, group);
  if (auto* localized = copy->GetComponent<TextLocalization>()) {
    localized->SetText(text);
  } else if (auto* plain = copy->GetComponent<engine::Text>()) {
    plain->SetText(text);
  }
  copy->SetActive(true);
  const float scale = std::uniform_real_distribution<float>(WORD_SCALE_MIN, WORD_SCALE_MAX)(rnd);
  const bool mirrored = std::uniform_int_distribution<int>(0, 9)(rnd) >= MIRRORED_FROM;
  copy->transform().SetLocalScale({mirrored ? -scale : scale, scale, 1});
  const engine::Rect area = std::uniform_int_distribution<int>(0, 1)(rnd) == 0 ? AREA_ABOVE : AREA_BELOW;
  copy->transform().SetAnchoredPosition({area.x + std::uniform_real_distribution<float>(0, area.width)(rnd),
                                         area.y + std::uniform_real_distribution<float>(0, area.height)(rnd)});
  const double shown = std::uniform_real_distribution<double>(WORD_SHOWN_MIN, WORD_SHOWN_MAX)(rnd);
  // The word's own routine: it goes on while the next words come, and with the screen.
  engine::Ref<engine::GameObject> ref(copy);
  StartRoutine(
      [ref, shown]() -> engine::Routine {
        co_await AppUtil::FadeIn(ref.Get(), WORD_FADE);
        co_await Tovenik::Time::WaitRealtime(shown);
        co_await AppUtil::FadeOut(ref.Get(), WORD_FADE);
      },
      "ResultAnalyzing.Word");
}

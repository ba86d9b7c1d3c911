#include "talk/ResultCanvas.h"

#include <algorithm>
#include <random>

#include "core/TovenikTime.h"
#include "core/Utility.h"
#include "data/CounselingResult.h"
#include "data/Data.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/intl/CompositeFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/AppLang.h"
#include "localization/TextLocalization.h"
#include "scene/AppUtilMotion.h"
#include "services/AppUtilShare.h"
#include "talk/Counseling.h"
#include "talk/ResultAnalyzing.h"
#include "talk/TalkLabels.h"

ENGINE_REGISTER_COMPONENT(ResultCanvas);

namespace {

using App::Data;

// The key of a part of the card for the result. A script that lacks it is logged here; the
// text then shows nothing.
std::string CardKey(const std::string& type, std::string_view part, const std::string& result) {
  std::optional<std::string> key = Data::GetScenarioKey(type, part, result);
  if (key) return *key;
  engine::Log::Error("ResultCanvas: ", type, " has no ", part, " for ", result.empty() ? "its card" : result);
  return "[Es]" + type + "_" + std::string(part) + (result.empty() ? "" : "-" + result);
}

std::string TextOf(const std::string& key) { return TextLocalization::Get(key, false); }

// The analysis's end, which the card waits for. (The screen is taken by value into the
// routine's frame: a capturing lambda would be gone before the routine runs.)
engine::Routine StopAnalyzing(engine::Ref<ResultAnalyzing> analyzer) {
  if (analyzer) co_await analyzer->StopAnalyzing();
}

}  // namespace

engine::GameObject* ResultCanvas::Part(std::string_view path) const { return gameObject()->FindOrLog(path, true); }

void ResultCanvas::Show(std::string_view path, bool shown) const {
  if (engine::GameObject* object = Part(path)) object->SetActive(shown);
}

void ResultCanvas::FilterBlocks(bool blocks) const {
  if (auto* group = engine::ComponentOf<engine::CanvasGroup>(Part(FILTER))) group->blocksRaycasts = blocks;
}

void ResultCanvas::FilterTakesTaps(bool takes) const {
  if (auto* image = engine::ComponentOf<engine::Image>(Part(FILTER))) image->raycastTarget = takes;
}

bool ResultCanvas::IsShown() const { return gameObject()->activeSelf(); }

void ResultCanvas::SetActive(bool active) {
  auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
  if (!active) {
    if (!IsShown()) return;
    // A closing card takes no more taps while it fades.
    revealed_ = false;
    if (group != nullptr) group->interactable = group->blocksRaycasts = false;
    StopRoutine(running_);
    running_ = StartRoutine(Close(), "ResultCanvas.Close");
    return;
  }
  gameObject()->SetActive(true);
  if (group != nullptr) group->interactable = group->blocksRaycasts = true;
  const bool english = App::Lang::IsEnglish();
  if (auto* frame = engine::ComponentOf<engine::Image>(Part(RESULT))) {
    if (!ResultFrame.empty()) {
      static std::mt19937 draw{std::random_device{}()};
      frame->SetSprite(ResultFrame[std::uniform_int_distribution<size_t>(0, ResultFrame.size() - 1)(draw)]);
    }
    frame->SetNativeSize();
    if (english) frame->transform().SetSizeDelta(frame->transform().sizeDelta() * ENGLISH_GROWTH);
  }
  if (engine::GameObject* analyzing = Part(ANALYZING))
    analyzing->transform().SetSizeDelta(english ? engine::Vec2{ANALYZING_WIDTH_ENGLISH, ANALYZING_HEIGHT_ENGLISH}
                                                : engine::Vec2{ANALYZING_WIDTH, ANALYZING_HEIGHT});
  if (engine::GameObject* es = Part(ANALYZING_ES)) {
    const float s = english ? ENGLISH_GROWTH : 1;
    es->transform().SetLocalScale({-s, s, s});
  }
  StopRoutine(running_);
  running_ = StartRoutine(AppUtil::FadeIn(gameObject(), CARD_FADE), "ResultCanvas.FadeIn");
}

engine::Routine ResultCanvas::Close() {
  co_await AppUtil::FadeOut(gameObject(), CARD_FADE);
  gameObject()->SetActive(false);
}

void ResultCanvas::RequestResult(std::string scenarioType, std::string type,
                                 std::optional<std::vector<std::string>> displayWordList) {
  SetActive(true);
  ScenarioType = std::move(scenarioType);
  revealed_ = false;
  Show(BUTTON_GROUP, false);
  Show(BUTTON_GROUP_LIBRARY, false);
  Show(BALLOONS, false);
  FilterBlocks(false);
  AppUtil::SetAlpha(Part(FILTER), 1);
  Show(MIRROR_FRAGMENTS, false);
  AppUtil::SetAlpha(Part(TEXT_GROUP), 0);
  Show(CLOSE_BUTTON, !displayWordList);
  StopRoutine(analysis_);
  if (displayWordList) {
    Show(ANALYZING, true);
    auto* analyzer = engine::ComponentOf<ResultAnalyzing>(Part(ANALYZING));
    if (analyzer != nullptr) {
      analyzer->StartAnalyzing(std::move(*displayWordList));
      analysis_ = AppUtil::DelayAction(this, ANALYSIS_SECONDS, StopAnalyzing(analyzer), true);
    }
  } else {
    Show(ANALYZING, false);
    analysis_ = StartRoutine(ShowResultInLibrary(type), "ResultCanvas.Library");
  }
  FillTexts(type);
}

void ResultCanvas::FillTexts(const std::string& type) {
  engine::GameObject* group = Part(TEXT_GROUP);
  if (group == nullptr) return;
  auto text = [group](std::string_view name) { return engine::ComponentOf<TextLocalization>(group->Find(name, true)); };
  TalkLabels::ShowKey(text(EXPLANATION), CardKey(ScenarioType, Counseling::EXPLANATION, type));
  TalkLabels::ShowKey(text(TAGLINE), CardKey(ScenarioType, Counseling::TAGLINE, type));
  const std::string title = TextOf(CardKey(ScenarioType, Counseling::RESULT_TITLE, ""));
  if (TextLocalization* shown = text(TITLE)) {
    if (ScenarioType == GAME_CLEAR) {
      shown->SetText(title);
    } else {
      shown->PriorText.clear();
      shown->SetParameters({title});
    }
  }
  std::string name = TextOf(CardKey(ScenarioType, Counseling::TYPE_NAME, type));
  std::erase(name, '/');
  if (TextLocalization* shown = text(TYPE_NAME)) {
    shown->PriorText.clear();
    shown->SetParameters({name});
  }
}

engine::Routine ResultCanvas::ShowResult() {
  Show(ANALYZING, false);
  co_await AppUtil::FadeOut(Part(FILTER), FILTER_FADE);
  Show(MIRROR_FRAGMENTS, true);
  co_await Tovenik::Time::WaitRealtime(FRAGMENTS_PAUSE);
  co_await AppUtil::FadeIn(Part(TEXT_GROUP), TEXT_FADE);
  co_await Tovenik::Time::WaitRealtime(BUTTONS_PAUSE);
  Show(BUTTON_GROUP, true);
  revealed_ = true;
  engine::Log::AutoTestEvent("ResultShown");
}

engine::Routine ResultCanvas::ShowResultInLibrary(std::string type) {
  CounselingResult::Read(ScenarioType);
  Show(BUTTON_GROUP_LIBRARY, true);
  const std::string library(BUTTON_GROUP_LIBRARY);
  Show(library + "/" + std::string(CHANGE_BUTTON), false);
  Show(library + "/" + std::string(SHARE_BUTTON), false);
  for (int j = 1; j <= BALLOON_COUNT; ++j) Show(std::string(BALLOON) + std::to_string(j), false);
  Show(BALLOONS, true);
  FilterTakesTaps(true);
  auto* change = engine::ComponentOf<engine::Button>(Part(library + "/" + std::string(CHANGE_BUTTON)));
  if (change != nullptr) change->interactable = true;
  for (int j = 1; j <= BALLOON_COUNT; ++j) {
    const std::string key = "[Fukidasi]CR" + ScenarioType + "_" + type + "-" + std::to_string(j);
    if (!TextLocalization::Contains(key)) {
      FilterTakesTaps(false);
      if (change != nullptr) change->interactable = false;
      break;
    }
    co_await Tovenik::Time::WaitRealtime(BALLOON_PAUSE);
    engine::GameObject* balloon = Part(std::string(BALLOON) + std::to_string(j));
    if (balloon == nullptr) continue;
    TalkLabels::ShowKey(balloon->GetComponentInChildren<TextLocalization>(true), key);
    balloon->SetActive(true);
  }
  co_await Tovenik::Time::WaitRealtime(FRAGMENTS_PAUSE);
  co_await AppUtil::FadeOut(Part(FILTER), FILTER_FADE);
  Show(MIRROR_FRAGMENTS, true);
  const std::string sound[] = {"Click", "", "ShowResultButton"};
  App::Utility::PlaySound(sound);
  co_await Tovenik::Time::WaitRealtime(FRAGMENTS_PAUSE);
  co_await AppUtil::FadeIn(Part(TEXT_GROUP), TEXT_FADE);
  Show(library + "/" + std::string(CHANGE_BUTTON), true);
  Show(library + "/" + std::string(SHARE_BUTTON), true);
  FilterBlocks(true);
  revealed_ = true;
  engine::Log::AutoTestEvent("ResultShown");
}

bool ResultCanvas::OnClick(engine::GameObject* clickObject) {
  const std::string& name = clickObject->name();
  if (name == CLOSE_BUTTON) {
    SetActive(false);
  } else if (name == ResultAnalyzing::SHOW_RESULT_BUTTON) {
    clickObject->SetActive(false);
    StopRoutine(analysis_);
    analysis_ = StartRoutine(ShowResult(), "ResultCanvas.ShowResult");
  } else if (name == SHARE_BUTTON) {
    Share(clickObject);
  } else if (name == "Filter" || name == CHANGE_BUTTON) {
    ToggleFilter();
  } else {
    return false;
  }
  return true;
}

void ResultCanvas::ToggleFilter() {
  engine::GameObject* filter = Part(FILTER);
  auto* group = engine::ComponentOf<engine::CanvasGroup>(filter);
  if (group == nullptr) return;
  group->alpha = group->alpha > 0.5f ? 0.0f : 1.0f;
}

void ResultCanvas::Share(engine::GameObject* button) {
  auto* pressed = button->GetComponent<engine::Button>();
  if (pressed != nullptr) {
    if (!pressed->interactable) return;
    pressed->interactable = false;
    engine::Ref<engine::Button> ref(pressed);
    AppUtil::DelayAction(this, SHARE_REST_SECONDS, [ref] { if (ref) ref->interactable = true; }, true);
  }
  engine::GameObject* group = Part(TEXT_GROUP);
  auto shown = [group](std::string_view name) {
    auto* text = group != nullptr ? engine::ComponentOf<engine::Text>(group->Find(name, true)) : nullptr;
    return text != nullptr ? text->text : std::string();
  };
  const std::string message = shown(TAGLINE) +
                              engine::CompositeFormat::Format(TextLocalization::Get("[UI]ShareMessageQuote"), shown(TYPE_NAME)) +
                              "\n" + TextLocalization::Get("[UI]ShareMessage");
  StartRoutine(AppUtil::Share(false, message, "", Part(SHARE_AREA)), "ResultCanvas.Share");
}

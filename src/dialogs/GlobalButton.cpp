#include "dialogs/GlobalButton.h"

#include <algorithm>
#include <optional>

#include "core/EgoPoint.h"
#include "core/PlayerStatus.h"
#include "core/TimeManager.h"
#include "core/Utility.h"
#include "data/CounselingResult.h"
#include "data/Data.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(GlobalButton);

namespace {

constexpr std::string_view MU_CHAPTER4 = "4章MU";
constexpr std::string_view CHAPTER4 = "4章";

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

engine::Color Tint(engine::Color base, engine::Color tint) {
  return {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
}

void Show(engine::GameObject* button, std::string_view child, bool shown) {
  if (engine::GameObject* part = button->Find(child, true)) part->SetActive(shown);
}

// The balance reaches a price that exists.
bool CanPay(const std::optional<EgoPoint>& price) { return price && PlayerStatus::EgoPoint() >= *price; }

bool TutorialRuns() { return PlayerStatus::TutorialLv() <= PlayerStatus::TUTORIAL_MAX; }

}  // namespace

const PrizeItem* GlobalButton::GetPrizeItem(int num) const {
  if (num < 1 || static_cast<std::size_t>(num) > PrizeList.size()) return nullptr;
  return &PrizeList[static_cast<std::size_t>(num - 1)];
}

void GlobalButton::Awake() {
  for (engine::GameObject* child : gameObject()->ChildSnapshot()) {
    if (!child->name().starts_with(BUTTON_PREFIX)) continue;
    NavButton button;
    button.object = child;
    button.tile = child->GetComponent<engine::Graphic>();
    if (engine::GameObject* text = child->Find("Text", true)) button.label = text->GetComponent<engine::Text>();
    if (button.tile) button.tileColor = button.tile->color;
    if (button.label) button.labelColor = button.label->color;
    buttons_.push_back(button);
  }
}

void GlobalButton::OnEnable() {
  PrizeList = PrizeItem::List();

  const std::string scene = gameObject()->scene() != nullptr ? gameObject()->scene()->name() : std::string();
  for (NavButton& button : buttons_) {
    if (!button.object) continue;
    const std::string& name = button.object->name();
    State state = State::Off;
    if (!scene.empty() && Holds(name, scene)) {
      state = State::Current;
    } else if ((name == LIBRARY || name == GOALS) && TutorialRuns()) {
      state = State::Locked;
    }
    ColourButton(button, state);
  }
}

void GlobalButton::ColourButton(NavButton& button, State state) const {
  engine::GameObject* object = button.object.Get();
  const bool locked = state == State::Locked;
  const engine::Color tint = state == State::Current ? COLOR_ON : locked ? COLOR_LOCK : COLOR_OFF;
  Show(object, "Icon", !locked);
  Show(object, "Text", !locked);
  Show(object, "Light", state == State::Current);
  Show(object, "Lock", locked);
  if (button.tile) button.tile->color = Tint(button.tileColor, tint);
  if (button.label) button.label->color = Tint(button.labelColor, tint);
  if (auto* control = object->GetComponent<engine::Button>()) control->interactable = state == State::Off;
}

void GlobalButton::FixedUpdate() {
  const std::string scenario = PlayerStatus::ScenarioNo();
  bool esRoom = true;
  if (Holds(scenario, MU_CHAPTER4)) {
    esRoom = PlayerStatus::EnableDailyBonus() ||
             (!TimeManager::IsInTime(TimeManager::TYPE::END_BOOK) &&
              EgoPoint::IsBigger(PlayerStatus::EgoPoint(), App::Data::NEXT_ORCHARD_BOOK_PRICE(), true));
  } else if (!Holds(scenario, CHAPTER4)) {
    esRoom = CanPay(App::Data::NEXT_SCENARIO_PRICE()) && App::Utility::EsExists();
  }
  SetNotice(ES_ROOM, esRoom);
  if (TutorialRuns()) return;

  SetNotice(READING_ROOM, CanPay(App::Data::NEXT_BOOK_PRICE()));
  SetNotice(GOALS, std::ranges::any_of(PrizeList, [](const PrizeItem& item) { return item.IsEnableButton(); }));
  SetNotice(LIBRARY, CounselingResult::IsNew(App::Data::GAME_CLEAR));
}

void GlobalButton::SetNotice(std::string_view button, bool shown) const {
  const NavButton* found = Find(button);
  if (found == nullptr || !found->object) return;
  engine::GameObject* notice = found->object->Find("Notice", true);
  if (notice != nullptr && notice->activeSelf() != shown) notice->SetActive(shown);
}

const GlobalButton::NavButton* GlobalButton::Find(std::string_view button) const {
  for (const NavButton& candidate : buttons_)
    if (candidate.object && candidate.object->name() == button) return &candidate;
  return nullptr;
}

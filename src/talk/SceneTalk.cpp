// Es's room: the scene's start, the talk list, the clicks and Es's remarks when she is tapped.
// Playing a talk is in SceneTalkDialogue.cpp (Es, lines and questions) and SceneTalkClosing.cpp
// (the flow of a talk and its end).
#include "talk/SceneTalk.h"

#include <SDL.h>

#include <algorithm>

#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/SettingsStore.h"
#include "core/TimeManager.h"
#include "core/Utility.h"
#include "data/Data.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "scene/AdViewer.h"
#include "scene/AppUtilLists.h"
#include "scene/AppUtilMotion.h"
#include "scene/DialogManager.h"
#include "scene/OnClickHandler.h"
#include "scene/SceneTransition.h"
#include "talk/ChoiceGroup.h"
#include "talk/Counseling.h"
#include "talk/Glasses.h"
#include "talk/TalkItem.h"
#include "talk/TalkScript.h"

ENGINE_REGISTER_COMPONENT(SceneTalk);

namespace {

using App::Data;

constexpr std::string_view GLASSES_KEY = "EyeGlasses";

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

bool SceneTalk::IsWearingGlasses() { return SettingsStore::ReadInt(GLASSES_KEY) == 1; }

void SceneTalk::SetIsWearingGlasses(bool value) {
  SettingsStore::WriteInt(GLASSES_KEY, value ? 1 : 0);
  Glasses::RefreshAll();
}

engine::GameObject* SceneTalk::Path(std::string_view path) const { return gameObject()->FindOrLog(path, true); }

std::string SceneTalk::ViewPath(std::string_view view) {
  std::string path(ES_VIEW);
  return path.append(view);
}

void SceneTalk::SetShown(std::string_view path, bool shown) const {
  if (engine::GameObject* object = gameObject()->Find(path, true)) object->SetActive(shown);
}

// ---- Scene start ---------------------------------------------------------------------------

void SceneTalk::Awake() {
  SceneBase::Awake();
  filter_ = Path(SCENARIO_FILTER);
  container_ = Path(ITEM_CONTAINER);
  list_ = Path(TALK_ITEM_GROUP);
  butterfly_ = Path(BUTTERFLY_BONUS);
  if (engine::GameObject* front = Path(ViewPath(ES_FRONT)))
    EsComment = front->GetComponentInChildren<TextLocalization>(true);
  if (auto* input = engine::ComponentOf<engine::InputField>(Path(THINKING_AREA)))
    input->onValueChanged.AddListener([self = engine::Ref<SceneTalk>(this)](const std::string& value) {
      if (self) self->OnInputChanged(value);
    });
}

void SceneTalk::OnEnable() {
  keys_ = engine::EventSystem::Current();
  if (keys_ == nullptr) return;
  keyListener_ = keys_->unusedKey.AddListener([self = engine::Ref<SceneTalk>(this)](const engine::KeyEvent& key) {
    if (self) self->OnKey(key);
  });
}

void SceneTalk::OnDisable() {
  if (keys_ != nullptr && keys_ == engine::EventSystem::Current()) keys_->unusedKey.RemoveListener(keyListener_);
  keys_ = nullptr;
}

void SceneTalk::Start() {
  SceneBase::Start();
  const std::string scenarioNo = PlayerStatus::ScenarioNo();
  if (scenarioNo == "3章MU-5") PlayerStatus::SetRoute("MU");
  if (App::Utility::EsExists()) {
    StartRoutine(SetEsStatus(std::string(WAITING)), "SceneTalk.SetEsStatus");
    SetButtonList();
  } else {
    StartRoutine(SetEsStatus(std::string(ABSENT)), "SceneTalk.SetEsStatus");
    if (Contains(Data::GetScenarioSpecific(), Data::RESTART)) SetButtonList();
  }
  ShowFrame(false);
  if (auto* screen = engine::ComponentOf<engine::Image>(Path(MESSAGE_SCREEN))) screen->raycastTarget = false;
  for (std::string_view path : {FOOTER, SCROLL_SHADE1, SCROLL_SHADE2})
    if (auto* image = engine::ComponentOf<engine::Image>(Path(path))) image->color = FOOTER_COLOR;
  if (App::Utility::EsExists() && Contains(scenarioNo, TalkScript::SELF_TALK_CHAPTER))
    StartRoutine(SetEsCrazy(), "SceneTalk.SetEsCrazy");
}

void SceneTalk::FixedUpdate() {
  SceneBase::FixedUpdate();
  engine::GameObject* butterfly = butterfly_.Get();
  engine::GameObject* list = list_.Get();
  if (butterfly == nullptr || butterfly->activeSelf() || list == nullptr || !list->activeSelf()) return;
  if (!TimeManager::IsOverTime(TimeManager::TYPE::NEXT_BONUS_ES) || PlayerStatus::EgoPerSecond().IsZero()) return;
  butterfly->SetActive(true);
  if (auto* animator = butterfly->GetComponent<engine::Animator>()) {
    animator->SetEnabled(false);
    engine::Ref<engine::Animator> wings(animator);
    AppUtil::DelayAction(
        this, BUTTERFLY_REST,
        [wings] {
          if (wings) wings->SetEnabled(true);
        },
        true);
  }
}

void SceneTalk::LateUpdate() {
  engine::GameObject* filter = filter_.Get();
  engine::GameObject* container = container_.Get();
  if (filter == nullptr || container == nullptr || !filter->activeSelf()) return;
  filter->transform().SetAnchoredPosition({0, filterY_ + container->transform().anchoredPosition().y});
}

// ---- The list ------------------------------------------------------------------------------

void SceneTalk::SetButtonList() {
  std::string scenarioNo = PlayerStatus::ScenarioNo();
  const std::string route = PlayerStatus::Route();
  if (scenarioNo == "3章MU-6" && Data::GetRoute(scenarioNo) != route) {
    scenarioNo = "3章" + route + "-6";
    PlayerStatus::SetScenarioNo(scenarioNo);
  }
  std::string prefix = Data::GetChapterPrefix(scenarioNo);
  if (Contains(prefix, "3章")) prefix = "3章" + PlayerStatus::Route3();
  std::string end;
  for (const std::string& key : Data::SCENARIO_DATA_KEY) {
    if (Contains(key, prefix))
      end = key;
    else if (!end.empty())
      break;
  }
  SetButtonList(prefix + "-1", end);
}

void SceneTalk::SetButtonList(const std::string& start, const std::string& end) {
  engine::GameObject* container = container_.Get();
  engine::GameObject* itemTemplate = container != nullptr ? container->Find(ITEM_TEMPLATE, true) : nullptr;
  if (itemTemplate == nullptr) return;
  itemTemplate->SetActive(true);
  int row = 1;
  float offset = 0;
  bool rememberMode = false;
  std::string previousPrefix;
  int count = 0;
  auto place = [&](const std::string& key, int number) {
    engine::GameObject* copy = engine::GameObject::Instantiate(*itemTemplate, container);
    copy->GetComponent<TalkItem>()->SetItem(key, number, rememberMode);
    copy->transform().SetAnchoredPosition({0, -(offset + ROW_STEP * static_cast<float>(row) - FIRST_ROW)});
    ++row;
  };
  auto pass = [&](std::string_view from, std::string_view to) {
    const int first = Data::GetScenarioIndex(from);
    const int last = Data::GetScenarioIndex(to);
    if (first < 0) return;
    for (int index = first; index <= last; ++index) {
      const std::string& key = Data::SCENARIO_DATA_KEY[static_cast<size_t>(index)];
      std::optional<Data::ItemCells> data = Data::GetScenarioItemData(key);
      if (!data) return;
      if ((*data)[0].empty()) continue;
      count = Contains(key, previousPrefix) ? count + 1 : 1;
      previousPrefix = Data::GetChapterPrefix(key);
      place(key, count);
    }
  };
  pass(start, end);
  if (Contains(PlayerStatus::ScenarioNo(), "4章MU")) {
    if (engine::GameObject* memories = container->Find(REMEMBER_SCROLL, true)) {
      memories->SetActive(true);
      memories->transform().SetAnchoredPosition(
          {0, -(ROW_STEP * static_cast<float>(row - 1) + REMEMBER_OFFSET * 0.5f)});
    }
    offset = REMEMBER_OFFSET;
    rememberMode = true;
    pass("1章-1", "3章MU-6");
    place(std::string(TalkItem::END_ROLL), 0);
  }
  itemTemplate->SetActive(false);
  container->transform().SetSizeDelta(
      {container->transform().sizeDelta().x, offset + ROW_STEP * static_cast<float>(row) - LIST_END + LIST_MARGIN});
  if (rememberMode) {
    SetShown(SCENARIO_FILTER, false);
  } else {
    SetFilter(false);
  }
}

std::vector<TalkItem*> SceneTalk::Items() const {
  engine::GameObject* container = container_.Get();
  return container != nullptr ? container->GetComponentsInChildren<TalkItem>() : std::vector<TalkItem*>{};
}

void SceneTalk::ResetButtonList() {
  for (TalkItem* item : Items()) engine::GameObject::Destroy(item->gameObject());
  SetButtonList();
}

void SceneTalk::SetFilter(bool move) {
  engine::GameObject* filter = filter_.Get();
  if (filter == nullptr) return;
  filter->SetActive(true);
  filter->SetAsLastSibling();
  const std::vector<TalkItem*> items = Items();
  const auto active = std::count_if(items.begin(), items.end(), [](const TalkItem* item) { return item->IsActive(); });
  const float target = active > 0 ? -ROW_STEP * static_cast<float>(active) - FILTER_OFFSET : 0;
  if (!move) {
    filterY_ = target;
    LateUpdate();
    return;
  }
  engine::Ref<SceneTalk> self(this);
  StartRoutine(AppUtil::MoveEasingFloat(
                   filterY_, target,
                   [self](float y) {
                     if (self) self->filterY_ = y;
                   },
                   false, FILTER_MOVE, engine::EasingFunction::Ease::EaseInOutQuint),
               "SceneTalk.SetFilter");
}

// ---- Clicks --------------------------------------------------------------------------------

bool SceneTalk::OnClick(engine::GameObject* clickObject) {
  if (SceneBase::OnClick(clickObject)) return true;
  const std::string& name = clickObject->name();
  engine::Log::Debug("SceneTalk:OnClick ", name);
  StopRemark();
  if (auto* item = clickObject->GetComponentInParent<TalkItem>()) ClickedTalkItem = item;
  if (auto* group = clickObject->GetComponentInParent<ChoiceGroup>()) {
    OnChoice(*group, clickObject);
    return true;
  }
  TalkItem* item = ClickedTalkItem.Get();
  if (name == TalkItem::SCENARIO_BUTTON) {
    if (item == nullptr) return true;
    if (item->Price && PlayerStatus::EgoPoint() < *item->Price) {
      engine::Log::Warning("SceneTalk: ", item->ScenarioNo, " costs more EGO than the player has");
      return true;
    }
    TakeFromItem();
    if (Contains(Data::GetScenarioSpecific(ScenarioNo), "章END"))
      DialogManager::ShowDialog(CHAPTER_END_DIALOG);
    else
      StartTalk();
  } else if (name == "StartChapterEndButton") {
    StartTalk();
  } else if (name == TalkItem::RETRY_BUTTON) {
    TakeFromItem();
    DialogManager::ShowDialog(RETRY_DIALOG);
  } else if (name == "RetryButtonFromDialog" || name == "RetryButtonFromResult") {
    const bool fromResult = name == "RetryButtonFromResult";
    engine::Ref<SceneTalk> self(this);
    AdViewer::ShowReward([self, fromResult] {
      if (!self) return;
      if (fromResult) self->SetShown(RESULT_CANVAS, false);
      self->RetryWithReward();
    });
  } else if (name == TalkItem::RETRY_NO_AD_BUTTON) {
    TakeFromItem();
    if (ScenarioNo == TalkItem::END_ROLL)
      SceneTransition::Transit([] {
        engine::Engine::Current().scenes().LoadScene(std::string(ENDING_SCENE), engine::LoadSceneMode::Additive);
      });
    else
      StartTalk();
  } else if (name == TalkItem::SMALL_TALK_BUTTON || name == TalkItem::DAILY_BUTTON || name == "本を借りるButton" ||
             name == "自我とエス(ID)Button" || name == "自我とエス(SE)Button" || name == "自我とエス(MU)Button") {
    const std::string standing = name.substr(0, name.size() - std::string_view("Button").size());
    ScenarioType = PickVariant(standing);
    ScenarioNo = standing;
    if (name == TalkItem::DAILY_BUTTON && item != nullptr) item->SetButtonActive(false);
    StartTalk();
  } else if (name == TalkItem::RETURN_BOOK_BUTTON) {
    ScenarioNo = TalkScript::RETURN_BOOK;
    ScenarioType = TalkScript::RETURN_BOOK_COMMON;
    StartTalk();
  } else if (name == TalkItem::GLASSES_BUTTON) {
    ScenarioNo = TalkScript::GLASSES;
    ScenarioType = (IsWearingGlasses() ? "眼鏡はずす" : "眼鏡つける") +
                   std::to_string(std::uniform_int_distribution<int>(1, 3)(rnd));
    StartTalk();
  } else if (name == "StartSylvanButton") {
    ScenarioNo = "シルヴァン連動";
    ScenarioType = "シルヴァン連動1";
    StartTalk();
  } else if (name == TalkItem::MOOR_BUTTON) {
    ScenarioNo = TalkScript::MOOR;
    ScenarioType = "診断2-MOOR";
    StartTalk();
  } else if (name == TalkItem::SYLVAN_BUTTON) {
    DialogManager::ShowDialog(SYLVAN_START_DIALOG);
  } else if (name == TalkItem::SYLVAN_BUTTON_LOCKED) {
    DialogManager::ShowDialog(SYLVAN_LOCK_DIALOG);
  } else if (name == TalkItem::MOOR_BUTTON_LOCKED) {
    DialogManager::ShowDialog(MOOR_LOCK_DIALOG);
  } else if (name == TalkItem::RESTART_BUTTON) {
    DialogManager::ShowDialog(std::string(RESTART_DIALOG) + PlayerStatus::Route());
  } else if (name == TalkItem::RESTART_BUTTON_MU) {
    TakeFromItem();
    StartTalk();
  } else if (name == "TalkArea") {
    TapEs();
  } else if (name == "MessageScreen") {
    if (auto* screen = engine::ComponentOf<engine::Image>(Path(MESSAGE_SCREEN))) screen->raycastTarget = false;
  } else if (name == "InputButton") {
    if (auto* input = engine::ComponentOf<engine::InputField>(Path(THINKING_AREA))) CounselingData = input->text;
    // Only the length is kept of what the player wrote, counted in characters.
    PlayerResult::SetCatharsisLength(static_cast<std::int32_t>(Counseling::Characters(CounselingData)));
    WaitingChoice = false;
  } else if (name == "SkipButton") {
    WaitingChoice = false;
  } else if (name == "CounselingButton") {
    WaitingChoice = true;
  } else if (name == "ApproveButton") {
    // A second tap while the card fades away must not close (and pay for) the talk twice.
    if (!talk_.Running()) talk_ = StartRoutine(Closing(), "SceneTalk.Closing");
  } else {
    return OnWordCard(clickObject);
  }
  return true;
}

void SceneTalk::TakeFromItem() {
  if (TalkItem* item = ClickedTalkItem.Get()) {
    ScenarioNo = item->ScenarioNo;
    ScenarioType = Data::GetScenarioType(ScenarioNo);
  }
}

void SceneTalk::StartTalk() {
  if (talk_.Running()) {
    engine::Log::Warning("SceneTalk: ", ScenarioNo, " asked for while a talk is playing");
    return;
  }
  engine::Log::AutoTestEvent("TalkStarted " + ScenarioNo + " " + ScenarioType);
  talk_ = StartRoutine(StartCounseling(), "SceneTalk.StartCounseling");
}

void SceneTalk::RetryWithReward() {
  PlayerResult::SetAdMovieCount(PlayerResult::AdMovieCount() + 1);
  StartTalk();
}

std::string SceneTalk::PickVariant(std::string_view name) {
  int count = 1;
  if (auto found = Data::DIC.find(std::string(name) + "COUNT"); found != Data::DIC.end() && !found->second.empty())
    count = std::max(1, std::atoi(found->second.front().c_str()));
  const std::vector<int> order = AppUtil::RandomArray(1, count);
  int variant = order.front();
  const std::string lastKey = "Last" + std::string(name) + "Index";
  if (name == TalkScript::BORROW_BOOK && PlayerStatus::ReadingBookList().empty())
    variant = 1;
  else if (variant == SettingsStore::ReadInt(lastKey) && order.size() > 1)
    variant = order[1];
  SettingsStore::WriteInt(lastKey, variant);
  return std::string(name) + std::to_string(variant);
}

void SceneTalk::TapEs() {
  ScenarioNo.clear();
  ScenarioType.clear();
  ++TalkCount;
  const std::string scenarioNo = PlayerStatus::ScenarioNo();
  if (!Contains(scenarioNo, TalkScript::SELF_TALK_CHAPTER)) PlayerResult::SetEsTapCount(PlayerResult::EsTapCount() + 1);
  const std::string state = TalkScript::RemarkState(scenarioNo, TalkCount);
  const std::string key = TalkScript::RemarkKey(scenarioNo, state, rnd);
  StopRemark();
  PreComment = StartRoutine(SetComment(state, key), "SceneTalk.SetComment");
}

void SceneTalk::StopRemark() {
  if (!PreComment.Running()) return;
  StopRoutine(PreComment);
  PreComment = {};
  ShowFrame(false);
}

void SceneTalk::OnChoice(ChoiceGroup& group, engine::GameObject* button) {
  group.SelectItem(button);
  ShowFrame(false);
  WaitingChoice = false;
  CounselingData += TalkScript::AnswerCode(button->name()) + ",";
}

void SceneTalk::OnKey(const engine::KeyEvent& key) {
  if (DialogManager::IsShowing()) return;
  if (keys_ != nullptr)
    if (engine::GameObject* selected = keys_->selected(); selected != nullptr && selected->activeInHierarchy()) return;
  auto press = [](engine::GameObject* object) {
    auto* handler = engine::ComponentOf<OnClickHandler>(object);
    if (handler != nullptr && object->activeInHierarchy() && handler->IsEnable()) handler->Click();
  };
  switch (key.key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      if (engine::GameObject* screen = gameObject()->Find(MESSAGE_SCREEN, true))
        if (auto* image = screen->GetComponent<engine::Image>(); image != nullptr && image->raycastTarget)
          press(screen);
      return;
    default:
      break;
  }
  int answer = 0;
  if (key.key >= SDLK_1 && key.key <= SDLK_3) answer = static_cast<int>(key.key - SDLK_1) + 1;
  if (key.key >= SDLK_KP_1 && key.key <= SDLK_KP_3) answer = static_cast<int>(key.key - SDLK_KP_1) + 1;
  if (answer == 0 || !WaitingChoice) return;
  auto* group = engine::ComponentOf<ChoiceGroup>(gameObject()->Find(CHOICE_GROUP, true));
  if (group == nullptr || static_cast<size_t>(answer) > group->ButtonList.size()) return;
  if (engine::GameObject* button = group->ButtonList[static_cast<size_t>(answer - 1)].Get()) press(button);
}

#include "dialogs/DialogEgo.h"

#include <algorithm>
#include <limits>

#include "core/AppConfig.h"
#include "core/BonusTime.h"
#include "core/EgoPoint.h"
#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/Settings.h"
#include "core/TimeManager.h"
#include "core/TovenikSettings.h"
#include "core/TovenikTime.h"
#include "core/Utility.h"
#include "data/CounselingResult.h"
#include "data/ScenarioData.h"
#include "dialogs/CommentUI.h"
#include "dialogs/NewsView.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "localization/AppLang.h"
#include "localization/TextLocalization.h"
#include "scene/AdViewer.h"
#include "scene/AppUtilLists.h"
#include "scene/AppUtilMotion.h"
#include "scene/DialogManager.h"
#include "scene/SceneTransition.h"
#include "services/TovenikOS.h"

ENGINE_REGISTER_COMPONENT(DialogEgo);

namespace {

constexpr std::string_view RESTART_DIALOG_ID = "RestartDialogID";
constexpr std::string_view RESTART_DIALOG_SE = "RestartDialogSE";
constexpr std::string_view CHAPTER_END_DIALOG = "ChapterEndDialog";
constexpr std::string_view RETRY_DIALOG = "RetryDialog";
constexpr std::string_view SKIP_COUNSELING_DIALOG = "SkipCounselingDialog";
constexpr std::string_view SHARE_DIALOG = "ShareDialog";
constexpr std::string_view COPY_TOAST = "CopyToast";
constexpr std::string_view RANKUP_DIALOG = "RankupDialog";
constexpr std::string_view GET_PRIZE_DIALOG = "GetPrizeDialog";
constexpr std::string_view ENDING_SCREEN_ID = "EndingScreenID";
constexpr std::string_view ENDING_SCREEN_SE = "EndingScreenSE";
constexpr std::string_view ES_BANNER_TEXT = "エスの部屋/EgoBanner/EgoText";
constexpr std::string_view EGO_BANNER_TEXT = "EgoBanner/EgoText";
constexpr std::string_view ID_CHAPTER4 = "4章ID";

// The ending's timetable, in real seconds from its opening.
constexpr double ENDING_FADE_SECONDS = 3;
constexpr double ENDING_MIRROR1_AT = 5;
constexpr double ENDING_MIRROR2_AT = 8;
constexpr double ENDING_TEXT_AT = 11;
constexpr double ENDING_LEAVE_AT = 16;
constexpr double ENDING_MIRROR_FADE_SECONDS = 0.5;
constexpr double ENDING_CURTAIN_SECONDS = 3;

bool IsAny(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::ranges::find(names, name) != names.end();
}

std::string ActiveSceneName() { return engine::Engine::Current().scenes().ActiveScene().name(); }

// The address of a sibling app's page: the last record of that name in the configuration.
std::string SiblingPage(std::string_view appName) {
  std::string page;
  for (const AppConfig::CoApp& app : AppConfig::Data().settings.coAppList)
    if (app.name == appName) page = app.pageUrl;
  return page;
}

// Shows the text of a key on a text that may hold a placeholder, which would stand before it.
void ShowKey(TextLocalization* text, std::string key) {
  if (text == nullptr) return;
  text->PriorText.clear();
  text->SetKey(std::move(key));
}

void OpenAddress(const std::string& address, std::string_view what) {
  if (address.empty()) {
    engine::Log::Info("DialogEgo: no address is configured for ", what);
    return;
  }
  if (engine::DeviceResult opened = Tovenik::OS::OpenURL(address); !opened)
    engine::Log::Error("DialogEgo: cannot open ", what, ": ", opened.error);
}

}  // namespace

DialogEgo* DialogEgo::OpenDialog(std::string_view dialogName) {
  DialogManager* manager = DialogManager::Instance();
  if (manager == nullptr || manager->CanvasDialog() == nullptr || manager->IsClosing(dialogName)) return nullptr;
  auto* dialog = engine::ComponentOf<DialogEgo>(manager->CanvasDialog()->Find(dialogName, true));
  return dialog != nullptr && dialog->IsShowingDialog() ? dialog : nullptr;
}

std::string DialogEgo::NewsAddress() {
  const std::string& site = AppConfig::Data().buildInfo.NEWS_SITE_URL;
  if (site.empty()) return {};
  return site + "news" + (App::Lang::IsJapanese() ? "jp" : "en") + "/";
}

engine::GameObject* DialogEgo::Part(std::string_view path) const { return gameObject()->Find(path, true); }

void DialogEgo::Show(std::string_view path, bool shown) const {
  if (engine::GameObject* part = Part(path)) part->SetActive(shown);
}

void DialogEgo::Awake() {
  Dialog::Awake();
  if (Is(MENU_DIALOG)) {
    BindSwitch("MainPage/SwitchBGM", &DialogEgo::OnBGMSettingChanged);
    BindSwitch("MainPage/SwitchSE", &DialogEgo::OnSESettingChanged);
  }
}

void DialogEgo::BindSwitch(std::string_view path, void (DialogEgo::*changed)(bool)) {
  auto* toggle = engine::ComponentOf<engine::Toggle>(Part(path));
  if (toggle == nullptr) {
    engine::Log::Error("DialogEgo: '", gameObject()->Path(), "' has no switch at \"", path, "\"");
    return;
  }
  engine::Ref<DialogEgo> self(this);
  toggle->onValueChanged.AddListener([self, changed](bool on) {
    if (self) (self.Get()->*changed)(on);
  });
}

bool DialogEgo::OnClick(engine::GameObject* clickObject) {
  engine::Log::Debug("DialogEgo:OnClick ", clickObject->name());
  if (Dialog::OnClick(clickObject)) return true;
  return OnClickInternal(clickObject);
}

void DialogEgo::OnShown(const DialogArgs& newArgs) {
  const bool opening = !IsShowingDialog();
  Dialog::OnShown(newArgs);
  for (engine::GameObject* beta : engine::GameObject::FindGameObjectsWithTag(BETA_TAG)) beta->SetActive(false);
  ShowContents(opening);
}

void DialogEgo::ShowContents(bool opening) {
  const std::string& dialog = name();
  if (Is(MENU_DIALOG)) {
    if (auto* bgm = engine::ComponentOf<engine::Toggle>(Part("MainPage/SwitchBGM")))
      bgm->SetIsOnWithoutNotify(TovenikSettings::BGM());
    if (auto* se = engine::ComponentOf<engine::Toggle>(Part("MainPage/SwitchSE")))
      se->SetIsOnWithoutNotify(TovenikSettings::SE());
  } else if (IsAny(dialog, {RESTART_DIALOG_ID, RESTART_DIALOG_SE, CHAPTER_END_DIALOG})) {
    Show("Icon1", true);
    Show("Icon2", false);
    if (Is(RESTART_DIALOG_ID)) {
      StopRoutine(arrange_);
      arrange_ = StartRoutine(
          [this]() -> engine::Routine {
            for (;;) {
              ArrangeText();
              co_await Tovenik::Time::WaitRealtime(ARRANGE_SECONDS);
            }
          },
          "ArrangeText");
    }
  } else if (Is(TUTORIAL_DIALOG)) {
    const bool overMenu = OpenDialog(MENU_DIALOG) != nullptr;
    Show("MainPage/CloseButton", !overMenu);
    Show("MainPage/BackButton", overMenu);
  } else if (Is(RETRY_DIALOG)) {
    ShowKey(TextAt("AttentionText"), "[UI]RetryDialog/AttentionTextNoAd");
  } else if (Is(SKIP_COUNSELING_DIALOG)) {
    const std::string counseling = ArgText(0);
    std::optional<std::string> key =
        App::ScenarioData::GetScenarioKey(counseling, "型", CounselingResult::Get(counseling), 0);
    if (TextLocalization* text = TextAt("ResultText"))
      text->SetParameters({key ? TextLocalization::Get(*key, false) : std::string()});
  } else if (IsAny(dialog, {COMEBACK_DIALOG, GET_EGO_DIALOG})) {
    if (!args.empty())
      if (TextLocalization* text = TextAt("EgoBanner/Text")) text->SetText(ArgText(0));
  } else if (Is(BONUS_MOVIE_DIALOG)) {
    ShowBonusOffer();
  } else if (Is(SHARE_DIALOG)) {
    ShowShareDialog();
  } else if (Is(SYLVAN_START_DIALOG)) {
    const bool english = App::Lang::IsEnglish();
    Show("FlavorText1_ja", !english);
    Show("FlavorText2_ja", !english);
    Show("FlavorText_en", english);
  } else if (Is(GET_DAILY_BONUS_DIALOG) && opening) {
    // Paid as it appears, once: a refresh shows the amount again without paying it again.
    // The closing of a talk passes the amount in its exact stored form; others as display text.
    const std::string argument = ArgText(0);
    const std::optional<EgoPoint> base =
        argument.starts_with('{') ? EgoPoint::FromJson(argument) : EgoPoint::CreateInstance(argument);
    if (!base) engine::Log::Error("DialogEgo: the daily bonus \"", argument, "\" is no amount of EGO; nothing is paid");
    const int factor = App::Utility::GetIntParameter(DAILY_BONUS_PARAMETER);
    if (TextLocalization* text = TextAt(EGO_BANNER_TEXT))
      text->SetText((base.value_or(EgoPoint()) * static_cast<float>(factor)).ToString());
    RewardForBonus("DailyBonus", false);
  } else if (Is(NEWS_DIALOG) && opening) {
    if (auto* view = engine::ComponentOf<NewsView>(Part("NewsView"))) {
      view->Open(NewsAddress());
    } else {
      engine::Log::Error("DialogEgo: '", gameObject()->Path(), "' has no news view at \"NewsView\"");
    }
  }
}

void DialogEgo::ShowBonusOffer() {
  const std::string scene = ActiveSceneName();
  for (std::string_view child : {READING_ROOM, ES_ROOM}) Show(child, child == scene);
  if (scene == ES_ROOM)
    if (TextLocalization* text = TextAt(ES_BANNER_TEXT))
      text->SetText((PlayerStatus::EgoPerSecond() * ES_BONUS_SECONDS).ToString());

  const std::string question = TextLocalization::NormalizePunctuation(TextLocalization::Get("[UI]BonusMovieDialog/Text1-2NoAd"));
  const std::size_t lineBreak = question.find('\n');
  const bool oneLine = lineBreak == std::string::npos;
  Show("Text1-1", oneLine);
  Show("Text2-1", !oneLine);
  Show("Text2-2", !oneLine);
  if (oneLine) {
    if (TextLocalization* text = TextAt("Text1-1")) text->SetText(question);
  } else {
    if (TextLocalization* first = TextAt("Text2-1")) first->SetText(question.substr(0, lineBreak));
    const std::size_t secondEnd = question.find('\n', lineBreak + 1);
    if (TextLocalization* second = TextAt("Text2-2"))
      second->SetText(question.substr(lineBreak + 1, secondEnd == std::string::npos ? std::string::npos
                                                                                     : secondEnd - lineBreak - 1));
  }
  if (scene != READING_ROOM && scene != ES_ROOM) {
    engine::Log::Warning("DialogEgo: the bonus offer has nothing to offer in the scene \"", scene, "\"");
    return;
  }
  ShowKey(TextAt(scene + "/Text4"), "[UI]BonusMovieDialog/" + scene + "/Text4NoAd");
  ShowKey(TextAt(scene + "/EgoBanner/BonusText"), "[UI]EgoBanner/BonusTextNoAd");
}

void DialogEgo::ShowShareDialog() {
  const bool withEs =
      App::Utility::EsExists() && PlayerStatus::ScenarioNo().find(ID_CHAPTER4) == std::string::npos;
  Show("Es", withEs);
  if (auto* background = engine::ComponentOf<engine::Image>(Part("Background")))
    background->fillAmount = withEs ? 1.f : FILL_WITHOUT_ES;
  if (withEs)
    ShowKey(TextAt("Es/Fukidasi/Text"), "[EsTalk]SNSシェア-" + std::to_string(AppUtil::RandomArray(1, SHARE_REMARKS).front()));
  if (engine::GameObject* button = Part("ShareButton")) {
    engine::Transform& rect = button->transform();
    rect.SetAnchoredPosition({rect.anchoredPosition().x, withEs ? SHARE_Y_ES : SHARE_Y_ALONE});
  }
}

void DialogEgo::Render() {
  const std::string& dialog = name();
  if (Is(MENU_DIALOG)) {
    Appear(FadeIn(FADE_TIME), "DialogEgoFadeIn");
    Appear(SlideDialog(true), "SlideDialog");
  } else if (IsAny(dialog, {CREDITS_DIALOG, TUTORIAL_DIALOG})) {
    Appear(FadeIn(FADE_TIME), "DialogEgoFadeIn");
    if (DialogEgo* menu = OpenDialog(MENU_DIALOG)) {
      engine::Transform& rect = gameObject()->transform();
      rect.SetAnchoredPosition({0, rect.anchoredPosition().y});
      Appear(ShowMenuPage(menu->gameObject()), "ShowMenuPage");
    } else {
      Appear(SlideDialog(true), "SlideDialog");
    }
  } else if (Is(COPY_TOAST)) {
    Appear(FadeIn(FADE_TIME), "DialogEgoFadeIn");
    AppUtil::DelayAction(this, TOAST_SECONDS, [this] { Close(); }, true);
  } else if (Is(GET_DAILY_BONUS_DIALOG)) {
    Appear(FadeIn(FADE_TIME), "DialogEgoFadeIn");
  } else if (IsAny(dialog, {RANKUP_DIALOG, GET_PRIZE_DIALOG})) {
    Appear(HoldCloseButton(Is(RANKUP_DIALOG) ? "RankupLabel" : "PrizeLabel"), "HoldCloseButton");
  } else if (IsAny(dialog, {ENDING_SCREEN_ID, ENDING_SCREEN_SE})) {
    Appear(EndingScreen(), "EndingScreen");
  } else {
    Dialog::Render();
  }
}

void DialogEgo::Appear(engine::Routine routine, std::string name) {
  std::erase_if(appearing_, [](const engine::RoutineHandle& handle) { return !handle.Running(); });
  appearing_.push_back(StartRoutine(std::move(routine), std::move(name)));
}

engine::Routine DialogEgo::FadeIn(double seconds) {
  engine::Ref<engine::CanvasGroup> group(&canvas());
  return AppUtil::MoveEasingFloat(
      group->alpha, 1,
      [group](float alpha) {
        if (group) group->alpha = alpha;
      },
      true, seconds, engine::EasingFunction::Ease::EaseOutQuad);
}

engine::Routine DialogEgo::HoldCloseButton(std::string_view label) {
  Show("AdFrame/AdRectangle", false);
  Show("AdFrame", false);
  Show("CloseButton", false);
  for (std::string_view moved : {label, std::string_view("CloseButton")}) {
    engine::GameObject* object = Part(moved);
    engine::GameObject* place = Part(std::string(moved) + "PosNoAd");
    if (object != nullptr && place != nullptr) object->transform().SetPosition(place->transform().position());
  }
  Appear(FadeIn(FADE_TIME), "DialogEgoFadeIn");
  co_await Tovenik::Time::WaitRealtime(CLOSE_DELAY_SECONDS);
  if (engine::GameObject* close = Part("CloseButton")) {
    close->SetActive(true);
    co_await AppUtil::FadeIn(close, FADE_TIME);
  }
}

engine::Routine DialogEgo::EndingScreen() {
  if (DialogManager* manager = DialogManager::Instance())
    if (engine::GameObject* filter = manager->FilterGroup())
      if (auto* image = filter->GetComponentInChildren<engine::Image>(true)) image->SetEnabled(false);
  engine::GameObject* mirror1 = Part("Mirror1");
  engine::GameObject* mirror2 = Part("Mirror2");
  Appear(FadeIn(ENDING_FADE_SECONDS), "DialogEgoFadeIn");
  co_await Tovenik::Time::WaitRealtime(ENDING_MIRROR1_AT);
  if (mirror1 != nullptr) {
    mirror1->SetActive(true);
    StartRoutine(AppUtil::FadeIn(mirror1, ENDING_MIRROR_FADE_SECONDS), "Mirror1");
  }
  co_await Tovenik::Time::WaitRealtime(ENDING_MIRROR2_AT - ENDING_MIRROR1_AT);
  if (mirror1 != nullptr) StartRoutine(AppUtil::FadeOut(mirror1, ENDING_MIRROR_FADE_SECONDS), "Mirror1");
  if (mirror2 != nullptr) {
    mirror2->SetActive(true);
    StartRoutine(AppUtil::FadeIn(mirror2, ENDING_MIRROR_FADE_SECONDS), "Mirror2");
  }
  const std::string sound[] = {"Click", "", "ShowResultButton"};
  App::Utility::PlaySound(sound);
  co_await Tovenik::Time::WaitRealtime(ENDING_TEXT_AT - ENDING_MIRROR2_AT);
  Show("EndingText", true);
  co_await Tovenik::Time::WaitRealtime(ENDING_LEAVE_AT - ENDING_TEXT_AT);
  SceneTransition::LoadScene(std::string(TITLE_SCENE), engine::Color::Black(), ENDING_CURTAIN_SECONDS);
}

void DialogEgo::OnDisable() { StopRoutine(arrange_); }

engine::Routine DialogEgo::OnClosed() {
  // An entrance still under way would pull the opacity and the place back against the exit.
  for (const engine::RoutineHandle& entrance : appearing_) StopRoutine(entrance);
  appearing_.clear();
  if (Is(MENU_DIALOG)) {
    co_await SlideDialog(false);
  } else if (Is(CREDITS_DIALOG) || Is(TUTORIAL_DIALOG)) {
    if (DialogEgo* menu = OpenDialog(MENU_DIALOG)) {
      co_await CloseMenuPage(menu->gameObject());
    } else {
      co_await SlideDialog(false);
    }
  } else if (Is(NEWS_DIALOG)) {
    if (auto* view = engine::ComponentOf<NewsView>(Part("NewsView"))) view->Close();
  }
  co_await Dialog::OnClosed();
}

// Not a routine itself but the maker of one, like FadeIn: a lambda made inside a co_await
// expression would be destroyed twice by g++ 12 when the routine is stopped there.
engine::Routine DialogEgo::SlideDialog(bool show) {
  engine::GameObject* background = Part("Background");
  if (background == nullptr) background = Part("MainPage/Background");
  if (background == nullptr) {
    engine::Log::Error("DialogEgo: '", gameObject()->Path(), "' has no \"Background\" to slide by");
    return {};
  }
  const float width = background->transform().size().x;
  AppUtil::SetAlpha(background->parent(), 1);
  engine::Ref<engine::GameObject> self(gameObject());
  const float y = gameObject()->transform().anchoredPosition().y;
  return AppUtil::MoveEasingFloat(
      show ? width : 0, show ? 0 : width,
      [self, y](float x) {
        if (self) self->transform().SetAnchoredPosition({x, y});
      },
      true, show ? SLIDE_IN_SECONDS : SLIDE_OUT_SECONDS, engine::EasingFunction::Ease::EaseOutQuint);
}

engine::Routine DialogEgo::ShowMenuPage(engine::GameObject* menu) {
  engine::Ref<engine::GameObject> page(menu);
  menu->SetAsLastSibling();
  co_await engine::NextFrame{};
  if (!page) co_return;
  if (engine::GameObject* main = page->Find("MainPage", true)) main->SetActive(false);
  engine::GameObject* page3 = page->Find("InnerPage3", true);
  engine::GameObject* page2 = page->Find("InnerPage2", true);
  AppUtil::SetAlpha(page3, WAIT_PAGE_ALPHA);
  co_await Tovenik::Time::WaitRealtime(WAIT_PAGE_TIME);
  if (!page) co_return;
  AppUtil::SetAlpha(page3, 0);
  AppUtil::SetAlpha(page2, 1);
  co_await Tovenik::Time::WaitRealtime(WAIT_PAGE_TIME);
  if (page) AppUtil::SetAlpha(page2, 0);
}

engine::Routine DialogEgo::CloseMenuPage(engine::GameObject* menu) {
  engine::Ref<engine::GameObject> page(menu);
  menu->SetAsLastSibling();
  engine::GameObject* page3 = menu->Find("InnerPage3", true);
  engine::GameObject* page2 = menu->Find("InnerPage2", true);
  AppUtil::SetAlpha(page2, 0);
  co_await engine::NextFrame{};
  if (!page) co_return;
  AppUtil::SetAlpha(page2, WAIT_PAGE_ALPHA);
  co_await Tovenik::Time::WaitRealtime(WAIT_PAGE_TIME);
  if (!page) co_return;
  AppUtil::SetAlpha(page2, 0);
  AppUtil::SetAlpha(page3, WAIT_PAGE_ALPHA);
  co_await Tovenik::Time::WaitRealtime(WAIT_PAGE_TIME);
  if (!page) co_return;
  AppUtil::SetAlpha(page3, 0);
  if (engine::GameObject* main = page->Find("MainPage", true)) main->SetActive(true);
}

bool DialogEgo::OnClickInternal(engine::GameObject* clickObject) {
  const std::string& button = clickObject->name();
  if (button == "TutorialButton") {
    DialogManager::ShowDialog(TUTORIAL_DIALOG);
  } else if (button == "CreditsButton") {
    DialogManager::ShowDialog(CREDITS_DIALOG);
  } else if (button == "ReviewButton") {
    Tovenik::OS::OpenReviewPage();
  } else if (button == "RequestReviewButton") {
    // Closing the review dialog asks for the review already (DialogManager::CloseDialog).
    if (!Is(REVIEW_DIALOG)) StartRoutine(Tovenik::OS::RequestReviewUI(), "RequestReviewUI");
    Close();
  } else if (button == "ReferenceButton") {
    OpenAddress(AppConfig::Data().buildInfo.REFERENCE_URL, "the references (buildInfo.REFERENCE_URL)");
  } else if (button == "SylvanBanner") {
    OpenAddress(SiblingPage(App::Utility::SYLVAN_APP), "the page of Sylvan (settings.coAppList)");
  } else if (button == "MoorBanner") {
    OpenAddress(SiblingPage(App::Utility::MOOR_APP), "the page of MOOR (settings.coAppList)");
  } else if (button == "GameStartButton") {
    SceneTransition::LoadScene(std::string(READING_ROOM));
  } else if (button == "BookBonusButton") {
    engine::Ref<DialogEgo> self(this);
    AdViewer::ShowReward([self] {
      if (self) self->RewardForBonus("Time", false);
    });
    Close();
  } else if (button == "EsBonusButton") {
    engine::Ref<DialogEgo> self(this);
    AdViewer::ShowReward([self] {
      if (self) self->RewardForBonus("Temp", false);
    });
    Close();
  } else if (button == "NoPlayButton") {
    if (ActiveSceneName() == READING_ROOM)
      TimeManager::Reset(TimeManager::TYPE::NEXT_BONUS_BOOK, TimeSpan::FromMinutes(App::Settings::BUTTERFLY_WAIT_BOOK));
    Close();
  } else if (button == "GetEgoButton") {
    PayShownAmount(EGO_BANNER_TEXT, "GetEgoButton");
    Close();
    PlayerStatus::SetEnableDailyBonus(false);
  } else if (IsAny(button, {"GetButton", "ReadButton", "RejectButton"})) {
    Close();
  } else if (button == "RestartButton" || button == "StartChapterEndButton") {
    const bool restart = button == "RestartButton";
    StartRoutine(AfterRestart(restart), "RestartButton");
    return restart;
  } else if (IsAny(button, {"SkipButton", "CounselingButton", "RetryButtonFromDialog", "StartSylvanButton"})) {
    Close();
    return false;
  } else {
    return false;
  }
  return true;
}

engine::Routine DialogEgo::AfterRestart(bool restart) {
  Show("Icon1", false);
  Show("Icon2", true);
  canvas().blocksRaycasts = false;
  co_await Tovenik::Time::WaitRealtime(RESTART_DELAY_SECONDS);
  if (restart) {
    App::ScenarioData::Restart();
  } else {
    Close();
  }
}

void DialogEgo::PayShownAmount(std::string_view path, std::string_view what) {
  TextLocalization* text = TextAt(path);
  const std::optional<EgoPoint> amount = text != nullptr ? EgoPoint::CreateInstance(text->PriorText) : std::nullopt;
  if (!amount) {
    engine::Log::Error("DialogEgo: '", gameObject()->Path(), "' shows no amount for ", what, " at \"", path, "\"");
    return;
  }
  PlayerStatus::SetEgoPoint(PlayerStatus::EgoPoint() + *amount);
  engine::Log::Debug("RewardForBonus ", amount->ToString());
}

void DialogEgo::RewardForBonus(std::string_view type, bool dialog) {
  PlayerResult::SetAdMovieCount(PlayerResult::AdMovieCount() + 1);
  if (type == "Time") {
    BonusTime::SetBonus();
    TimeManager::Reset(TimeManager::TYPE::NEXT_BONUS_BOOK, TimeSpan::FromMinutes(App::Settings::BUTTERFLY_WAIT_BOOK));
  } else if (type == "Temp") {
    TextLocalization* text = TextAt(ES_BANNER_TEXT);
    const std::string shown = text != nullptr ? text->PriorText : std::string();
    TimeManager::Reset(TimeManager::TYPE::NEXT_BONUS_ES, TimeSpan::FromMinutes(App::Settings::BUTTERFLY_WAIT_ES));
    if (dialog) DialogManager::ShowDialog(GET_EGO_DIALOG, {shown});
    PayShownAmount(ES_BANNER_TEXT, "the bonus of Es's room");
  } else if (type == "DailyBonus") {
    PayShownAmount(EGO_BANNER_TEXT, "the daily bonus");
    PlayerStatus::SetEnableDailyBonus(false);
  } else {
    engine::Log::Error("DialogEgo: no bonus of the kind \"", type, "\"");
  }
}

void DialogEgo::OnBGMSettingChanged(bool on) { TovenikSettings::SetBGM(on); }

void DialogEgo::OnSESettingChanged(bool on) { TovenikSettings::SetSE(on); }

void DialogEgo::ArrangeText() {
  engine::GameObject* flavor = Part("FlavorText");
  if (flavor != nullptr) flavor->transform().SetLocalEulerAngles({});
  if (auto* letters = gameObject()->GetComponentInChildren<CommentUI>(true)) {
    letters->ArrangeText();
    FitLetters(*letters->gameObject());
  }
  if (flavor != nullptr) flavor->transform().SetLocalEulerAngles({0, 0, FLAVOR_TILT});
}

// The lettering runs on along one line from a point left of its frame's middle, as a speech
// frame wants it; a line of a dialog is centred in its frame, and made narrower where it would
// pass the frame's width.
void DialogEgo::FitLetters(engine::GameObject& frame) {
  engine::GameObject* group = frame.Find(CommentUI::MESSAGE_GROUP);
  if (group == nullptr || group->childCount() == 0 || !frame.transform().HasRect()) return;
  float left = std::numeric_limits<float>::max();
  float right = std::numeric_limits<float>::lowest();
  for (const auto& letter : group->children()) {
    const float x = letter->transform().anchoredPosition().x - CommentUI::LETTER_BOX / 2;
    const auto* text = letter->GetComponent<engine::Text>();
    left = std::min(left, x);
    right = std::max(right, x + (text != nullptr ? text->preferredWidth() : 0));
  }
  const float width = frame.transform().size().x;
  const float scale = std::min(1.f, width / std::max(right - left, 1.f));
  engine::Transform& rect = group->transform();
  rect.SetLocalScale({scale, scale, 1});
  rect.SetAnchoredPosition({-(left + right) / 2 * scale, rect.anchoredPosition().y});
}

void DialogEgo::OnApplicationPause(bool paused) {
  if (paused || !Is(SYLVAN_LOCK_DIALOG) || !IsShowingDialog() || !App::Utility::HasSylvan()) return;
  gameObject()->SetActive(false);
  DialogManager::ShowDialog(SYLVAN_START_DIALOG);
}

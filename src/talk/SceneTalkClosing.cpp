// The flow of a talk in Es's room, from Es turning to it to its end: the closing lines, the
// bonuses, the payment, the next scenario or an ending, and the list's level-up.
#include <algorithm>
#include <cstdio>

#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/TimeManager.h"
#include "core/TovenikTime.h"
#include "core/Utility.h"
#include "data/CounselingResult.h"
#include "data/Data.h"
#include "data/HyperActive.h"
#include "engine/GameObject.h"
#include "engine/intl/CompositeFormat.h"
#include "engine/ui/InputField.h"
#include "localization/TextLocalization.h"
#include "scene/AppUtilMotion.h"
#include "scene/DialogManager.h"
#include "scene/SceneTransition.h"
#include "talk/SceneTalk.h"
#include "talk/TalkItem.h"
#include "talk/TalkScript.h"

namespace {

using App::Data;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

constexpr std::string_view SMALL_TALK = "雑談";
constexpr std::string_view SMALL_TALK_REVIEW = "雑談100回";
constexpr int SMALL_TALKS_FOR_REVIEW = 100;

// The ending title of the MU route, by how the player played.
std::string_view GameClearTitle() {
  // The first match wins, so the order ranks the titles: 600 taps on Es and 20000 taps in all
  // still give "エス崇拝者". The "SE" test looks at the start of the string of endings, to which
  // Closing appends each new route, so it asks whether the first recorded ending was SE.
  if (PlayerResult::EsTapCount() >= 500) return "エス崇拝者";
  if (PlayerResult::TapCount() >= 10000) return "自問の達人";
  if (PlayerResult::Ending().starts_with("SE")) return "管理者";
  return "解放者";
}

}  // namespace

// ScenarioNo and ScenarioType must be set before this starts. Each co_await ends before the next
// step begins, so the lines, questions and closing never overlap.
engine::Routine SceneTalk::StartCounseling() {
  App::HyperActive::Init();
  // Closing reads the daily talk's answer out of this string, so answers left from an earlier talk
  // must be gone.
  CounselingData.clear();
  if (auto* input = engine::ComponentOf<engine::InputField>(gameObject()->Find(THINKING_AREA, true)))
    input->SetText("");
  // The list and the footer stay hidden through the whole talk; the callback at the end of Closing
  // shows them again.
  SetShown(TALK_ITEM_GROUP, false);
  SetShown(FOOTER, false);
  SetShown(BUTTERFLY_BONUS, false);

  co_await SetEsStatus(ScenarioType);
  co_await EsTalk(std::string(TalkScript::INTRODUCTION), true);
  if (Contains(ScenarioType, "診断")) {
    // The counselings themselves (questionnaire, picture book, word cards, free text) are played
    // by the counseling part of the room; without it a counseling closes after its introduction.
    co_await Closing();
    co_return;
  }
  co_await StartDialogue();
  // A restart leaves before Closing, so nothing is paid and the story is not stepped on after the
  // reset.
  if (ScenarioNo == Data::RESTART) {
    Data::Restart();
    co_return;
  }
  if (Contains(ScenarioType, SMALL_TALK)) {
    // Counted before the comparison, so a count of 99 becomes 100 and this very talk reaches the
    // threshold.
    PlayerResult::SetEsTalkCount(PlayerResult::EsTalkCount() + 1);
    if (PlayerResult::EsTalkCount() >= SMALL_TALKS_FOR_REVIEW) App::Utility::PromptReview(SMALL_TALK_REVIEW);
  }
  co_await Closing();
}

engine::Routine SceneTalk::Closing() {
  // Closing lines are optional: a script without a first one goes straight on to the bonuses and
  // payment.
  if (Data::GetScenarioKey(ScenarioType, TalkScript::CLOSING, {}, 1))
    co_await EsTalk(std::string(TalkScript::CLOSING), true);

  TalkItem* item = ClickedTalkItem.Get();
  if (ScenarioNo == TalkScript::DAILY) {
    // Answers are stored with a trailing comma, so "2," becomes "2" and the parameter looked up is
    // DAILY followed by 2. If that gives 4 hours at game speed 1, the bonus is 14400 times
    // EgoPerSecond.
    std::string answer = CounselingData;
    std::erase(answer, ',');
    const int hours = App::Utility::GetIntParameter(std::string(TalkScript::DAILY) + answer);
    const EgoPoint bonus =
        PlayerStatus::EgoPerSecond() * (static_cast<float>(hours) * 3600 * Tovenik::Time::gameSpeed());
    ShowFrame(false);
    co_await engine::WaitSeconds{LINE_GAP};
    DialogManager::ShowDialog(DAILY_BONUS_DIALOG, {bonus.ToJson()});
    co_await engine::WaitSeconds{LINE_GAP};
  }
  if (ScenarioNo == TalkScript::BORROW_BOOK) {
    const int hours = App::Utility::GetIntParameter(READING_HOURS);
    TimeManager::Reset(TimeManager::TYPE::END_BOOK, TimeSpan::FromSeconds(hours * 3600.0 + READING_EXTRA_SECONDS));
    // Paid here because borrowing does not set levelUp below, and ScenarioLevelUp is where other
    // talks pay.
    if (item != nullptr && item->Price) PlayerStatus::SetEgoPoint(PlayerStatus::EgoPoint() - *item->Price);
    if (item != nullptr) item->SetItem();
  }

  // Only the talk the story currently stands at counts as a purchase; replaying an earlier one
  // neither costs anything nor moves the story.
  const bool purchase = ScenarioNo == PlayerStatus::ScenarioNo();
  const bool levelUp = purchase || ScenarioNo == TalkScript::RETURN_BOOK;
  // An ending pays and steps the story here and returns, so neither ScenarioLevelUp nor the return
  // of the list runs.
  if (purchase && Contains(Data::GetScenarioSpecific(ScenarioNo), "エンディング")) {
    const std::string route = PlayerStatus::Route();
    // Appended before GameClearTitle reads it: "SE" followed by a MU ending is "SEMU", while a
    // first MU ending is just "MU".
    PlayerResult::SetEnding(PlayerResult::Ending() + route);
    if (route == "MU") {
      SceneTransition::LoadScene(std::string(ENDING_SCENE), engine::Color::Black(), ENDING_TRANSITION);
      PlayerStatus::SetReadingBook(0);
      PlayerStatus::SetReadingBookList("");
      CounselingResult::Set(Data::GAME_CLEAR, GameClearTitle());
    } else {
      DialogManager::ShowDialog(std::string(ENDING_SCREEN) + route);
    }
    if (item != nullptr && item->Price) PlayerStatus::SetEgoPoint(PlayerStatus::EgoPoint() - *item->Price);
    Data::GoToNextScenario();
    co_return;
  }
  std::string state(WAITING);
  // The story has not moved yet, so this asks about the next scenario; ScenarioLevelUp moves it
  // later, inside the callback.
  if (levelUp && Contains(Data::GetNextScenarioSpecific(), Data::ES_ABSENT)) state = LEAVING;

  engine::Ref<SceneTalk> self(this);
  const std::string replayed = ScenarioNo;
  // Named before the co_await, since it copies its captures (see engine/Routine.h).
  std::function<void()> back = [self, levelUp, replayed] {
    if (!self) return;
    self->ShowFrame(false);
    self->SetShown(TALK_ITEM_GROUP, true);
    self->SetShown(FOOTER, true);
    self->SetShown(CHOICE_GROUP, false);
    self->SetShown(EHON_GROUP, false);
    self->SetShown(MOVE_EYE, false);
    if (levelUp)
      self->ScenarioLevelUp();
    else if (replayed == "3章MU-5")
      self->ResetButtonList();
  };
  co_await SetEsStatus(state, std::move(back));
}

void SceneTalk::ScenarioLevelUp() {
  TalkItem* item = ClickedTalkItem.Get();
  const bool byTap = item == nullptr || item->PrizeType == Data::REWARD_TAP;
  // Called once before and once after the story moves, so the level-up effect compares two texts
  // built the same way.
  auto value = [byTap] {
    if (byTap) return PlayerStatus::TapPower().ToString();
    return engine::CompositeFormat::Format(TextLocalization::Get("[UI]RankUpEffect/EgoText"),
                                           PlayerStatus::EgoPerSecond().ToString());
  };
  const std::string before = value();

  const bool returningBook = ScenarioNo == TalkScript::RETURN_BOOK;
  if (returningBook) {
    // Read before the setters below change the list and the current book.
    const bool full = Data::ReadingBookIsOver();
    char digit[12];
    // Each book is one hexadecimal character, so returning book 10 turns the list "12" into "12A".
    std::snprintf(digit, sizeof digit, "%X", std::max(0, PlayerStatus::ReadingBook()));
    PlayerStatus::SetReadingBookList(PlayerStatus::ReadingBookList() + digit);
    PlayerStatus::SetReadingBook(0);
    if (full) {
      if (item != nullptr) item->SetItem();
      return;
    }
  } else {
    if (item != nullptr && item->Price) PlayerStatus::SetEgoPoint(PlayerStatus::EgoPoint() - *item->Price);
    const std::string specific = Data::GetScenarioSpecific(ScenarioNo);
    // At a branch the next number is built from the route. After chapter 2 the trend becomes the
    // route, so "ID" leads to "3章ID-1"; a branch elsewhere resumes at "-6", such as "3章MU-6".
    if (!Contains(specific, Data::ROUTE_BRANCH)) {
      Data::GoToNextScenario();
    } else if (Contains(ScenarioNo, "2章")) {
      PlayerStatus::SetRoute(PlayerStatus::RouteTrend());
      const std::string route = PlayerStatus::Route();
      PlayerStatus::SetScenarioNo("3章" + route + "-1");
      PlayerStatus::SetRoute3(route);
    } else {
      PlayerStatus::SetScenarioNo("3章" + PlayerStatus::Route() + "-6");
    }
  }
  const std::string after = value();
  // Started but not awaited: the rows and the filter are handled without waiting for the effect to
  // end.
  if (item != nullptr) item->StartRoutine(item->OnLevelUp(before, after), "TalkItem.OnLevelUp");
  if (returningBook) {
    if (item != nullptr) item->SetItem();
    return;
  }
  for (TalkItem* row : Items()) row->SetItem();
  // Without a number this asks about the scenario the story has just moved to, so it must follow
  // the step above.
  const bool away = Contains(Data::GetScenarioSpecific(), Data::ES_ABSENT);
  engine::Ref<SceneTalk> self(this);
  AppUtil::DelayAction(
      this, away ? ABSENT_FILTER_DELAY : 0,
      [self] {
        if (self) self->SetFilter(true);
      },
      true);
}

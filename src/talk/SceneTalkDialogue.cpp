// Es's side of a talk: her views, states and faces, the speech frame, the lines a tap moves on,
// the questions and their answers.
#include <algorithm>

#include "core/PlayerStatus.h"
#include "core/TovenikTime.h"
#include "data/Data.h"
#include "data/UserChoice.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "localization/TextLocalization.h"
#include "scene/AppUtilMotion.h"
#include "scene/SceneTransition.h"
#include "talk/ChoiceGroup.h"
#include "talk/SceneTalk.h"
#include "talk/TalkLabels.h"
#include "talk/TalkScript.h"

namespace {

using App::Data;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The words of a text separated by "、".
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  constexpr std::string_view COMMA = "、";
  size_t from = 0;
  while (from <= text.size()) {
    size_t at = text.find(COMMA, from);
    if (at == std::string::npos) at = text.size();
    if (at > from) words.push_back(text.substr(from, at - from));
    from = at + COMMA.size();
  }
  return words;
}

}  // namespace

engine::GameObject* SceneTalk::Frame() const {
  TextLocalization* comment = EsComment.Get();
  return comment != nullptr ? comment->gameObject()->parent() : nullptr;
}

void SceneTalk::ShowFrame(bool shown) const {
  if (engine::GameObject* frame = Frame()) frame->SetActive(shown);
}

engine::Routine SceneTalk::WaitForTap() {
  auto* screen = engine::ComponentOf<engine::Image>(Path(MESSAGE_SCREEN));
  if (screen == nullptr) co_return;
  screen->raycastTarget = true;
  engine::Ref<engine::Image> waiting(screen);
  // A named awaiter, since its lambda copies a capture (see engine/Routine.h).
  engine::WaitWhile tapped{[waiting] { return waiting && waiting->raycastTarget; }};
  co_await tapped;
}

engine::Routine SceneTalk::SayAndWait(std::string key) {
  ShowFrame(false);
  co_await engine::WaitSeconds{LINE_GAP};
  TalkLabels::ShowKey(EsComment.Get(), std::move(key));
  ShowFrame(true);
  co_await WaitForTap();
}

// ---- Es ------------------------------------------------------------------------------------

engine::Routine SceneTalk::SetEsStatus(std::string state, std::function<void()> then) {
  engine::Log::Debug("SetEsStatus ", state);
  if (auto* background = engine::ComponentOf<engine::Image>(Path(ES_BACKGROUND))) background->SetSprite(EsStandardBG);
  SetShown(TALK_AREA, false);

  std::string_view view = ES_FRONT;
  std::string mode = state;
  constexpr std::string_view TALKS[] = {"対話", "診断1",      "雑談", "日替わり",
                                        "本を", "自我とエス", "眼鏡", "シルヴァン"};
  if (std::any_of(std::begin(TALKS), std::end(TALKS), [&](std::string_view talk) { return Contains(state, talk); })) {
    mode = TALKING;
  } else if (Contains(state, "診断2")) {
    view = ES_SIDE;
    mode = ES_SIDE;
  } else if (Contains(state, "診断3") || Contains(state, "診断4")) {
    view = ES_BELOW;
    mode = ES_BELOW;
  }

  engine::GameObject* target = Path(ViewPath(view));
  if (target == nullptr) co_return;
  if (!target->activeSelf()) {
    engine::Ref<SceneTalk> self(this);
    const std::string shown(view);
    SceneTransition::Transit([self, shown, then] {
      if (!self) return;
      for (std::string_view each : {ES_FRONT, ES_SIDE, ES_BELOW})
        self->SetShown(ViewPath(each), each == shown);
      if (then) then();
    });
    co_await Tovenik::Time::WaitRealtime(VIEW_CHANGE_WAIT);
  } else if (then) {
    then();
  }

  EsComment = target->GetComponentInChildren<TextLocalization>(true);
  ShowFrame(false);
  engine::GameObject* figure = Path(ES_MAIN);
  if (figure == nullptr) co_return;
  if (mode == ABSENT) {
    figure->SetActive(false);
  } else if (mode == LEAVING) {
    co_await AppUtil::FadeOut(figure, FIGURE_FADE);
  } else if (mode == WAITING) {
    figure->SetActive(true);
    AppUtil::SetAlpha(figure, 1);
    SetShown(TALK_AREA, true);
    SetEsFace(TalkScript::FACE_WAIT);
  } else if (mode == TALKING) {
    figure->SetActive(true);
    AppUtil::SetAlpha(figure, 1);
    std::string face(TalkScript::FACE_MAIN);
    if (Contains(PlayerStatus::ScenarioNo(), "4章MU")) {
      const std::optional<std::string> ownFace = Data::GetScenarioKey(ScenarioType, TalkScript::FACE_OF_TALK);
      if (Contains(Data::GetScenarioSpecific(ScenarioNo), Data::RESTART))
        face = TalkScript::FACE_SMILE;
      else if (ownFace)
        face = TextLocalization::Get(*ownFace);
      else if (ScenarioNo == "雑談" || ScenarioNo == TalkScript::BORROW_BOOK || ScenarioNo == TalkScript::RETURN_BOOK)
        face = TalkScript::FACE_SMILE;
      else if (ScenarioNo == "自我とエス(ID)")
        face = TalkScript::FACE_ID;
      else if (ScenarioNo == "自我とエス(SE)")
        face = TalkScript::FACE_SE;
      else if (ScenarioNo == "自我とエス(MU)")
        face = TalkScript::FACE_SMILE_WORD;
    }
    SetEsFace(face);
  }
}

void SceneTalk::SetEsFace(std::string_view name) {
  auto* animator = engine::ComponentOf<engine::Animator>(Path(ViewPath(ES_FRONT)));
  if (animator == nullptr) return;
  animator->ResetTrigger(TalkScript::FACE_WAIT);
  animator->SetTrigger(TalkScript::CleanFace(name));
}

engine::Routine SceneTalk::SetEsCrazy() {
  SetEsFace(TalkScript::FACE_MAD);
  if (auto* background = engine::ComponentOf<engine::Image>(Path(ES_BACKGROUND))) background->SetSprite(EsCrazyBG);
  SetEsFace(TalkScript::FACE_MAIN);
  // One voice is enough: a second fit of madness (a line's effect) starts no second one.
  if (!Contains(PlayerStatus::ScenarioNo(), TalkScript::SELF_TALK_CHAPTER) || talkingAlone_) co_return;
  talkingAlone_ = true;
  for (;;) {
    co_await engine::WaitSeconds{std::uniform_real_distribution<double>(SELF_TALK_MIN, SELF_TALK_MAX)(rnd)};
    // Es talks to herself only between talks, so that she never cuts into a line of her own.
    if (talk_.Running()) continue;
    if (engine::GameObject* area = gameObject()->Find(TALK_AREA, true)) OnClick(area);
  }
}

engine::Routine SceneTalk::SetComment(std::string state, std::string key) {
  if (engine::GameObject* frame = Frame(); frame != nullptr && frame->activeSelf()) {
    frame->SetActive(false);
    co_await engine::WaitSeconds{LINE_GAP};
  }
  const bool anger = state == TalkScript::REMARK_ANGER;
  if (anger) {
    co_await SetEsStatus(std::string(TALKING));
    SetShown(TALK_AREA, true);
  }
  TalkLabels::ShowKey(EsComment.Get(), std::move(key));
  ShowFrame(true);
  co_await engine::WaitSeconds{REMARK_SHOWN};
  ShowFrame(false);
  if (anger) co_await SetEsStatus(std::string(WAITING));
  PreComment = {};
}

// ---- Lines ---------------------------------------------------------------------------------

engine::Routine SceneTalk::EsTalk(std::string keyHeader, bool wait) {
  if (wait) {
    ShowFrame(false);
    co_await engine::WaitSeconds{SERIES_PAUSE};
  }
  for (int k = 1; k <= TalkScript::LINES_MAX; ++k) {
    std::optional<std::string> key = Data::GetScenarioKey(ScenarioType, keyHeader, {}, k);
    if (!key) break;
    const std::string text = TextLocalization::Get(*key);
    if (text.starts_with(TalkScript::GLASSES_DIRECTION)) {
      ShowFrame(false);
      co_await engine::WaitSeconds{LINE_GAP};
      engine::GameObject* figure = Path(ES_MAIN);
      if (figure != nullptr) StartRoutine(AppUtil::FadeOut(figure, FIGURE_FADE), "SceneTalk.Glasses");
      co_await engine::WaitSeconds{FIGURE_FADE};
      SetIsWearingGlasses(Contains(text, TalkScript::GLASSES_ON));
      if (figure != nullptr) co_await AppUtil::FadeIn(figure, FIGURE_FADE);
    } else if (text == TalkScript::MOOR_DIRECTION) {
      ShowFrame(false);
      co_await engine::WaitSeconds{LINE_GAP};
      const std::string book = std::string(EHON_GROUP) + "/" + ScenarioType + "/";
      SetShown(book + "Q0", false);
      SetShown(book + "Q1", true);
    } else {
      co_await SayAndWait(*key);
    }
  }
}

engine::Routine SceneTalk::StartDialogue() {
  std::string started = ScenarioType;
  for (int i = 1;; ++i) {
    const TalkScript::Line line = TalkScript::LookUp(ScenarioType, i);
    if (!line.HasLine()) {
      if (!line.question) co_return;
      co_await StartDialogueQuestion(i, 0);
    } else {
      const std::string key =
          TalkScript::LineKey(ScenarioType, i, line, PlayerStatus::LCTypeTrend(), PlayerStatus::RouteTrend());
      if (line.effect) {
        const std::string effect = TextLocalization::Get(*line.effect);
        if (effect == TalkScript::EFFECT_MAD) StartRoutine(SetEsCrazy(), "SceneTalk.SetEsCrazy");
        if (effect == TalkScript::EFFECT_SMILE) SetEsFace(TalkScript::FACE_SMILE);
      }
      if (line.face) SetEsFace(TextLocalization::Get(*line.face));
      co_await SayAndWait(key);
    }
    // A question may have switched the script; the new one is read from its first line.
    if (ScenarioType != started) {
      started = ScenarioType;
      i = 0;
    }
    if (i >= TalkScript::LINES_MAX) co_return;
  }
}

engine::Routine SceneTalk::StartDialogueQuestion(int no, int max) {
  ShowFrame(false);
  engine::GameObject* choices = Path(CHOICE_GROUP);
  auto* group = engine::ComponentOf<ChoiceGroup>(choices);
  if (group == nullptr) co_return;
  const std::string book = std::string(EHON_GROUP) + "/" + ScenarioType + "/";
  if (Contains(ScenarioType, "診断")) {
    SetProgressState(choices, no - 1, max);
    for (int j = 0; j <= max; ++j) SetShown(book + "Q" + std::to_string(j), j == no);
    if (ScenarioType == "診断2-3" || ScenarioType == "診断2-4")
      SetShown(std::string(FUKIDASI_GROUP) + "/" + ScenarioType, true);
  }
  const std::string script = ScenarioType;
  if (ScenarioNo == TalkScript::BORROW_BOOK) {
    ScenarioType = TalkScript::BORROW_BOOK_SCRIPT;
    no = TalkScript::BORROW_BOOK_QUESTION;
  }
  co_await engine::WaitSeconds{LINE_GAP};

  const bool restart = Contains(Data::GetScenarioSpecific(ScenarioNo), Data::RESTART);
  const TalkScript::Answers answers =
      TalkScript::AnswersOf(ScenarioNo, ScenarioType, restart, PlayerStatus::ReadingBookList(), rnd);
  std::vector<std::string> names;
  std::vector<std::string> labels;
  for (const std::string& word : answers.words) {
    names.push_back(std::string(TalkScript::CHOICE_PREFIX) + word);
    labels.push_back(TalkScript::AnswerLabel(ScenarioType, no, word).value_or(""));
  }
  if (std::all_of(labels.begin(), labels.end(), [](const std::string& label) { return label.empty(); })) {
    // Without a single answer the question could never be left.
    engine::Log::Error("SceneTalk: question ", no, " of ", ScenarioType, " has no answers; it is skipped");
    ScenarioType = script;
    co_return;
  }
  TalkLabels::ShowKey(EsComment.Get(),
                      "[Es]" + ScenarioType + "_" + std::to_string(no) + std::string(TalkScript::QUESTION));
  ShowFrame(true);
  choices->SetActive(true);
  co_await group->SetButton(names, labels, answers.random);
  WaitingChoice = true;
  engine::WaitWhile answered{[this] { return WaitingChoice; }};
  co_await answered;
  co_await engine::WaitSeconds{ANSWER_PAUSE};

  std::string answer;
  int index = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    engine::GameObject* button = choices->Find(names[i]);
    if (button != nullptr && button->activeSelf()) {
      answer = answers.words[i];
      index = static_cast<int>(i);
      break;
    }
  }
  engine::Log::Debug("choosenItem=", answer);
  if (!Contains(ScenarioNo, "4章")) UserChoice::Set(ScenarioType, answer);
  if (restart) ScenarioNo = answer == TalkScript::LAW ? Data::RESTART : "退行中止";

  ShowFrame(false);
  if (Contains(labels.front(), "診断")) {
    if (std::optional<std::string> words =
            Data::GetScenarioKey(ScenarioType, std::to_string(no) + std::string(TalkScript::ANALYSIS_WORDS), answer))
      for (std::string& word : SplitWords(TextLocalization::Get(*words))) WordListForDisplay.push_back(std::move(word));
    group->DismissButton();
    SetProgressState(choices, no, max);
    if (no == max) {
      SetShown(book + "Q" + std::to_string(no), false);
      if (engine::GameObject* ending = gameObject()->Find(book + "Ending" + std::to_string(index + 1), true)) {
        ending->SetActive(true);
        StartRoutine(AppUtil::FadeIn(ending, FIGURE_FADE), "SceneTalk.PictureBookEnding");
      }
      const bool inChapter3 = Contains(PlayerStatus::ScenarioNo(), "3章");
      if (ScenarioType == "診断2-5" && index == 1) {
        ScenarioType = "診断2-3";
        if (inChapter3) PlayerStatus::SetRoute("ID");
      } else if (ScenarioType == "診断2-5" && index == 0) {
        ScenarioType = "診断2-4";
        if (inChapter3) PlayerStatus::SetRoute("SE");
      }
      if (ScenarioType == "診断2-3") {
        if (auto* backdrop =
                engine::ComponentOf<engine::Image>(gameObject()->Find(std::string(EHON_GROUP) + "/Background", true)))
          backdrop->color = engine::Color::Black();
        SetShown(std::string(EHON_GROUP) + "/診断2-5/Background", false);
        SetShown(std::string(EHON_GROUP) + "/" + ScenarioType + "/Background", false);
        SetShown(std::string(FUKIDASI_GROUP) + "/" + ScenarioType, false);
      } else if (ScenarioType == "診断2-4") {
        SetShown(std::string(FUKIDASI_GROUP) + "/" + ScenarioType, false);
      }
    }
  } else {
    choices->SetActive(false);
  }
  co_await engine::WaitSeconds{ANSWER_PAUSE};
  co_await EsTalk(TalkScript::ReplyHeader(no, answer), false);

  if (ScenarioNo == TalkScript::BORROW_BOOK) {
    PlayerStatus::SetReadingBook(std::atoi(answer.c_str()));
    ScenarioType = script;
  }
  if (ScenarioType == TalkScript::RETURN_BOOK_COMMON) {
    const std::string held = std::to_string(PlayerStatus::ReadingBook());
    ScenarioType = std::string(TalkScript::RETURN_BOOK) + held + "-" + answer;
    if (!Data::GetScenarioKey(ScenarioType, "1")) ScenarioType = std::string(TalkScript::RETURN_BOOK) + "7-" + answer;
  }
}

// ---- The counselings' progress bar ---------------------------------------------------------

void SceneTalk::SetProgressState(engine::GameObject* parent, int current, int max) {
  if (parent == nullptr) return;
  engine::GameObject* bar = parent->Find(ChoiceGroup::PROGRESS_BAR, true);
  if (bar == nullptr || max <= 1) return;
  bar->SetActive(true);
  TalkLabels::ShowPlain(TalkLabels::At(bar, "Text"), std::to_string(current) + "/" + std::to_string(max));
  auto* fill = engine::ComponentOf<engine::Image>(bar->Find("Bar/Current", true));
  engine::GameObject* icon = bar->Find("Bar/Icon", true);
  engine::GameObject* track = bar->Find("Bar", true);
  if (fill == nullptr || icon == nullptr || track == nullptr) return;
  // A scene file cannot set an image's type (the key "type" names the component), so the bar
  // makes its fill one here.
  fill->type = engine::ImageType::Filled;
  if (current == 0) {
    fill->fillAmount = 0;
    icon->transform().SetAnchoredPosition({0, 0});
    return;
  }
  const float share = static_cast<float>(current) / static_cast<float>(max);
  engine::Ref<engine::Image> filling(fill);
  engine::Ref<engine::GameObject> moving(icon);
  StartRoutine(AppUtil::MoveEasingFloat(
                   fill->fillAmount, share,
                   [filling](float amount) {
                     if (filling) filling->fillAmount = amount;
                   },
                   true, PROGRESS_MOVE, engine::EasingFunction::Ease::EaseOutCubic),
               "SceneTalk.ProgressFill");
  StartRoutine(AppUtil::MoveEasingFloat(
                   icon->transform().anchoredPosition().x, share * track->transform().size().x,
                   [moving](float x) {
                     if (moving) moving->transform().SetAnchoredPosition({x, moving->transform().anchoredPosition().y});
                   },
                   true, PROGRESS_MOVE, engine::EasingFunction::Ease::EaseOutCubic),
               "SceneTalk.ProgressIcon");
}

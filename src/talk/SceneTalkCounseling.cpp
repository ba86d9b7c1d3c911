// The counselings of Es's room: the offer to skip one taken before, the four kinds from their
// first question to the result card, the word cards and the free text's field. The diagnosis
// itself is Counseling's; the card is ResultCanvas's.
//
// What the player writes in the free text stays in CounselingData and the field for as long
// as the diagnosis needs it and is forgotten once read (ForgetTypedText); only its length is
// kept, as PlayerResult::CatharsisLength. Nothing here logs or stores it.
#include <algorithm>
#include <array>

#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/TovenikTime.h"
#include "data/CounselingResult.h"
#include "data/Data.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "scene/AppUtilMotion.h"
#include "scene/DialogManager.h"
#include "scene/SceneTransition.h"
#include "talk/ChoiceGroup.h"
#include "talk/Counseling.h"
#include "talk/ResultCanvas.h"
#include "talk/SceneTalk.h"
#include "talk/TalkLabels.h"
#include "talk/TalkScript.h"

namespace {

using App::Data;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The picture books under EhonGroup, one object each.
constexpr std::array<std::string_view, 6> BOOKS = {"診断2-1", "診断2-2", "診断2-3", "診断2-4", "診断2-5", "診断2-MOOR"};
// The books whose answers turn the story rather than give a result.
constexpr std::array<std::string_view, 4> ROUTE_BOOKS = {"診断2-3", "診断2-4", "診断2-5", "診断2-MOOR"};
constexpr int BOOK_ENDINGS = 3;

const std::vector<std::string> YES_NO_NA = {"YesButton", "NoButton", "NAButton"};
const std::vector<std::string> YES_NO_NA_LABELS = {"[UI]YesButton/Text", "[UI]NoButton/Text", "[UI]NAButton/Text"};
const std::vector<std::string> NO_BUTTONS;
const std::vector<std::string> YES_NO = {"YesButton", "NoButton"};
const std::vector<std::string> YES_NO_LABELS = {"[UI]YesButton/Text", "[UI]NoButton/Text"};
constexpr std::string_view BUTTON_SUFFIX = "Button";

// A step of the word cards waits on real time, as the curtains around them do.
engine::Routine Pause(double seconds) { return Tovenik::Time::WaitRealtime(seconds); }

}  // namespace

// ---- The talk's counseling ---------------------------------------------------------------

engine::Routine SceneTalk::OfferSkip() {
  WaitingChoice = true;
  if (PlayerResult::Ending().empty() || Contains(Data::GetScenarioSpecific(ScenarioNo), Data::ROUTE_BRANCH) ||
      Contains(ScenarioType, "MOOR"))
    co_return;
  DialogManager::ShowDialog(SKIP_COUNSELING_DIALOG, {ScenarioType});
  // Its buttons answer through OnClick: "SkipButton" skips, "CounselingButton" takes it.
  engine::WaitWhile open{[] { return DialogManager::IsShowing(); }};
  co_await open;
}

engine::Routine SceneTalk::StartCounselingType() {
  WordListForDisplay.clear();
  engine::Ref<TextLocalization> comment = EsComment;
  switch (Counseling::KindOf(ScenarioType)) {
    case 1:
      co_await StartCounselingType1();
      break;
    case 2:
      co_await StartCounselingType2();
      break;
    case 3:
      co_await StartCounselingType3();
      break;
    case 4:
      co_await StartCounselingType4();
      break;
    default:
      engine::Log::Error("SceneTalk: ", ScenarioType, " is no counseling of a known kind");
  }
  co_await EsTalk(Counseling::ResultIntroduction(ScenarioType, CounselingData), true);
  EsComment = comment;
  ShowFrame(false);

  if (std::find(ROUTE_BOOKS.begin(), ROUTE_BOOKS.end(), ScenarioType) != ROUTE_BOOKS.end()) {
    if (engine::GameObject* book = Path(EHON_GROUP)) {
      co_await AppUtil::FadeOut(book, BOOK_CLOSE_FADE);
      book->SetActive(false);
    }
    co_await Closing();
    co_return;
  }

  const std::vector<std::string> result = Counseling::GetCounselingType(ScenarioType, CounselingData);
  const std::string type = result.empty() ? std::string() : result.front();
  if (Counseling::KindOf(ScenarioType) == 4) {
    ForgetTypedText();
    for (size_t i = 1; i < result.size(); ++i)
      if (!result[i].empty()) WordListForDisplay.push_back(result[i]);
    for (std::string& word : Counseling::ResultWords(ScenarioType, type)) WordListForDisplay.push_back(std::move(word));
  }
  CounselingResult::Set(ScenarioType, type);
  if (auto* card = engine::ComponentOf<ResultCanvas>(Path(RESULT_CANVAS)))
    card->RequestResult(ScenarioType, type, WordListForDisplay);
  SetShown(EHON_GROUP, false);
  SetShown(MOVE_EYE, false);
}

void SceneTalk::ForgetTypedText() {
  CounselingData.clear();
  CounselingData.shrink_to_fit();
  if (auto* input = engine::ComponentOf<engine::InputField>(Path(THINKING_AREA))) input->SetText("");
}

// ---- Kind 1: yes, no or neither -------------------------------------------------------------

engine::Routine SceneTalk::StartCounselingType1() {
  const int max = Counseling::QuestionCount(ScenarioType);
  engine::GameObject* choices = Path(CHOICE_GROUP);
  auto* group = engine::ComponentOf<ChoiceGroup>(choices);
  if (group == nullptr) co_return;
  choices->SetActive(true);
  SetProgressState(choices, 0, max);
  for (int q = 1; q <= max; ++q) {
    co_await group->SetButton(NO_BUTTONS, NO_BUTTONS, false);
    ShowFrame(false);
    co_await engine::WaitSeconds{LINE_GAP};
    TalkLabels::ShowKey(EsComment.Get(), *Counseling::QuestionKey(ScenarioType, q));
    ShowFrame(true);
    co_await group->SetButton(YES_NO_NA, YES_NO_NA_LABELS, false);
    WaitingChoice = true;
    engine::WaitWhile answered{[this] { return WaitingChoice; }};
    co_await answered;
    for (const std::string& name : YES_NO_NA) {
      engine::GameObject* button = choices->Find(name);
      if (button == nullptr || !button->activeSelf()) continue;
      const std::string word = name.substr(0, name.size() - BUTTON_SUFFIX.size());
      for (std::string& shown : Counseling::AnswerWords(ScenarioType, q, word)) WordListForDisplay.push_back(std::move(shown));
      break;
    }
    SetProgressState(choices, q, max);
    co_await engine::WaitSeconds{QUESTION_PAUSE};
  }
  choices->SetActive(false);
}

// ---- Kind 2: the picture book ---------------------------------------------------------------

engine::Routine SceneTalk::StartCounselingType2() {
  ShowFrame(false);
  engine::GameObject* ehon = Path(EHON_GROUP);
  if (ehon == nullptr) co_return;
  const std::string book = std::string(EHON_GROUP) + "/" + ScenarioType + "/";
  ehon->SetActive(true);
  SetShown(book + "Q0", true);
  for (std::string_view each : BOOKS) SetShown(std::string(EHON_GROUP) + "/" + std::string(each), false);
  for (int e = 1; e <= BOOK_ENDINGS; ++e)
    if (gameObject()->Find(book + "Ending" + std::to_string(e), true)) SetShown(book + "Ending" + std::to_string(e), false);
  SetShown(book.substr(0, book.size() - 1), true);
  engine::GameObject* speech = Path(std::string(EHON_GROUP) + "/EsTalk");
  if (speech != nullptr) speech->SetActive(false);
  SetShown(book + "Background", true);
  if (auto* backdrop = engine::ComponentOf<engine::Image>(Path(std::string(EHON_GROUP) + "/Background")))
    backdrop->color = engine::Color::White();
  StartRoutine(AppUtil::FadeIn(ehon, BOOK_FADE), "SceneTalk.PictureBookIn");
  if (speech != nullptr) EsComment = speech->GetComponentInChildren<TextLocalization>(true);

  co_await EsTalk(std::string(Counseling::BOOK_INTRODUCTION), true);
  if (Contains(Data::GetScenarioSpecific(ScenarioNo), Data::ROUTE_BRANCH)) {
    engine::GameObject* cover = Path(book + "Q0");
    co_await AppUtil::FadeOut(cover, BOOK_FADE);
    if (cover != nullptr) cover->SetActive(false);
    if (engine::GameObject* first = Path(book + "Q1")) {
      first->SetActive(true);
      co_await AppUtil::FadeIn(first, BOOK_FADE);
    }
    co_await EsTalk(std::string(Counseling::BOOK_INTRODUCTION2), false);
    AppUtil::SetAlpha(cover, 1);
  }
  const int max = Counseling::PageCount(ScenarioType);
  engine::GameObject* choices = Path(CHOICE_GROUP);
  if (choices != nullptr) choices->SetActive(true);
  for (int n = 1; n <= max; ++n) co_await StartDialogueQuestion(n, max);
  if (choices != nullptr) choices->SetActive(false);
}

// ---- Kind 3: the word cards -----------------------------------------------------------------

engine::Routine SceneTalk::StartCounselingType3() {
  // The cards take the place of Es's words; her frame would show through them.
  ShowFrame(false);
  engine::GameObject* words = Path(WORD_GROUP);
  engine::GameObject* deck = Path(WORD_CARDS);
  if (words == nullptr || deck == nullptr) co_return;
  std::vector<engine::Ref<engine::GameObject>> cards;
  for (engine::GameObject* card : deck->ChildSnapshot()) {
    card->SetActive(false);
    cards.emplace_back(card);
  }
  TalkLabels::ShowKey(engine::ComponentOf<TextLocalization>(Path(WORD_MESSAGE)),
                      "[Es]" + ScenarioType + "_" + std::string(Counseling::INSTRUCTION));
  SetProgressState(words, 0, Counseling::WORD_TURNS);
  engine::Ref<engine::GameObject> shownWords(words);
  SceneTransition::Transit([shownWords] {
    if (shownWords) shownWords->SetActive(true);
  });
  engine::WaitUntil shown{[shownWords] { return !shownWords || shownWords->activeSelf(); }};
  co_await shown;
  co_await Pause(CARDS_SETTLE);

  std::vector<std::vector<std::string>> lists = Counseling::GetFukidasiKeyList(ScenarioType);
  for (int turn = 1; turn <= Counseling::WORD_TURNS; ++turn) {
    WaitingChoice = true;
    std::vector<std::string> keys = Counseling::GetFukidasiKey(lists);
    std::vector<engine::Ref<engine::GameObject>> order = cards;
    std::shuffle(order.begin(), order.end(), rnd);
    for (engine::Ref<engine::GameObject>& card : order) {
      if (!card) continue;
      auto* image = card->GetComponent<engine::Image>();
      auto* text = card->GetComponentInChildren<engine::Text>(true);
      if (image != nullptr && PaperSprite.size() > 2) {
        image->SetSprite(PaperSprite[std::uniform_int_distribution<size_t>(0, PaperSprite.size() - 3)(rnd)]);
        image->SetNativeSize();
      }
      if (keys.empty()) {
        engine::Log::Error("SceneTalk: turn ", turn, " of ", ScenarioType, " has too few word cards");
        continue;
      }
      const std::string key = keys.front();
      keys.erase(keys.begin());
      const size_t colon = key.find(Counseling::CARD_SEPARATOR);
      card->SetName(key.substr(0, colon));
      if (text != nullptr) {
        TalkLabels::ShowPlain(text->gameObject()->GetComponent<TextLocalization>(), key.substr(colon + 1));
        text->gameObject()->SetActive(true);
        AppUtil::SetAlpha(text->gameObject(), 0);
        StartRoutine(AppUtil::FadeIn(text->gameObject(), CARD_FADE), "SceneTalk.CardText");
      }
      card->transform().SetLocalEulerAngles({0, 0, 0});
      if (auto* button = card->GetComponent<engine::Button>()) button->interactable = true;
      card->SetActive(true);
      AppUtil::SetAlpha(card.Get(), 0);
      StartRoutine(AppUtil::FadeIn(card.Get(), CARD_FADE), "SceneTalk.Card");
    }
    co_await Pause(CARD_FADE);
    engine::WaitWhile picked{[this] { return WaitingChoice; }};
    co_await picked;
    SetProgressState(words, turn, Counseling::WORD_TURNS);
    co_await Pause(CARD_PICKED_PAUSE);
    for (engine::Ref<engine::GameObject>& card : cards)
      if (card) StartRoutine(AppUtil::FadeOut(card.Get(), CARD_FADE), "SceneTalk.CardOut");
    co_await Pause(CARD_FADE + CARDS_GONE_PAUSE);
    if (turn == Counseling::WORD_HALF) {
      lists = Counseling::CustomFukidasiKeyList(std::move(lists), CounselingData);
      CounselingData.clear();
    }
  }
  for (engine::Ref<engine::GameObject>& card : cards)
    if (card) {
      card->SetActive(true);
      AppUtil::SetAlpha(card.Get(), 1);
    }
  SceneTransition::Transit([shownWords] {
    if (shownWords) shownWords->SetActive(false);
  });
  engine::WaitWhile hidden{[shownWords] { return shownWords && shownWords->activeSelf(); }};
  co_await hidden;
}

bool SceneTalk::OnWordCard(engine::GameObject* card) {
  engine::GameObject* deck = gameObject()->Find(WORD_CARDS, true);
  if (deck == nullptr || card->parent() != deck) return false;
  const std::optional<std::vector<std::string>> categories = Data::GET_COUNSELING_TYPE(ScenarioType);
  if (!categories || std::find(categories->begin(), categories->end(), card->name()) == categories->end()) return false;
  // A card counts once per turn: the cards stop taking taps as soon as one is picked.
  if (!WaitingChoice) return true;
  CounselingData += card->name() + ",";
  if (auto* text = card->GetComponentInChildren<engine::Text>(true)) WordListForDisplay.push_back(text->text);
  WaitingChoice = false;
  for (engine::GameObject* each : deck->ChildSnapshot()) {
    if (auto* button = each->GetComponent<engine::Button>()) button->interactable = false;
    if (each == card) {
      each->transform().SetLocalEulerAngles({0, 0, CARD_PICKED_TURN});
      continue;
    }
    if (auto* image = each->GetComponent<engine::Image>(); image != nullptr && !PaperSprite.empty()) {
      image->SetSprite(PaperSprite.back());
      image->SetNativeSize();
    }
    if (auto* text = each->GetComponentInChildren<engine::Text>(true)) text->gameObject()->SetActive(false);
    each->transform().SetLocalEulerAngles({0, 0, std::uniform_real_distribution<float>(0, 360)(rnd)});
  }
  return true;
}

// ---- Kind 4: the free text ------------------------------------------------------------------

engine::Routine SceneTalk::StartCounselingType4() {
  ShowFrame(false);
  SetShown(INPUT_GROUP, true);
  if (auto* input = engine::ComponentOf<engine::InputField>(Path(THINKING_AREA))) OnInputChanged(input->text);
  WaitingChoice = true;
  engine::GameObject* choices = Path(CHOICE_GROUP);
  auto* group = engine::ComponentOf<ChoiceGroup>(choices);
  for (;;) {
    engine::WaitWhile written{[this] { return WaitingChoice; }};
    co_await written;
    SetShown(INPUT_GROUP, false);
    SetShown(MOVE_EYE, true);
    if (Counseling::Characters(CounselingData) > Counseling::SHORT_TEXT || group == nullptr) break;

    // A short answer: Es asks whether that is all.
    const std::string kept = CounselingData;
    co_await EsTalk(std::string(Counseling::SHORT_CONFIRMATION), true);
    choices->SetActive(true);
    co_await group->SetButton(YES_NO, YES_NO_LABELS, false);
    WaitingChoice = true;
    engine::WaitWhile answered{[this] { return WaitingChoice; }};
    co_await answered;
    co_await engine::WaitSeconds{QUESTION_PAUSE};
    choices->SetActive(false);
    CounselingData = kept;
    engine::GameObject* yes = choices->Find(YES_NO.front());
    if (yes != nullptr && yes->activeSelf()) break;

    co_await EsTalk(std::string(Counseling::REDO), true);
    SetShown(MOVE_EYE, false);
    SetShown(INPUT_GROUP, true);
    WaitingChoice = true;
  }
}

void SceneTalk::OnInputChanged(const std::string& value) {
  engine::GameObject* button = gameObject()->Find(INPUT_BUTTON, true);
  if (button == nullptr) return;
  if (auto* pressable = button->GetComponent<engine::Button>()) pressable->interactable = !value.empty();
  if (engine::GameObject* filter = button->Find("InactiveFilter", true)) filter->SetActive(value.empty());
}

#pragma once

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentType.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "scene/SceneBase.h"

class ChoiceGroup;
class TalkItem;
class TextLocalization;
namespace engine {
class GameObject;
class EventSystem;
struct KeyEvent;
}  // namespace engine

// The controller of Es's room ("エスの部屋"), where the story is played. It shows Es, lets the
// player tap her for a passing remark, lists the current chapter's talks (TalkItem rows) with
// their prices, locks and replays and the standing items, and plays a talk as routines of this
// one object:
//
//   a tap on a row (OnClick) → StartCounseling: Es turns to the talk's pose (SetEsStatus) and
//   says the introduction (EsTalk "導入") → the dialogue (StartDialogue, with its questions in
//   StartDialogueQuestion) or a counseling → Closing: the closing lines "結び", bonuses, the
//   payment, the next scenario or an ending → Es waits again and the list shows the level-up
//   (ScenarioLevelUp).
//
// A line waits for a tap anywhere: the full-screen "MessageScreen" takes taps until one comes
// (or Enter or Space is pressed). A question waits for one of its answer buttons (or the keys
// 1 to 3, top to bottom). Keys are ignored while a text field has the keyboard or a dialog is
// open.
//
// The scene's objects are found by the paths below, which the scene file must have (a test
// checks every one). Es has three views under BGCanvas ("Es" + ES_FRONT, ES_SIDE, ES_BELOW),
// exactly one shown; each holds its own speech frame, whose text is EsComment while that view
// is in use.
class SceneTalk : public SceneBase {
 public:
  static constexpr std::string_view SCENE_NAME = "エスの部屋";

  // Paths below the controller.
  static constexpr std::string_view FOOTER = "UICanvas/UI_Footer";
  static constexpr std::string_view SCROLL_SHADE1 = "UICanvas/UI_Footer/ScrollShade1";
  static constexpr std::string_view SCROLL_SHADE2 = "UICanvas/UI_Footer/ScrollShade2";
  static constexpr std::string_view MESSAGE_SCREEN = "UICanvas/MessageScreen";
  static constexpr std::string_view TALK_AREA = "UICanvas/UI1/TalkArea";
  static constexpr std::string_view BUTTERFLY_BONUS = "UICanvas/UI1/ButterflyBonus";
  static constexpr std::string_view TALK_ITEM_GROUP = "UICanvas/UI2/TalkItemGroup";
  static constexpr std::string_view ITEM_CONTAINER = "UICanvas/UI2/TalkItemGroup/Viewport/ScenarioItemGroup";
  static constexpr std::string_view ITEM_TEMPLATE = "ScenarioItem";
  static constexpr std::string_view REMEMBER_SCROLL = "RememberScroll";
  static constexpr std::string_view SCENARIO_FILTER = "UICanvas/UI2/TalkItemGroup/Viewport/ScenarioFilter";
  static constexpr std::string_view CHOICE_GROUP = "UICanvas/UI2/ChoiceGroup";
  static constexpr std::string_view EHON_GROUP = "UICanvas/UI2/EhonGroup";
  static constexpr std::string_view FUKIDASI_GROUP = "UICanvas/FukidasiGroup";
  static constexpr std::string_view INPUT_GROUP = "UICanvas/UI2/InputGroup";
  static constexpr std::string_view THINKING_AREA = "UICanvas/UI2/InputGroup/ThinkingArea";
  static constexpr std::string_view INPUT_BUTTON = "UICanvas/UI2/InputGroup/InputButton";
  static constexpr std::string_view WORD_GROUP = "UICanvas/WordGroup";
  static constexpr std::string_view WORD_CARDS = "UICanvas/WordGroup/WordItemGroup";
  static constexpr std::string_view WORD_MESSAGE = "UICanvas/WordGroup/EsMessageFrame/EsMessage";
  static constexpr std::string_view RESULT_CANVAS = "ResultCanvas";
  static constexpr std::string_view ES_VIEW = "BGCanvas/Es";
  static constexpr std::string_view ES_FRONT = "正面";
  static constexpr std::string_view ES_SIDE = "横向き";
  static constexpr std::string_view ES_BELOW = "アオリ";
  static constexpr std::string_view ES_MAIN = "BGCanvas/Es正面/EsMain";
  static constexpr std::string_view ES_BACKGROUND = "BGCanvas/Es正面/Background";
  static constexpr std::string_view MOVE_EYE = "BGCanvas/Es横向き/Background/MoveEye";

  // The colour of the panel behind the list and its shades, #646464E4.
  static constexpr engine::Color FOOTER_COLOR{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 228 / 255.0f};

  // Es's states (SetEsStatus).
  static constexpr std::string_view WAITING = "待機";
  static constexpr std::string_view ABSENT = "不在";
  static constexpr std::string_view LEAVING = "退室";
  static constexpr std::string_view TALKING = "対話";

  // Dialogs the room opens by name.
  static constexpr std::string_view CHAPTER_END_DIALOG = "ChapterEndDialog";
  static constexpr std::string_view RETRY_DIALOG = "RetryDialog";
  static constexpr std::string_view RESTART_DIALOG = "RestartDialog";
  static constexpr std::string_view SYLVAN_START_DIALOG = "SylvanStartDialog";
  static constexpr std::string_view SYLVAN_LOCK_DIALOG = "SylvanLockDialog";
  static constexpr std::string_view MOOR_LOCK_DIALOG = "MoorLockDialog";
  static constexpr std::string_view DAILY_BONUS_DIALOG = "GetDailyBonusDialog";
  static constexpr std::string_view ENDING_SCREEN = "EndingScreen";
  static constexpr std::string_view ENDING_SCENE = "Ending";
  static constexpr std::string_view SKIP_COUNSELING_DIALOG = "SkipCounselingDialog";

  // Times, in seconds.
  static constexpr double LINE_GAP = 0.2;
  static constexpr double VIEW_CHANGE_WAIT = 0.75;
  static constexpr double SERIES_PAUSE = 1;
  static constexpr double FIGURE_FADE = 0.5;
  static constexpr double REMARK_SHOWN = 2;
  static constexpr double ANSWER_PAUSE = 0.5;
  static constexpr double FILTER_MOVE = 3;
  static constexpr double BUTTERFLY_REST = 1;
  static constexpr double PROGRESS_MOVE = 0.25;
  static constexpr double ABSENT_FILTER_DELAY = 0.5;
  static constexpr double ENDING_TRANSITION = 3;
  // The counselings: a question's pause, the picture book's fades, the word cards' timing.
  static constexpr double QUESTION_PAUSE = 0.5;
  static constexpr double BOOK_FADE = 0.5;
  static constexpr double BOOK_CLOSE_FADE = 1;
  static constexpr double CARDS_SETTLE = 1.5;
  static constexpr double CARD_FADE = 0.3;
  static constexpr double CARD_PICKED_PAUSE = 0.25;
  static constexpr double CARDS_GONE_PAUSE = 0.1;
  static constexpr float CARD_PICKED_TURN = -6;
  // In chapter 4 of the ID route Es speaks by herself after a pause of this many seconds.
  static constexpr double SELF_TALK_MIN = 0.5;
  static constexpr double SELF_TALK_MAX = 2.5;
  // A book borrowed is read for the hours of this parameter and this many seconds more.
  static constexpr std::string_view READING_HOURS = "読書時間";
  static constexpr double READING_EXTRA_SECONDS = 0.9;

  // List layout, in the list container's units.
  static constexpr float ROW_STEP = 232;
  static constexpr float FIRST_ROW = 202;
  static constexpr float LIST_END = 92;
  static constexpr float LIST_MARGIN = 160;
  static constexpr float FILTER_OFFSET = 20;
  static constexpr float REMEMBER_OFFSET = 1570;

  // ---- State of the talk being played (the names the other parts of a talk use) ---------

  // The text of the speech frame in use; the frame is its parent.
  engine::Ref<TextLocalization> EsComment;
  // True while a talk waits for the player's answer.
  bool WaitingChoice = false;
  // The answers of the running talk, each followed by ",".
  std::string CounselingData;
  // Taps on Es since the scene was loaded.
  int TalkCount = 0;
  // The running tap remark.
  engine::RoutineHandle PreComment;
  std::mt19937 rnd{std::random_device{}()};
  // The talk being played: its scenario number (or standing item's name) and script; empty
  // between talks.
  std::string ScenarioNo;
  std::string ScenarioType;
  // Words gathered during a counseling for its analysis screen.
  std::vector<std::string> WordListForDisplay;
  // The row last clicked, whose price the closing pays.
  engine::Ref<TalkItem> ClickedTalkItem;

  // Set in the scene: the pictures behind Es's front view (normal and mad), and the papers of
  // the word cards.
  std::string EsStandardBG;
  std::string EsCrazyBG;
  std::vector<std::string> PaperSprite;

  // Whether Es wears her glasses (stored); setting it refreshes every glasses overlay.
  static bool IsWearingGlasses();
  static void SetIsWearingGlasses(bool value);

  // ---- The room (scene start, list, clicks, remarks) --------------------------------------

  void Awake() override;
  // The first frame: Es waiting (or absent) and the list, the list's panel coloured, Es mad
  // in chapter 4 of the ID route.
  void Start() override;
  // The scene base's step, then the butterfly bonus once it is due.
  void FixedUpdate() override;
  // The list filter follows the list as it scrolls.
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Lists the current chapter: "1章-1" to the chapter's last scenario (chapter 3 under the route
  // it was entered with; at "3章MU-6" on another route, that route's end first).
  void SetButtonList();
  // Lists the scenarios from `start` to `end` (skipping those never listed), numbered within
  // their chapters; in chapter 4 of the MU route a second section below holds every scenario of
  // the story as a memory, and the credits.
  void SetButtonList(const std::string& start, const std::string& end);
  void ResetButtonList();
  // Puts the filter over the rows below the last one that can be bought, at once or moving
  // there over FILTER_MOVE seconds.
  void SetFilter(bool move);

  // The scene base's buttons first; then the rows, the answer buttons, Es, the line being
  // shown, and the buttons of the room's dialogs, by name.
  bool OnClick(engine::GameObject* clickObject) override;
  // Plays the talk of ScenarioNo and ScenarioType again, counting a bonus granted.
  void RetryWithReward();
  // A standing talk's variant: a random one of the name's "COUNT" variants, never the one
  // played last time (unless there is only one); borrowing the first book always plays
  // variant 1. Returns the script (name + variant) and remembers the variant.
  std::string PickVariant(std::string_view name);

  // ---- Playing a talk (routines; a caller that awaits one resumes when it ends) ----------

  // The whole talk of ScenarioNo and ScenarioType, from Es turning to the closing.
  engine::Routine StartCounseling();
  // Puts Es in a state: the state word (or a talk's script) picks her view and face; `then`
  // runs once the view is ready (behind a curtain when the view changes).
  engine::Routine SetEsStatus(std::string state, std::function<void()> then = {});
  // A face of the front view at once ("<ほほえみ>" and the like are cleaned first).
  void SetEsFace(std::string_view name);
  // Es goes mad: the face, the room behind her; in chapter 4 of the ID route she then keeps
  // talking by herself for as long as the scene lives (between talks).
  engine::Routine SetEsCrazy();
  // One tap remark, shown for REMARK_SHOWN seconds; in anger Es turns to talk first.
  engine::Routine SetComment(std::string state, std::string key);
  // Es says the numbered lines "[Es]" + ScenarioType + "_" + keyHeader + "-" + k, each waiting
  // for a tap; glasses and picture directions are acted on instead of shown.
  engine::Routine EsTalk(std::string keyHeader, bool wait);
  // The dialogue of ScenarioType, line by line (see TalkScript for which key a line shows).
  engine::Routine StartDialogue();
  // Question `no` with its answer buttons, the answer recorded and Es's reply; `max` is the
  // number of pages of a picture-book counseling (0 in dialogues).
  engine::Routine StartDialogueQuestion(int no, int max);
  // The end of a talk: closing lines, the daily bonus, a borrowed book's reading time, the
  // payment and the next scenario, or an ending; then Es waits (or leaves) and the list
  // returns.
  engine::Routine Closing();
  // The purchase of the current scenario takes effect: the price paid, the story moved on, the
  // row's level-up effect and the filter moved over the next row.
  void ScenarioLevelUp();
  // The counseling progress bar "ProgressBarSet" under `parent`: current of max, moving there.
  void SetProgressState(engine::GameObject* parent, int current, int max);
  // A counseling of ScenarioType, its kind's questions to the result card (or, for the books
  // that turn the route, to the closing); see SceneTalkCounseling.cpp.
  engine::Routine StartCounselingType();
  // Kind 1, yes / no / neither; kind 2, the picture book; kind 3, twenty turns of word cards;
  // kind 4, the free text with its checks.
  engine::Routine StartCounselingType1();
  engine::Routine StartCounselingType2();
  engine::Routine StartCounselingType3();
  engine::Routine StartCounselingType4();
  // The free text's field changed: its button works exactly while the field holds text.
  void OnInputChanged(const std::string& value);

  // Whether a talk is being played.
  bool IsTalking() const { return talk_.Running(); }

  template <class Self>
  static void DeclareFields(engine::FieldList<Self>& f) {
    f.Add("EsStandardBG", &SceneTalk::EsStandardBG)
        .Add("EsCrazyBG", &SceneTalk::EsCrazyBG)
        .Add("PaperSprite", &SceneTalk::PaperSprite);
  }

 private:
  engine::GameObject* Path(std::string_view path) const;
  // The path of one of Es's views ("BGCanvas/Es" + ES_FRONT, ES_SIDE or ES_BELOW).
  static std::string ViewPath(std::string_view view);
  void SetShown(std::string_view path, bool shown) const;
  // Es's speech frame in use (the parent of EsComment).
  engine::GameObject* Frame() const;
  void ShowFrame(bool shown) const;
  // Shows a key in the frame and waits for the player's tap.
  engine::Routine SayAndWait(std::string key);
  // Lets the full-screen tap catcher take taps and waits until one came.
  engine::Routine WaitForTap();
  void StartTalk();
  // Takes the talk from the row last clicked.
  void TakeFromItem();
  void TapEs();
  void StopRemark();
  void OnChoice(ChoiceGroup& group, engine::GameObject* button);
  // A click on a word card of the word association; false when the object is none.
  bool OnWordCard(engine::GameObject* card);
  // Offers to skip a counseling taken before, once an ending has been reached.
  engine::Routine OfferSkip();
  // What the player typed is forgotten once it has been read.
  void ForgetTypedText();
  void OnKey(const engine::KeyEvent& key);
  // The item rows of the list, template excluded.
  std::vector<TalkItem*> Items() const;

  engine::RoutineHandle talk_;
  // Es talks to herself (chapter 4 of the ID route).
  bool talkingAlone_ = false;
  // Objects the room looks at every frame, found once.
  engine::Ref<engine::GameObject> filter_;
  engine::Ref<engine::GameObject> container_;
  engine::Ref<engine::GameObject> list_;
  engine::Ref<engine::GameObject> butterfly_;
  // Where the filter stands in the list's scrolled content.
  float filterY_ = 0;
  engine::EventSystem* keys_ = nullptr;
  int keyListener_ = 0;
};

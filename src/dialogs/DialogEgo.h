#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "scene/Dialog.h"

namespace engine {
class GameObject;
}  // namespace engine

// The game's dialog class. One class serves almost every dialog of the game: what it shows,
// how it comes and goes and what its buttons do follow from the name of the dialog's object.
// The dialog framework (Dialog, DialogManager) opens and closes it; this class fills it, gives
// it its entrance and exit, acts on its buttons and pays the bonuses (the reading room's bonus
// time, the bonus EGO of Es's room and the daily talk bonus).
//
// Paths below are from the dialog's object, as the dialog prefabs lay them out
// (assets/prefabs/<dialog name>.json).
//
// Showing (OnShown, after the base): objects tagged "Beta" are hidden, then by name:
//   - "MenuDialog": its switches "MainPage/SwitchBGM" and "MainPage/SwitchSE" show the music
//     and sound settings; switching them stores the settings (OnBGMSettingChanged,
//     OnSESettingChanged).
//   - "TutorialDialog": "MainPage/CloseButton" when no menu is open, "MainPage/BackButton"
//     (back to the menu) when one is.
//   - "RestartDialogID", "RestartDialogSE", "ChapterEndDialog": "Icon1" shown, "Icon2"
//     hidden; "RestartDialogID" also arranges its flavour text at once and every
//     ARRANGE_SECONDS.
//   - "RetryDialog": "AttentionText" shows "[UI]RetryDialog/AttentionTextNoAd".
//   - "SkipCounselingDialog" [counseling]: "ResultText" takes the type name of the stored
//     result of that counseling as its parameter.
//   - "ComebackDialog", "GetEgoDialog" [amount text]: "EgoBanner/Text" shows it.
//   - "BonusMovieDialog": the offer of the scene it opens in (see RewardForBonus): of its
//     children "探求" and "エスの部屋" only the one named like the scene shows; in Es's room
//     "エスの部屋/EgoBanner/EgoText" shows three hours of income (EGO per second × 3 × 3600);
//     the question "[UI]BonusMovieDialog/Text1-2NoAd" goes to "Text1-1" when it is one line,
//     else to "Text2-1" and "Text2-2"; the scene child's "Text4" and "EgoBanner/BonusText" show
//     what the offer gives.
//   - "ShareDialog": with Es in her room (and not in chapter 4 of the ID route) "Es" shows
//     with one of her ten remarks on sharing ("[EsTalk]SNSシェア-1" to "-10") in
//     "Es/Fukidasi/Text", "Background" fills whole and "ShareButton" stands at y SHARE_Y_ES;
//     without her "Background" fills FILL_WITHOUT_ES of itself and "ShareButton" stands at
//     SHARE_Y_ALONE. The picture itself is the base's.
//   - "SylvanStartDialog": "FlavorText1_ja" and "FlavorText2_ja" show except in English,
//     "FlavorText_en" only in English.
//   - "GetDailyBonusDialog" [base amount as text]: on opening, "EgoBanner/EgoText" shows base ×
//     the master-data parameter "日替わり動画ボーナス", and exactly that is paid
//     (RewardForBonus("DailyBonus")); a refresh pays nothing more.
//   - "NewsDialog": on opening, its "NewsView" (NewsView) loads the news page of
//     NewsAddress().
// A refresh (the dialog above this one closed) fills the same contents again, from the stored
// arguments.
//
// Appearing (Render), on real time:
//   - "MenuDialog": fades in over FADE_TIME and slides in from the right (SlideDialog).
//   - "CreditsDialog", "TutorialDialog": fade in; over an open menu they stand in place and the
//     menu turns its page away to show them (ShowMenuPage); alone they slide in.
//   - "CopyToast", "GetDailyBonusDialog": fade in; the toast closes itself after TOAST_SECONDS.
//   - "RankupDialog", "GetPrizeDialog": fade in with "CloseButton" held back: it shows
//     CLOSE_DELAY_SECONDS later and fades in. "RankupLabel" (or "PrizeLabel") and
//     "CloseButton" move to the places of "RankupLabelPosNoAd" (or "PrizeLabelPosNoAd") and
//     "CloseButtonPosNoAd" where the prefab has them; advertising frames ("AdFrame") are hidden.
//   - "EndingScreenID", "EndingScreenSE": the ending (see EndingScreen in the .cpp): fade in
//     over 3 s with the dim filter's image off, "Mirror1" at 5 s, "Mirror2" at 8 s with its
//     sound, "EndingText" at 11 s, and the title behind a black curtain of 3 s at 16 s.
//   - any other: the base fade, after which the screenshot event is logged.
//
// Leaving (OnClosed), then the base fade out: "MenuDialog" slides out; "CreditsDialog" and
// "TutorialDialog" turn the open menu's page back (CloseMenuPage) or, alone, slide out;
// "NewsDialog" stops and empties its view.
//
// Buttons (OnClickInternal), by the clicked object's name, after the base's:
//   "TutorialButton", "CreditsButton" open those dialogs; "ReviewButton" opens the store page;
//   "RequestReviewButton" asks for a review and closes (in "ReviewDialog" its closing asks);
//   "ReferenceButton" opens buildInfo.REFERENCE_URL; "SylvanBanner" and "MoorBanner" open
//   the pageUrl of the sibling apps "LATTICE" and "MOOR" (settings.coAppList);
//   "GameStartButton" loads "探求" behind the default curtain; "BookBonusButton",
//   "EsBonusButton" and "NoPlayButton" answer the bonus offer; "GetEgoButton" pays the amount
//   of "EgoBanner/EgoText" and closes; "GetButton", "ReadButton", "RejectButton" close;
//   "RestartButton" shows "Icon2" and restarts the story after RESTART_DELAY_SECONDS;
//   "StartChapterEndButton" does the same but closes instead, and leaves the click to the talk
//   scene too; "SkipButton", "CounselingButton", "RetryButtonFromDialog" and
//   "StartSylvanButton" close and leave the click to the talk scene.
//
// Resuming the app while "SylvanLockDialog" is open with Sylvan installed meanwhile hides it and
// opens "SylvanStartDialog".
//
// Deriving (the book dialogs, the rank-up and gift dialogs' contents): a class for one dialog
// derives from DialogEgo and keeps the class chain of Dialog: OnShown calls DialogEgo::OnShown
// first (args then hold the arguments in use) and fills its own contents after; OnClick asks
// DialogEgo::OnClick first and stops when it returned true; Awake, OnDisable and
// OnApplicationPause call DialogEgo's first; Render and OnClosed are best left to DialogEgo,
// which gives the dialog its entrance and exit by name. Part(), Show() and OpenDialog() help
// with the contents.
class DialogEgo : public Dialog {
 public:
  // The menu's page turn: each page step lasts WAIT_PAGE_TIME and shows at WAIT_PAGE_ALPHA.
  static constexpr float WAIT_PAGE_TIME = 0.08f;
  static constexpr float WAIT_PAGE_ALPHA = 0.9f;
  static constexpr double SLIDE_IN_SECONDS = 0.4;
  static constexpr double SLIDE_OUT_SECONDS = 0.3;
  static constexpr double TOAST_SECONDS = 1;
  static constexpr double CLOSE_DELAY_SECONDS = 1.5;
  static constexpr double RESTART_DELAY_SECONDS = 0.5;
  static constexpr double ARRANGE_SECONDS = 0.84;
  // The flavour text of the restart dialog leans by this many degrees.
  static constexpr float FLAVOR_TILT = 4.6f;
  static constexpr float SHARE_Y_ES = -654;
  static constexpr float SHARE_Y_ALONE = -454;
  static constexpr float FILL_WITHOUT_ES = 0.8f;
  static constexpr int SHARE_REMARKS = 10;
  // Income of three hours, the bonus of Es's room.
  static constexpr float ES_BONUS_SECONDS = 3 * 60 * 60;
  static constexpr std::string_view DAILY_BONUS_PARAMETER = "日替わり動画ボーナス";
  static constexpr std::string_view BETA_TAG = "Beta";

  static constexpr std::string_view MENU_DIALOG = "MenuDialog";
  static constexpr std::string_view TUTORIAL_DIALOG = "TutorialDialog";
  static constexpr std::string_view CREDITS_DIALOG = "CreditsDialog";
  static constexpr std::string_view BONUS_MOVIE_DIALOG = "BonusMovieDialog";
  static constexpr std::string_view GET_EGO_DIALOG = "GetEgoDialog";
  static constexpr std::string_view GET_DAILY_BONUS_DIALOG = "GetDailyBonusDialog";
  static constexpr std::string_view COMEBACK_DIALOG = "ComebackDialog";
  static constexpr std::string_view NEWS_DIALOG = "NewsDialog";
  static constexpr std::string_view REVIEW_DIALOG = "ReviewDialog";
  static constexpr std::string_view SYLVAN_START_DIALOG = "SylvanStartDialog";
  static constexpr std::string_view SYLVAN_LOCK_DIALOG = "SylvanLockDialog";
  static constexpr std::string_view MOOR_LOCK_DIALOG = "MoorLockDialog";
  static constexpr std::string_view READING_ROOM = "探求";
  static constexpr std::string_view ES_ROOM = "エスの部屋";
  static constexpr std::string_view TITLE_SCENE = "タイトル";

  // The dialog of that name when it is open (shown and not closing), without making it.
  static DialogEgo* OpenDialog(std::string_view dialogName);
  // The news page for the current language; empty without a news site.
  static std::string NewsAddress();

  void Awake() override;
  // Logs the click, then the base's buttons, then OnClickInternal's.
  bool OnClick(engine::GameObject* clickObject) override;
  void Render() override;
  // Stops the repeated arrangement of the flavour text.
  void OnDisable() override;
  void OnShown(const DialogArgs& newArgs) override;
  engine::Routine OnClosed() override;
  void OnApplicationPause(bool paused) override;

  // The buttons of the game's dialogs (see above); true when the click was handled.
  virtual bool OnClickInternal(engine::GameObject* clickObject);

  // Pays a bonus, counting it as a bonus video taken:
  //   - "Time": the bonus time starts and the next butterfly of the reading room waits
  //     BUTTERFLY_WAIT_BOOK minutes;
  //   - "Temp": the amount shown in "エスの部屋/EgoBanner/EgoText" is paid and the next
  //     butterfly of Es's room waits BUTTERFLY_WAIT_ES minutes; with dialog, "GetEgoDialog"
  //     shows the amount;
  //   - "DailyBonus": the amount shown in "EgoBanner/EgoText" is paid and the daily talk bonus
  //     is taken (EnableDailyBonus false).
  // Amounts are read back from what the dialog shows, so the player gets what was shown.
  void RewardForBonus(std::string_view type, bool dialog);

  // Slides the dialog in from the right (show) or out to it, by the width of its "Background"
  // (or "MainPage/Background"), keeping its height; EaseOutQuint over SLIDE_IN_SECONDS or
  // SLIDE_OUT_SECONDS of real time.
  engine::Routine SlideDialog(bool show);
  // The page turn of the menu over this dialog: the menu comes on top, its main page goes,
  // "InnerPage3" then "InnerPage2" show for WAIT_PAGE_TIME each, and this dialog shows beneath.
  engine::Routine ShowMenuPage(engine::GameObject* menu);
  // The page turn back: "InnerPage2", then "InnerPage3", then the menu's main page again.
  engine::Routine CloseMenuPage(engine::GameObject* menu);

  void OnBGMSettingChanged(bool on);
  void OnSESettingChanged(bool on);
  // Lays the flavour text of the dialog out afresh: "FlavorText" upright, the scattered
  // letters below the dialog (CommentUI) arranged again, centred in their frame and narrowed to
  // its width where they would pass it, "FlavorText" tilted by FLAVOR_TILT.
  void ArrangeText();

 protected:
  // The object at a path below the dialog, hidden ones included; null (quietly) when none.
  engine::GameObject* Part(std::string_view path) const;
  // Shows or hides the object at a path below the dialog, when there is one.
  void Show(std::string_view path, bool shown) const;
  bool Is(std::string_view dialogName) const { return name() == dialogName; }

 private:
  void ShowContents(bool opening);
  void ShowBonusOffer();
  void ShowShareDialog();
  void PayShownAmount(std::string_view path, std::string_view what);
  static void FitLetters(engine::GameObject& frame);
  engine::Routine FadeIn(double seconds);
  engine::Routine HoldCloseButton(std::string_view label);
  engine::Routine EndingScreen();
  engine::Routine AfterRestart(bool restart);
  void BindSwitch(std::string_view path, void (DialogEgo::*changed)(bool));
  // Starts a routine of the entrance, which the exit stops.
  void Appear(engine::Routine routine, std::string name);

  std::vector<engine::RoutineHandle> appearing_;
  engine::RoutineHandle arrange_;
};

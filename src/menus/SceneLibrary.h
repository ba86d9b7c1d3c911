#pragma once

#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "scene/SceneBase.h"

namespace engine {
class GameObject;
}

// The library "記録室": the EGO header and the navigation bar over two buttons, each opening a
// shelf on top of them:
//   - the book shelf (BOOK_CANVAS) with one cover per borrowed book, "Book (n)" for n = 1 to 15
//     below BOOK_LIST; a cover opens "BookDialog" with [n as text, BOOK_DIALOG_BROWSING];
//   - the frame of diagnoses (COUNSELING_CANVAS) with one slot "Result" + k per counseling kind
//     k = 1 to CounselingResult::Max() and its shadow "ShadowGroup/Shadow" + k; a slot opens
//     the result card (RESULT_CANVAS) for the stored result, the card's library variant.
// Each shelf is rebuilt when it opens and has a "BackButton" of its own as a direct child,
// which fades the shelf out (the device's back key presses it).
//
// Japanese has a frame of its own (FRAME_JA) whose slots write the type name in designed
// layouts; every other language uses FRAME_OTHERS, where each slot has one "Text" (see
// SetCounselingList). On the result shelf the header's share button shares a picture of the
// frame instead of the screen.
//
// Clicks. Unlike the other scenes, the library's own names come first and the shared buttons of
// SceneBase only after them: the header's "ShareButton" means the frame while the result shelf
// is shown.
class SceneLibrary : public SceneBase {
 public:
  static constexpr std::string_view SCENE_NAME = "記録室";

  // Paths below the controller.
  static constexpr std::string_view UI_CANVAS = "UICanvas";
  static constexpr std::string_view BOOK_CANVAS = "BookCanvas";
  static constexpr std::string_view BOOK_LIST = "BookCanvas/List/BookList";
  static constexpr std::string_view COUNSELING_CANVAS = "CounselingCanvas";
  static constexpr std::string_view COUNSELING_BACK_BUTTON = "CounselingCanvas/BackButton";
  static constexpr std::string_view FRAME_JA = "CounselingCanvas/Frame_ja";
  static constexpr std::string_view FRAME_OTHERS = "CounselingCanvas/Frame_others";
  static constexpr std::string_view RESULT_CANVAS = "ResultCanvas";

  // Names of the buttons and the parts of the shelves.
  static constexpr std::string_view BOOK_LIBRARY_BUTTON = "BookLibraryButton";
  static constexpr std::string_view COUNSELING_LIBRARY_BUTTON = "CounselingLibraryButton";
  static constexpr std::string_view BACK_BUTTON = "BackButton";
  static constexpr std::string_view RESULT_SHARE_BUTTON = "ResultShareButton";
  static constexpr std::string_view SHARE_BUTTON = "ShareButton";
  static constexpr std::string_view BOOK_PREFIX = "Book (";
  static constexpr std::string_view RESULT_PREFIX = "Result";
  static constexpr std::string_view SHADOW_PREFIX = "ShadowGroup/Shadow";
  static constexpr std::string_view TEXT = "Text";
  static constexpr std::string_view FRAGMENT = "Fragment";

  static constexpr std::string_view BOOK_DIALOG = "BookDialog";
  // The book dialog's mode for a book opened from the library: browsing, nothing to buy.
  static constexpr int BOOK_DIALOG_BROWSING = 2;
  static constexpr int BOOK_COUNT = 15;

  // The slots whose Japanese layouts differ (see SetCounselingList).
  static constexpr int SLOT_BY_LENGTH_A = 1;
  static constexpr int SLOT_TWO_LINES = 2;
  static constexpr int SLOT_BY_CHARACTER = 3;
  static constexpr int SLOT_BROKEN_LINE = 5;
  static constexpr int SLOT_BY_LENGTH_B = 6;
  static constexpr int SLOT_MIRROR = 7;
  // Slot 2's first line, and the character after which slot 5 breaks its line.
  static constexpr int TWO_LINES_FIRST = 5;
  static constexpr int BROKEN_LINE_AT = 4;

  // Real seconds: a shelf's fades, and the frame shown without the interface while it is shared.
  static constexpr double SHELF_FADE = 0.25;
  static constexpr double SHARE_HIDE_SECONDS = 0.25;

  // Here the result card's close button answers the back key, before the shelf's back button:
  // the card only shows what is stored, so nothing is lost by leaving it (after a counseling
  // the card closes only through the talk's own buttons).
  void Start() override;

  // Dispatches by the clicked object's name, logging "OnClick " + name:
  //   - BOOK_LIBRARY_BUTTON / COUNSELING_LIBRARY_BUTTON show their shelf, fade it in over
  //     SHELF_FADE and rebuild it;
  //   - BACK_BUTTON: OnClickBackKey(the button);
  //   - RESULT_SHARE_BUTTON: nothing here (the result card shares itself);
  //   - SHARE_BUTTON outside a dialog while the result shelf is shown: shares the frame;
  //   - a name holding "Book (" n ")": opens "BookDialog" with [n as text, BOOK_DIALOG_BROWSING];
  //   - a name holding "Result" and a number k: the result card shows counseling k's result;
  //   - anything else goes to SceneBase::OnClick.
  // A book or slot name without its number is logged and taken as handled.
  bool OnClick(engine::GameObject* clickObject) override;

  // Shows exactly the covers of the books borrowed (BookLevel::Get(n) >= 0, at any rank).
  void SetButtonList();
  // Shows the frame of the language, then for each counseling k the slot and its shadow exactly
  // when a result is stored, with its localized type name ("[Es]" + kind + "_型-" + result). In
  // English every "/" of a type becomes "-" and a line break, and a "--" that makes becomes "-".
  // The type goes to the slot's "Text" child when it has one; in Japanese some slots lay it out:
  //   - slots 1 and 6: the layout "Text" + n for a type of n characters, one character in each
  //     of its children "1" to "n", the other layouts ("Text" + a number) hidden;
  //   - slot 2: "Text1" the first five characters, "Text2" the rest;
  //   - slot 3: character c in "Text" + c, the children past the type emptied;
  //   - slot 5: "Text" with a line break after the fourth character;
  //   - slot 7: of its children only "Fragment" and the one named like the stored result show.
  // Where slot 1, 3 or 6 has no layout for a type that long, or slot 7 no child for the result,
  // its plain "Text" child (when it has one) shows the type instead, and the miss is logged.
  void SetCounselingList();
  // Fades the shelf of the back button (its parent) out and hides it; without a button, the one
  // named BACK_BUTTON that is shown. Nothing while a dialog is shown or without a button.
  void OnClickBackKey(engine::GameObject* backButton);
  // The frame of the current language (FRAME_JA in Japanese, else FRAME_OTHERS).
  engine::GameObject* GetResultFrame() const;

  // The localized type name of a stored result as the slots show it, English slashes split.
  static std::string SlotTypeName(const std::string& counseling, const std::string& result);
  // The number that follows `prefix` in `name` (digits up to the first non-digit); 0 when there
  // is none.
  static int NumberAfter(std::string_view name, std::string_view prefix);

 private:
  engine::GameObject* Part(std::string_view path) const;
  void OpenShelf(std::string_view shelf);
  void ShowSlot(engine::GameObject* slot, int k, const std::string& result, const std::string& type) const;
  // Shares a picture of the frame in use, with the header, the navigation and the back button
  // hidden until SHARE_HIDE_SECONDS later; the share button rests meanwhile.
  void ShareFrame(engine::GameObject* button);

  // The fade of the shelf opening or closing; a new one stops it, so that the last one wins.
  engine::RoutineHandle shelfFade_;
};

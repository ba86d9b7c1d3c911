#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/ClickReceiver.h"
#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/Easing.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class TextLocalization;

namespace engine {
class CanvasGroup;
struct Picture;
}  // namespace engine

// One argument of a dialog: a text, a whole number (a book's number, a rank) or a picture made
// while the game runs (a screen capture to share).
using DialogArg = std::variant<std::string, int, std::shared_ptr<const engine::Picture>>;
using DialogArgs = std::vector<DialogArg>;

// The base of every modal window of the game. A dialog is an object under its scene's
// "DialogCanvas", named by its dialog name, hidden until DialogManager opens it by that name;
// the manager decides when the dim filter shows and the game clock stops (see DialogManager).
//
// Lifecycle, in the order every dialog class may rely on:
//   1. Opening: the manager calls OnShown(args). The base keeps args when there are any (an
//      empty list keeps the last ones) and shows the object.
//   2. The first time the object is shown, Awake (the creation hook) gives it a canvas group
//      at opacity 0.
//   3. Each time it is shown, OnEnable draws it above the other dialogs, lets it take touches
//      and calls Render(), which fades it in over FADE_TIME.
//   4. While it is open, a new ShowDialog of its name, and the closing of a dialog above it,
//      call OnShown again: the contents are refreshed (with the stored args when none come)
//      without another fade in.
//   5. Closing: the manager starts OnClosed() on the dialog, which owns it, and waits for it to
//      end. The base lets touches through, fades out over FADE_TIME and hides the object
//      (OnDisable follows). A dialog whose close is under way is not opened again.
// Fades run on real time at the global speed, so they play while the dialog has the game
// clock paused and stand still under a global pause.
//
// Derived classes extend the virtual operations. OnClick: ask the base first and stop when it
// returned true. OnShown: call the base first, so args hold the arguments in use. OnClosed:
// do the class's own leaving, then co_await the base's routine last: it hides the object,
// which ends every routine of the dialog, this one included.
//
// Clicks of the buttons below the dialog reach OnClick (ClickReceiver), and then the manager
// and the scene controller above it.
class Dialog : public engine::Component, public engine::ClickReceiver {
 public:
  static constexpr float FADE_TIME = 0.25f;
  static constexpr std::string_view SHARE_DIALOG = "ShareDialog";
  static constexpr std::string_view SHARE_IMAGE = "ShareImage";
  // Logged when a dialog has faded in, for automated runs that take screenshots.
  static constexpr std::string_view SHOWN_EVENT = "スクリーンショット";

  // The arguments of the last opening that gave any.
  DialogArgs args;

  // The creation hook: the canvas group the fades work on, at opacity 0.
  void Awake() override;
  // Buttons every dialog knows, by name: "CloseButton", "BackButton" and "CancelButton" close
  // it (true); "CloseAllButton" closes every dialog (false, so that the class chain goes on);
  // "ShareButton" shares args[0] (text), args[1] (link) and args[2] (picture) and closes it
  // (true). Anything else: false.
  bool OnClick(engine::GameObject* clickObject) override;
  // Closes this dialog through the manager, by its object's name.
  virtual void Close();
  // Draws the dialog above the others, lets it take touches, then Render().
  void OnEnable() override;
  // The appearance: a fade in over FADE_TIME, after which SHOWN_EVENT is logged.
  virtual void Render();
  // Keeps args unless none are given and shows the object. "ShareDialog" shown from hidden
  // puts the picture of args[2] on its image "ShareImage" (anywhere below it).
  virtual void OnShown(const DialogArgs& newArgs);
  // The disappearance: touches pass, a fade out over FADE_TIME, then the object hides.
  virtual engine::Routine OnClosed();

  // args[index] as text: a text as it is, a number in decimal; empty (and logged) when there
  // is none or it is a picture.
  std::string ArgText(std::size_t index) const;
  // args[index] as a whole number: a number as it is, a text in decimal; none (and logged)
  // when there is none or it is neither.
  std::optional<int> ArgInt(std::size_t index) const;
  // The picture of args[index]; null (and logged) when there is none.
  const engine::Picture* ArgPicture(std::size_t index) const;

  // Whether the dialog is open: its object is shown (a dialog fading out still is).
  bool IsShowingDialog() const;

 protected:
  engine::CanvasGroup& canvas();
  // The text at a path below the dialog; null (and logged, naming the path) when it has none.
  TextLocalization* TextAt(std::string_view path) const;

 private:
  // Moves the opacity from where it stands to alpha along the curve.
  engine::Routine FadeTo(float alpha, engine::EasingFunction::Ease ease);
  void ShowSharePicture();

  engine::Ref<engine::CanvasGroup> canvas_;
  engine::RoutineHandle fadeIn_;
};

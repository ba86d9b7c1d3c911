#pragma once

#include <string_view>

#include "scene/Dialog.h"
#include "scene/SceneBase.h"

// The controller of the menu sample scene ("MenuSample"): the EGO header with its menu button
// and navigation bar, a bonus butterfly, and a list with one row for each of the game's dialogs,
// named by the dialog it opens. Run it with ./run --scene MenuSample to see them all; the tests
// play the menu and the bonus dialogs through it.
class SceneMenuSample : public SceneBase {
 public:
  static constexpr std::string_view SCENE_NAME = "MenuSample";
  static constexpr std::string_view DIALOG_LIST = "UICanvas/Body/DialogList/Viewport/Content";
  // The counseling whose stored result the skip dialog of the sample names.
  static constexpr std::string_view SAMPLE_COUNSELING = "診断1-1";

  // The shared buttons first (SceneBase); then a row of the list opens its dialog with
  // SampleArgs.
  bool OnClick(engine::GameObject* clickObject) override;

  // What the scenes of the game would give the dialog: the amounts of the welcome back, the
  // bonus of Es's room and the daily bonus are some hours of the current income.
  static DialogArgs SampleArgs(std::string_view dialogName);
};

#pragma once

#include <vector>

#include "engine/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that runs its click listeners when it is clicked while interactable. A button
// marked as a back button can be pressed by the device back key: the game asks for the most
// recently enabled one (a dialog's close button) before offering to quit.
class Button : public Selectable, public PointerClickHandler {
 public:
  bool backButton = false;
  EventList<> onClick;

  // Clicks the button as a pointer would (nothing when it is not active and interactable).
  void Press();
  void OnPointerClick(const PointerEvent& e) override;

  // Enabled back buttons, the most recently enabled first.
  static const std::vector<Button*>& BackButtons();
  // Presses the most recently enabled back button; false when there is none.
  static bool PressBackButton();

  void OnEnable() override;
  void OnDisable() override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    Selectable::DeclareFields(f);
    f.Add("backButton", &Button::backButton);
  }
};

}  // namespace engine

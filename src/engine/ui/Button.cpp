/*
 * Runs click listeners and keeps one shared list of enabled back buttons, newest first, whose
 * front entry the back key presses.
 */
#include "engine/ui/Button.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Button*>& BackList() {
  static std::vector<Button*> list;
  return list;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(Button);

const std::vector<Button*>& Button::BackButtons() { return BackList(); }

bool Button::PressBackButton() {
  if (BackList().empty()) return false;
  BackList().front()->Press();
  return true;
}

void Button::OnEnable() {
  if (backButton) BackList().insert(BackList().begin(), this);
}

void Button::OnDisable() {
  // Erased whatever backButton says now, since the flag may have changed since the button was
  // enabled.
  std::erase(BackList(), this);
  Selectable::OnDisable();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace engine

#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

Color Selectable::StateColor() const {
  Color c = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : hovered_ ? highlightedColor : normalColor;
  float m = colorMultiplier;
  return {std::min(c.r * m, 1.f), std::min(c.g * m, 1.f), std::min(c.b * m, 1.f), std::min(c.a * m, 1.f)};
}

void Selectable::Awake() {
  if (targetGraphic == nullptr) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
  if (!targetGraphic) return;
  targetGraphic->stateTint = transition == Transition::ColorTint ? StateColor() : Color::White();
}

void Selectable::OnDisable() {
  pressed_ = hovered_ = false;
  ApplyTint();
}

// Interactability also changes with canvas groups above, which do not tell their controls;
// the tint is therefore refreshed once per frame.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
  hovered_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(const PointerEvent&) {
  hovered_ = false;
  ApplyTint();
}

}  // namespace engine

#pragma once

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/NamedEnum.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class Transition { None = 0, ColorTint = 1 };
ENGINE_NAMED_ENUM(Transition, {"None", Transition::None}, {"ColorTint", Transition::ColorTint});

// Base of the controls (buttons, toggles, input fields): whether it reacts, and the tint its
// target graphic takes for each state (normal, pointer over it, pressed, not interactable).
// A control reacts when it is interactable and every canvas group above lets it.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }
  // The tint for the current state.
  Color StateColor() const;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("interactable", &Selectable::interactable)
        .Add("transition", &Selectable::transition)
        .Add("targetGraphic", &Selectable::targetGraphic)
        .Add("normalColor", &Selectable::normalColor)
        .Add("highlightedColor", &Selectable::highlightedColor)
        .Add("pressedColor", &Selectable::pressedColor)
        .Add("disabledColor", &Selectable::disabledColor)
        .Add("colorMultiplier", &Selectable::colorMultiplier);
  }

 protected:
  void ApplyTint();

 private:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine

#include "engine/ui/Toggle.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(isOn);
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

}  // namespace engine

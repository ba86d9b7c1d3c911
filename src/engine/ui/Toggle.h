#pragma once

#include "engine/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off control: a click flips it, its graphic (the check mark) shows while it is on, and
// its listeners hear every change of value.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool isOn = false;
  Ref<Graphic> graphic;
  EventList<bool> onValueChanged;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(const PointerEvent& e) override;
  void OnEnable() override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    Selectable::DeclareFields(f);
    f.Add("isOn", &Toggle::isOn).Add("graphic", &Toggle::graphic);
  }

 private:
  void ShowGraphic();
};

}  // namespace engine

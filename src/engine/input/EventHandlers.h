#pragma once

#include <SDL2/SDL_keycode.h>

#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/input/PointerEvent.h"

namespace engine {

// The receiver interfaces of input events. A component implements the ones it wants; the
// event system delivers an event to the nearest object, from the one hit up through its
// ancestors, that has an enabled component implementing the interface, and to every such
// component of that object (so a button inside a list takes the click, and the list the drag).
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};
// A press and release on the same object, not turned into a drag of another object.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};
// Enter and exit reach every object along the way (the hit one and each of its ancestors
// that the pointer newly entered or left), not only the nearest handler.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& e) = 0;
};
// Sent to the drag handler when a press lands, before any drag starts.
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(const PointerEvent& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& e) = 0;
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEvent& e) = 0;
};
// The selected object (an input field being edited) receives the keyboard.
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

struct KeyEvent {
  SDL_Keycode key = SDLK_UNKNOWN;
  Uint16 modifiers = 0;
};

class KeyboardHandler {
 public:
  virtual ~KeyboardHandler() = default;
  // Returns whether the key was used (an unused Escape becomes the back key).
  virtual bool OnKeyDown(const KeyEvent& e) = 0;
  // Committed text, in UTF-8.
  virtual void OnTextInput(std::string_view text) = 0;
  // The input method's text being composed (not yet committed) and its cursor in code points;
  // empty text ends the composition.
  virtual void OnTextComposition(std::string_view text, int cursor) = 0;
};

// The enabled components of the object that implement H.
template <class H>
std::vector<H*> HandlersOn(GameObject* object) {
  std::vector<H*> out;
  if (object == nullptr || !object->IsAlive() || !object->activeInHierarchy()) return out;
  for (auto& c : object->components())
    if (c->IsAlive() && c->isActiveAndEnabled())
      if (H* h = dynamic_cast<H*>(c.get())) out.push_back(h);
  return out;
}

// The nearest object from this one up that has an enabled H.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
  for (GameObject* o = object; o != nullptr; o = o->parent())
    if (!HandlersOn<H>(o).empty()) return o;
  return nullptr;
}

// Delivers to every enabled H of the object alone; returns whether there was one.
template <class H, class F>
bool ExecuteOn(GameObject* object, F&& deliver) {
  std::vector<H*> handlers = HandlersOn<H>(object);
  for (H* h : handlers) deliver(*h);
  return !handlers.empty();
}

// Delivers to the nearest object that handles H; returns that object (null when none).
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* object, F&& deliver) {
  GameObject* target = GetEventHandler<H>(object);
  if (target != nullptr) ExecuteOn<H>(target, deliver);
  return target;
}

}  // namespace engine

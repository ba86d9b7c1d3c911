#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

// Typed messages. A message is a call on a small receiver interface (click, update-button,
// animation event...) that components implement; delivery finds the receivers by dynamic
// cast. Each object's component list is copied before delivery, so receivers may add, remove
// or destroy components and objects while a message is under way; destroyed ones are skipped.

// The object alone.
template <class Receiver, class F>
void SendMessage(GameObject* object, F&& deliver) {
  if (object == nullptr || !object->IsAlive()) return;
  std::vector<Component*> snapshot;
  for (auto& c : object->components()) snapshot.push_back(c.get());
  for (Component* c : snapshot)
    if (c->IsAlive())
      if (auto* receiver = dynamic_cast<Receiver*>(c)) deliver(*receiver);
}

// The object, then each of its ancestors up to the root.
template <class Receiver, class F>
void SendMessageUpwards(GameObject* object, F&& deliver) {
  std::vector<GameObject*> chain;
  for (GameObject* o = object; o != nullptr; o = o->parent()) chain.push_back(o);
  for (GameObject* o : chain) SendMessage<Receiver>(o, deliver);
}

// The object and all its descendants in tree order; inactive ones only when asked.
template <class Receiver, class F>
void BroadcastMessage(GameObject* object, F&& deliver, bool includeInactive = false) {
  if (object == nullptr) return;
  std::vector<GameObject*> objects;
  object->VisitTree(includeInactive, [&](const GameObject& o) {
    objects.push_back(const_cast<GameObject*>(&o));
    return true;
  });
  for (GameObject* o : objects) SendMessage<Receiver>(o, deliver);
}

}  // namespace engine

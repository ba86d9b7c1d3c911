#include "engine/Component.h"

#include <algorithm>

#include "engine/ComponentType.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

Component::~Component() {
  if (!routines_.empty() && Engine::Exists()) Engine::Current().routines().StopOwnedBy(this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

const std::string& Component::TypeName() const { return type_->name; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (destroyed_ || gameObject_ == nullptr || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    ComponentAccess::Enable(*this);
  } else if (onEnableCalled_) {
    ComponentAccess::Disable(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  if (!routine.Valid()) return {};
  if (destroyed_ || gameObject_ == nullptr || !gameObject_->activeInHierarchy()) {
    Log::Warning("Routine '", name, "' was not started: the object '",
                 gameObject_ != nullptr ? gameObject_->Path() : std::string("?"), "' is inactive");
    return {};
  }
  std::erase_if(routines_, [](const std::weak_ptr<RoutineState>& w) {
    auto s = w.lock();
    return !s || s->Done();
  });
  return RoutineHandle(Engine::Current().routines().Start(this, std::move(routine), std::move(name)));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  auto state = handle.Lock();
  if (state && state->owner == this) Engine::Current().routines().Stop(state);
}

void Component::StopAllRoutines() {
  if (Engine::Exists()) Engine::Current().routines().StopOwnedBy(this);
}

void ComponentAccess::Awake(Component& c) {
  if (c.awakeCalled_) return;
  c.awakeCalled_ = true;
  c.Awake();
}

void ComponentAccess::Enable(Component& c) {
  if (c.onEnableCalled_ || c.destroyed_) return;
  c.onEnableCalled_ = true;
  c.OnEnable();
  // OnEnable may have disabled or destroyed the component again.
  if (!c.onEnableCalled_ || c.destroyed_) return;
  Engine& engine = Engine::Current();
  if (c.started_) {
    engine.RegisterForUpdates(&c);
  } else {
    engine.EnqueueStart(&c);
  }
}

void ComponentAccess::Disable(Component& c) {
  if (!c.onEnableCalled_) return;
  c.onEnableCalled_ = false;
  Engine::Current().UnregisterFromUpdates(&c);
  c.OnDisable();
}

void ComponentAccess::Teardown(Component& c) {
  Disable(c);
  Engine::Current().routines().StopOwnedBy(&c);
  if (c.awakeCalled_ && !c.destroyCalled_) {
    c.destroyCalled_ = true;
    c.OnDestroy();
  }
}

}  // namespace engine

namespace engine {

void ComponentAccess::SetOwner(Component& c, GameObject* owner, const ComponentType* type) {
  c.gameObject_ = owner;
  c.type_ = type;
  c.callbacks_ = type->callbacks;
}

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct ComponentType;

// Behaviour attached to a GameObject. The engine calls the lifecycle callbacks below in a
// fixed order, which the whole game relies on:
//
// Creation and enabling
//   - Awake runs once, when the component first finds its object active in the hierarchy:
//     at once in AddComponent on an active object, otherwise when the object (or an
//     ancestor) is first activated. Serialized fields of a scene or prefab are already set.
//   - OnEnable runs right after Awake and again every time the component becomes enabled
//     and active in the hierarchy (SetEnabled(true), or the object becoming active).
//     Per object, each component runs Awake then OnEnable before the next component starts.
//   - A freshly loaded scene runs, for its objects in tree order (parent before children,
//     children in sibling order), Awake and OnEnable of every component of the active
//     objects, only after the whole file has been built and its references resolved.
//   - A component created inside another component's callback runs its Awake and OnEnable
//     immediately, inside that call.
// Start
//   - Start runs once, before the component's first FixedUpdate, Update or LateUpdate. Start
//     passes run at the beginning of each frame and again just before the Update pass, so a
//     component created during the fixed steps starts in the same frame, while one created
//     during Update or later starts at the beginning of the next frame.
// Every frame (see Engine::Step for the whole frame)
//   - FixedUpdate, zero or more times per frame, one per fixed step of scaled time.
//   - Update once per frame; then the routines resume; then LateUpdate.
//   - Only started, enabled components of active objects are called, in the order in which
//     they became enabled. A component that does not override Update, FixedUpdate or
//     LateUpdate is never put in that list and costs nothing per frame.
// Disabling and destruction
//   - SetActive(false) on an object runs OnDisable on every enabled component of it and of
//     its active descendants, in tree order, and stops the routines they own.
//   - SetEnabled(false) runs OnDisable but does not stop the component's routines.
//   - Destroy marks the object at once (lookups no longer find it, its routines stop, it is
//     no longer updated) and tears it down at the end of the frame: OnDisable for enabled
//     components, then OnDestroy for every component that ran Awake, parent before children.
// Application events
//   - OnApplicationPause(true/false) and OnLowMemory reach every awake component of every
//     live object, in tree order.
//
// Override the callbacks in a public section of the derived class: the engine detects at
// compile time which of the per-frame callbacks a type overrides.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnLowMemory() {}

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return onEnableCalled_; }

  // The registered type name ("" for types that were never registered by name).
  const std::string& TypeName() const;
  const ComponentType& Type() const { return *type_; }

  // Routines: see Routine.h for how they run. The routine belongs to this component and
  // stops when the object becomes inactive or is destroyed, or through its handle. Starting
  // a routine on a component whose object is inactive logs a warning and returns an empty
  // handle. A callable is kept alive for the whole routine, so lambdas may capture freely.
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  template <class F>
    requires std::is_invocable_r_v<Routine, F&>
  RoutineHandle StartRoutine(F&& factory, std::string name = {}) {
    return StartRoutine(Routine::Invoke(std::forward<F>(factory)), std::move(name));
  }
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentAccess;
  friend class RoutineScheduler;
  void SetEnabledFlag(bool enabled) { enabled_ = enabled; }

  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awakeCalled_ = false;
  bool onEnableCalled_ = false;
  bool started_ = false;
  bool queuedForStart_ = false;
  bool destroyCalled_ = false;
  unsigned callbacks_ = 0;
  int updateSlot_[3] = {-1, -1, -1};
  // The update pass that last called it, per list, so that a component switched off and on
  // again during a pass, which puts it back at the end of the list, is not called twice.
  long long lastPass_[3] = {-1, -1, -1};
  std::vector<std::weak_ptr<RoutineState>> routines_;
};

// The engine's side of the lifecycle: the steps that GameObject and Engine take on a
// component. Game code never calls these.
class ComponentAccess {
 public:
  static void Awake(Component& c);
  // OnEnable, then queue for Start or register for the per-frame lists.
  static void Enable(Component& c);
  static void Disable(Component& c);
  // OnDisable (if enabled), stop its routines, OnDestroy (if it ever woke).
  static void Teardown(Component& c);
  static bool Started(const Component& c) { return c.started_; }
  static void MarkStarted(Component& c) { c.started_ = true; }
  static bool& QueuedForStart(Component& c) { return c.queuedForStart_; }
  static unsigned Callbacks(const Component& c) { return c.callbacks_; }
  static int& UpdateSlot(Component& c, int which) { return c.updateSlot_[which]; }
  static long long& LastPass(Component& c, int which) { return c.lastPass_[which]; }
  static void SetOwner(Component& c, GameObject* owner, const ComponentType* type);
  static void MarkDestroyed(Component& c) { c.destroyed_ = true; }
  static std::vector<std::weak_ptr<RoutineState>>& Routines(Component& c) { return c.routines_; }
};

}  // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace engine {

class Component;
class GameObject;

// The engine: the object tree's scenes, the frame clock, the routines and the frame loop.
// Exactly one exists at a time (a test makes its own); Current() reaches it from anywhere.
//
// One frame (Step):
//   1. the frame clock advances by the real frame time (fixed steps are counted);
//   2. frame-begin hooks (the platform layer reads input and window events here);
//   3. pending scene loads and asynchronous loading operations advance;
//   4. Start pass;
//   5. the fixed steps: each runs FixedUpdate on every started, enabled component;
//   6. Start pass (components created during the fixed steps);
//   7. Update;
//   8. routine pass: routines waiting for the next frame, a time, a predicate or a routine;
//   9. LateUpdate;
//  10. render hooks (drawing);
//  11. routines waiting for the end of the frame;
//  12. destruction of the objects and components marked during the frame;
//  13. frame-end hooks (the player store writes behind here).
//
// When the engine shuts down (the application quits), the quit hooks run first, while every
// object is still alive; then every scene is torn down.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  void Step(double realDeltaSeconds);
  // Steps frames of the given length until the predicate holds or maxFrames have run; returns
  // whether it held (tests use this as their watchdog).
  bool StepUntil(const std::function<bool()>& done, int maxFrames, double frameSeconds = 1.0 / 60);
  void StepFrames(int frames, double frameSeconds = 1.0 / 60);

  FrameClock& clock() { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  SceneManager& scenes() { return scenes_; }

  // Application events from the platform, delivered to every awake component of every live
  // object in tree order.
  void RaiseApplicationPause(bool paused);
  void RaiseLowMemory();
  bool applicationPaused() const { return applicationPaused_; }

  // Hooks for the layers above: the platform, drawing and persistence.
  using Hook = std::function<void()>;
  int AddFrameBeginHook(Hook hook) { return AddHook(frameBegin_, std::move(hook)); }
  int AddRenderHook(Hook hook) { return AddHook(render_, std::move(hook)); }
  int AddFrameEndHook(Hook hook) { return AddHook(frameEnd_, std::move(hook)); }
  int AddQuitHook(Hook hook) { return AddHook(quit_, std::move(hook)); }
  void RemoveHook(int id);

  // Asks the application to quit at the end of the frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Bookkeeping called by GameObject and Component.
  void EnqueueStart(Component* component);
  void RegisterForUpdates(Component* component);
  void UnregisterFromUpdates(Component* component);
  void EnqueueDestroy(Object* object);
  void Graveyard(std::unique_ptr<GameObject> object);
  void Graveyard(std::unique_ptr<Component> component);
  void ProcessDestroyQueue();

  size_t UpdateListSize(int which) const;

 private:
  struct HookEntry {
    int id;
    Hook hook;
  };
  int AddHook(std::vector<HookEntry>& list, Hook hook);
  static void RunHooks(const std::vector<HookEntry>& list);
  void RunPendingStarts();
  void RunUpdatePass(int which);
  void CompactUpdateList(int which);
  template <class F>
  void ForEachLiveComponent(F&& f);

  FrameClock clock_;
  RoutineScheduler routines_;
  SceneManager scenes_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Component*> updateLists_[3];
  bool updateListDirty_[3] = {false, false, false};
  long long updatePass_ = 0;
  struct DestroyEntry {
    Object* object;
    std::weak_ptr<char> life;
  };
  std::vector<DestroyEntry> destroyQueue_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<HookEntry> frameBegin_, render_, frameEnd_, quit_;
  int nextHookId_ = 1;
  bool applicationPaused_ = false;
  bool quitRequested_ = false;
  bool shuttingDown_ = false;
};

}  // namespace engine

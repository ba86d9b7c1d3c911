#include "engine/Engine.h"

#include <cassert>

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

Engine* current = nullptr;

enum UpdateList { LIST_FIXED = 0, LIST_UPDATE = 1, LIST_LATE = 2 };
constexpr unsigned LIST_BITS[3] = {CALLBACK_FIXED_UPDATE, CALLBACK_UPDATE, CALLBACK_LATE_UPDATE};

}  // namespace

Engine::Engine() {
  assert(current == nullptr && "only one engine may exist at a time");
  current = this;
}

Engine::~Engine() {
  shuttingDown_ = true;
  RunHooks(quit_);
  scenes_.TearDownAll();
  ProcessDestroyQueue();
  deadObjects_.clear();
  deadComponents_.clear();
  current = nullptr;
}

Engine& Engine::Current() {
  assert(current != nullptr && "no engine exists");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

int Engine::AddHook(std::vector<HookEntry>& list, Hook hook) {
  int id = nextHookId_++;
  list.push_back({id, std::move(hook)});
  return id;
}

void Engine::RemoveHook(int id) {
  for (auto* list : {&frameBegin_, &render_, &frameEnd_, &quit_})
    std::erase_if(*list, [id](const HookEntry& e) { return e.id == id; });
}

void Engine::RunHooks(const std::vector<HookEntry>& list) {
  // A copy, so that a hook may add or remove hooks.
  std::vector<HookEntry> copy = list;
  for (auto& entry : copy) entry.hook();
}

void Engine::Step(double realDeltaSeconds) {
  int steps = clock_.BeginFrame(realDeltaSeconds);
  RunHooks(frameBegin_);
  scenes_.ProcessLoads();
  RunPendingStarts();
  for (int i = 0; i < steps; ++i) {
    clock_.fixedTime += FrameClock::FIXED_DELTA;
    clock_.inFixedStep = true;
    RunUpdatePass(LIST_FIXED);
    clock_.inFixedStep = false;
  }
  RunPendingStarts();
  RunUpdatePass(LIST_UPDATE);
  routines_.ResumeFramePass(clock_.frameCount, clock_.time, clock_.unscaledTime);
  RunUpdatePass(LIST_LATE);
  RunHooks(render_);
  routines_.ResumeEndOfFramePass(clock_.frameCount);
  ProcessDestroyQueue();
  RunHooks(frameEnd_);
}

bool Engine::StepUntil(const std::function<bool()>& done, int maxFrames, double frameSeconds) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step(frameSeconds);
  }
  return done();
}

void Engine::StepFrames(int frames, double frameSeconds) {
  for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

void Engine::EnqueueStart(Component* component) {
  bool& queued = ComponentAccess::QueuedForStart(*component);
  if (queued) return;
  queued = true;
  startQueue_.emplace_back(component);
}

void Engine::RunPendingStarts() {
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    if (c == nullptr) continue;
    ComponentAccess::QueuedForStart(*c) = false;
    if (ComponentAccess::Started(*c) || !c->isActiveAndEnabled()) continue;
    ComponentAccess::MarkStarted(*c);
    c->Start();
    if (c->isActiveAndEnabled() && c->IsAlive()) RegisterForUpdates(c);
  }
  startQueue_.clear();
}

void Engine::RegisterForUpdates(Component* component) {
  unsigned callbacks = ComponentAccess::Callbacks(*component);
  for (int which = 0; which < 3; ++which) {
    int& slot = ComponentAccess::UpdateSlot(*component, which);
    if ((callbacks & LIST_BITS[which]) == 0 || slot >= 0) continue;
    slot = static_cast<int>(updateLists_[which].size());
    updateLists_[which].push_back(component);
  }
}

void Engine::UnregisterFromUpdates(Component* component) {
  for (int which = 0; which < 3; ++which) {
    int& slot = ComponentAccess::UpdateSlot(*component, which);
    if (slot < 0) continue;
    updateLists_[which][static_cast<size_t>(slot)] = nullptr;
    updateListDirty_[which] = true;
    slot = -1;
  }
}

void Engine::RunUpdatePass(int which) {
  auto& list = updateLists_[which];
  const long long pass = ++updatePass_;
  // Indexing (rather than iterators) keeps the walk valid while callbacks append to the list;
  // removals leave holes that are closed once the walk is over.
  for (size_t k = 0; k < list.size(); ++k) {
    Component* c = list[k];
    if (c == nullptr || !c->IsAlive()) continue;
    long long& last = ComponentAccess::LastPass(*c, which);
    if (last == pass) continue;
    last = pass;
    switch (which) {
      case LIST_FIXED: c->FixedUpdate(); break;
      case LIST_UPDATE: c->Update(); break;
      default: c->LateUpdate(); break;
    }
  }
  if (updateListDirty_[which]) CompactUpdateList(which);
}

void Engine::CompactUpdateList(int which) {
  auto& list = updateLists_[which];
  size_t out = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    Component* c = list[k];
    if (c == nullptr) continue;
    ComponentAccess::UpdateSlot(*c, which) = static_cast<int>(out);
    list[out++] = c;
  }
  list.resize(out);
  updateListDirty_[which] = false;
}

size_t Engine::UpdateListSize(int which) const {
  size_t n = 0;
  for (Component* c : updateLists_[which]) n += c != nullptr;
  return n;
}

void Engine::EnqueueDestroy(Object* object) { destroyQueue_.push_back({object, object->life_}); }

void Engine::Graveyard(std::unique_ptr<GameObject> object) { deadObjects_.push_back(std::move(object)); }

void Engine::Graveyard(std::unique_ptr<Component> component) { deadComponents_.push_back(std::move(component)); }

void Engine::ProcessDestroyQueue() {
  // Teardown callbacks may destroy more objects; they join the queue and are handled here too.
  while (!destroyQueue_.empty()) {
    auto batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& entry : batch)
      if (!entry.life.expired()) GameObject::DestroyNow(entry.object);
  }
  deadComponents_.clear();
  deadObjects_.clear();
}

template <class F>
void Engine::ForEachLiveComponent(F&& f) {
  for (Scene* scene : scenes_.LoadedScenes()) {
    for (GameObject* root : scene->RootSnapshot()) {
      root->VisitTree(false, [&](const GameObject& o) {
        std::vector<Component*> snapshot;
        for (auto& c : o.components()) snapshot.push_back(c.get());
        for (Component* c : snapshot)
          if (c->IsAlive()) f(*c);
        return true;
      });
    }
  }
}

void Engine::RaiseApplicationPause(bool paused) {
  applicationPaused_ = paused;
  ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::RaiseLowMemory() {
  ForEachLiveComponent([](Component& c) { c.OnLowMemory(); });
}

}  // namespace engine

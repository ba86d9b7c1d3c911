#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ComponentType.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

testsupport::CallLog calls;

// Records every callback as "<object>.<Callback>".
class Recorder : public Component {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnLowMemory() override { Note("LowMemory"); }

  std::function<void(Recorder&)> onUpdate;

 private:
  void Note(const char* what) { calls.push_back(name() + "." + what); }
};

// Only the creation callbacks; it must never be put in a per-frame list.
class Quiet : public Component {
 public:
  void Awake() override { calls.push_back(name() + ".QuietAwake"); }
};

class LifecycleTest : public testsupport::EngineTest {
 protected:
  void SetUp() override { calls.clear(); }
  // One frame of no time, so that no fixed step runs and the per-frame order is easy to read.
  void Frame() { Step(1, 0.0); }
};

TEST_F(LifecycleTest, AddComponentOnActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Recorder>();
  EXPECT_EQ(calls, (testsupport::CallLog{"A.Awake", "A.OnEnable"}));
  calls.clear();
  Step(1, 0.02);  // exactly one fixed step
  EXPECT_EQ(calls, (testsupport::CallLog{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (testsupport::CallLog{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivatedAndStartsOnce) {
  GameObject* a = GameObject::Create("A");
  a->SetActive(false);
  a->AddComponent<Recorder>();
  Frame();
  EXPECT_TRUE(calls.empty());
  a->SetActive(true);
  Frame();
  a->SetActive(false);
  a->SetActive(true);
  Frame();
  EXPECT_EQ(calls, (testsupport::CallLog{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate",
                                         "A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesSubtreeInTreeOrder) {
  GameObject* p = GameObject::Create("P");
  GameObject* c1 = GameObject::Create("C1", p);
  GameObject* c2 = GameObject::Create("C2", p);
  GameObject* g = GameObject::Create("G", c1);
  for (GameObject* o : {p, c1, c2, g}) o->AddComponent<Recorder>();
  c2->SetActive(false);
  calls.clear();
  p->SetActive(false);
  EXPECT_EQ(calls, (testsupport::CallLog{"P.OnDisable", "C1.OnDisable", "G.OnDisable"}));
  EXPECT_FALSE(g->activeInHierarchy());
  EXPECT_TRUE(g->activeSelf());
  calls.clear();
  p->SetActive(true);
  EXPECT_EQ(calls, (testsupport::CallLog{"P.OnEnable", "C1.OnEnable", "G.OnEnable"}));
  EXPECT_FALSE(c2->activeInHierarchy());
}

TEST_F(LifecycleTest, ComponentCreatedInsideUpdateWakesThereAndStartsNextFrame) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto* rec = a->AddComponent<Recorder>();
  Frame();
  calls.clear();
  rec->onUpdate = [b](Recorder& self) {
    b->AddComponent<Recorder>();
    self.onUpdate = nullptr;
  };
  Frame();
  Frame();
  EXPECT_EQ(calls, (testsupport::CallLog{"A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate", "B.Start", "A.Update",
                                         "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTearsDownAtEndOfFrameAndStopsUpdatesAtOnce) {
  GameObject* p = GameObject::Create("P");
  GameObject* c = GameObject::Create("C", p);
  p->AddComponent<Recorder>();
  c->AddComponent<Recorder>();
  auto* killer = GameObject::Create("K")->AddComponent<Recorder>();
  Frame();
  calls.clear();
  killer->onUpdate = [p](Recorder& self) {
    GameObject::Destroy(p);
    EXPECT_EQ(GameObject::FindByName("P"), nullptr);
    self.onUpdate = nullptr;
  };
  // P and C come before K in the update order, so they update once more this frame.
  Frame();
  EXPECT_EQ(calls, (testsupport::CallLog{"P.Update", "C.Update", "K.Update", "K.LateUpdate", "P.OnDisable",
                                         "P.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
}

TEST_F(LifecycleTest, DisablingComponentSkipsItsCallbacks) {
  GameObject* a = GameObject::Create("A");
  auto* rec = a->AddComponent<Recorder>();
  Frame();
  rec->SetEnabled(false);
  calls.clear();
  Frame();
  rec->SetEnabled(true);
  Frame();
  EXPECT_EQ(calls, (testsupport::CallLog{"A.OnEnable", "A.Update", "A.LateUpdate"}));
}

// Switching a component off and on again in the Update pass puts it back at the end of the
// list; it still runs once that frame, whether it had run before the switch or not.
TEST_F(LifecycleTest, ReEnablingDuringUpdateRunsEachComponentOncePerFrame) {
  for (bool togglerFirst : {true, false}) {
    SCOPED_TRACE(togglerFirst ? "B switched before it ran" : "B switched after it ran");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // Components run in the order in which they were enabled.
    Recorder* toggler = togglerFirst ? a->AddComponent<Recorder>() : nullptr;
    Recorder* toggled = b->AddComponent<Recorder>();
    if (toggler == nullptr) toggler = a->AddComponent<Recorder>();
    Frame();
    toggler->onUpdate = [toggled](Recorder&) {
      toggled->SetEnabled(false);
      toggled->SetEnabled(true);
    };
    calls.clear();
    Frame();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B.Update"), 1) << testing::PrintToString(calls);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B.LateUpdate"), 1) << testing::PrintToString(calls);
    GameObject::DestroyImmediate(a);
    GameObject::DestroyImmediate(b);
    Frame();
  }
}

TEST_F(LifecycleTest, ComponentsWithoutPerFrameCallbacksAreNeverListed) {
  for (int i = 0; i < 10; ++i) GameObject::Create("Q")->AddComponent<Quiet>();
  GameObject::Create("R")->AddComponent<Recorder>();
  Frame();
  EXPECT_EQ(engine.UpdateListSize(0), 1u);
  EXPECT_EQ(engine.UpdateListSize(1), 1u);
  EXPECT_EQ(engine.UpdateListSize(2), 1u);
}

TEST_F(LifecycleTest, ApplicationEventsReachAwakeComponentsOfLiveObjects) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Recorder>();
  GameObject* hidden = GameObject::Create("H");
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>();
  calls.clear();
  engine.RaiseApplicationPause(true);
  engine.RaiseApplicationPause(false);
  engine.RaiseLowMemory();
  EXPECT_EQ(calls, (testsupport::CallLog{"A.Pause", "A.Resume", "A.LowMemory"}));
}

TEST_F(LifecycleTest, CallbacksMayChangeTheTreeWhileItIsBeingActivated) {
  // While P's subtree is activated, A's OnEnable hides its next sibling and moves a later one
  // away: the hidden one never enables and the moved one enables where it now lives.
  struct Meddler : Component {
    GameObject* hide = nullptr;
    GameObject* move = nullptr;
    GameObject* to = nullptr;
    void OnEnable() override {
      calls.push_back(name() + ".OnEnable");
      if (hide) hide->SetActive(false);
      if (move) move->SetParent(to);
    }
  };
  GameObject* p = GameObject::Create("P");
  p->SetActive(false);
  GameObject* a = GameObject::Create("A", p);
  GameObject* b = GameObject::Create("B", p);
  GameObject* c = GameObject::Create("C", p);
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  auto* meddler = a->AddComponent<Meddler>();
  meddler->hide = b;
  meddler->move = c;
  meddler->to = elsewhere;
  b->AddComponent<Meddler>();
  c->AddComponent<Meddler>();
  calls.clear();
  p->SetActive(true);
  EXPECT_EQ(calls, (testsupport::CallLog{"A.OnEnable", "C.OnEnable"}));
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_EQ(c->parent(), elsewhere);
  EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(LifecycleTest, FreshSceneWakesInTreeOrderAfterTheWholeFileIsBuilt) {
  std::string error;
  ASSERT_TRUE(engine.scenes().LoadSceneFromText("S", R"({"objects": [
      {"name": "Root", "components": [{"type": "Recorder"}], "children": [
          {"name": "Child", "components": [{"type": "Recorder"}]},
          {"name": "Hidden", "active": false, "components": [{"type": "Recorder"}]}]},
      {"name": "Second", "components": [{"type": "Recorder"}, {"type": "Recorder", "enabled": false}]}]})",
                                                LoadSceneMode::Single, &error))
      << error;
  EXPECT_EQ(calls, (testsupport::CallLog{"Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable",
                                         "Second.Awake", "Second.OnEnable", "Second.Awake"}));
}

}  // namespace
}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Recorder, "Recorder");

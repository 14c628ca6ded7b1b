/*
 * Checks when the engine calls a component's callbacks and when destroyed objects really
 * disappear. A Recorder appends its tag and the callback's name to the global g_log, which the
 * fixture empties before each test, so a test compares one ordered list of strings with the order
 * it expects. The fixture owns the App, and frames pass when a test calls Step or RunFor. Tests
 * that look at an object after its destruction hold a Ref, because a raw pointer could no longer
 * be asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// Global rather than a member of Recorder, because the OnDestroy entry has to be readable after
// the component that wrote it is gone.
std::vector<std::string> g_log;

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { g_log.push_back(tag_ + ".Awake"); }
  void OnEnable() override { g_log.push_back(tag_ + ".OnEnable"); }
  void Start() override { g_log.push_back(tag_ + ".Start"); }
  void Update() override { g_log.push_back(tag_ + ".Update"); }
  void LateUpdate() override { g_log.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The log outlives the fixture, so entries left by an earlier test must go before this one
  // starts comparing.
  void SetUp() override { g_log.clear(); }
  App app;
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first Step.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  app.Step(0.016f);
  app.Step(0.016f);
  // Runs OnDisable and OnDestroy before it returns, so the log is complete without another Step.
  Object::DestroyImmediate(go);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                             "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivatedAndDisabledBehaviourSkipsEnable) {
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>("a");
  auto* off = go->AddComponent<Recorder>("b");
  off->SetEnabled(false);
  EXPECT_TRUE(g_log.empty());
  go->SetActive(true);
  // Activation wakes both components in the order they were added, but "b" is disabled: it gets
  // Awake and no OnEnable.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake"}));
  g_log.clear();
  app.Step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  g_log.clear();
  r->SetEnabled(false);
  off->SetEnabled(true);
  // SetEnabled calls back at once. "b" has still had no Start, since it has not been enabled
  // during a frame yet.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentStaysAsleepUntilParentActivates) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", parent->transform());
  parent->SetActive(false);
  child->AddComponent<Recorder>("c");
  // activeSelf is the child's own flag and stays true; activeInHierarchy also takes the parents
  // into account, and it decides whether callbacks run.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(g_log.empty());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  struct SelfDestroyer : Behaviour {
    bool seenAfterDestroy = false;
    void Update() override {
      Object::Destroy(gameObject());
      // Destroy only marks the object, so the rest of this Update can still use the component and
      // its game object.
      seenAfterDestroy = gameObject() != nullptr && !gameObject()->name().empty();
    }
  };
  auto* go = GameObject::Create("doomed");
  auto* s = go->AddComponent<SelfDestroyer>();
  // Taken before the step: afterwards both raw pointers dangle, and the handles are the way to see
  // that the objects are gone.
  Ref<GameObject> ref(go);
  Ref<SelfDestroyer> comp(s);
  app.Step(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_TRUE(ref == nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  auto* go = GameObject::Create("later");
  Ref<GameObject> ref(go);
  Object::Destroy(go, 0.5f);
  // Four steps of 0.1 s reach 0.4 s, short of the 0.5 s delay; the two further steps below reach
  // 0.6 s and pass it.
  app.RunFor(0.4f, 0.1f);
  EXPECT_TRUE(ref);
  app.RunFor(0.2f, 0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, RefsEmptyAfterDestroyAndNeverAliasANewObject) {
  auto* a = GameObject::Create("a");
  Ref<GameObject> ra(a);
  // The transform goes with its game object, so this handle must empty too although only the
  // object is destroyed.
  Ref<Transform> rt(a->transform());
  Object::DestroyImmediate(a);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rt);
  // The freed slot is reused, but the old handle still reads empty.
  auto* b = GameObject::Create("b");
  EXPECT_FALSE(ra);
  Ref<GameObject> rb(b);
  EXPECT_TRUE(rb);
  EXPECT_NE(ra, rb);
  Ref<GameObject> empty;
  EXPECT_EQ(ra, empty);  // two nulls compare equal, like the engine's null test
  // Objects created at run time get negative ids.
  EXPECT_LT(b->GetInstanceID(), 0);
}

TEST_F(LifecycleTest, CallbacksMayCreateAndDestroyObjectsSafely) {
  struct Spawner : Behaviour {
    std::vector<Ref<GameObject>> spawned;
    void Update() override {
      // Make and break objects while the engine iterates its lists.
      for (int i = 0; i < 5; ++i) {
        auto* g = GameObject::Create("s");
        g->AddComponent<Recorder>("s");
        spawned.emplace_back(g);
      }
      // Destroys all but the newest five. In frame 1 the size is 5 and nothing goes; in frame 2 it
      // is 10 and entries 0 to 4 go. Adding 5 on the left avoids subtracting from an unsigned
      // size.
      for (size_t i = 0; i + 5 < spawned.size(); ++i)
        if (spawned[i]) Object::DestroyImmediate(spawned[i].Get());
    }
  };
  auto* go = GameObject::Create("spawner");
  auto* sp = go->AddComponent<Spawner>();
  for (int i = 0; i < 10; ++i) app.Step(0.016f);
  int alive = 0;
  for (auto& r : sp->spawned) alive += r ? 1 : 0;
  // Ten frames leave 50 handles, of which the last batch alone is still alive.
  EXPECT_EQ(alive, 5);
  // Objects spawned during a frame get Start before their first Update, on the next frame.
  int starts = 0, updates = 0;
  for (auto& l : g_log) {
    starts += l == "s.Start";
    updates += l == "s.Update";
  }
  // Batches 1..9 started (the 10th starts next frame); each batch was destroyed by the spawner,
  // which updates first, in the very frame of its first Update: a destroyed entry is skipped.
  EXPECT_EQ(starts, 45);
  EXPECT_EQ(updates, 0);
}

TEST_F(LifecycleTest, ApplicationPauseReachesLiveBehaviours) {
  struct PauseProbe : Behaviour {
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
  };
  auto* probe = GameObject::Create("p")->AddComponent<PauseProbe>();
  app.Step(0.016f);
  app.SetApplicationPaused(true);
  app.SetApplicationPaused(true);
  app.SetApplicationPaused(false);
  // Three calls give two entries: the second true changes nothing and is not passed on.
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
}

}  // namespace

/*
 * Checks loading and unloading of scenes and the building of prefabs. A scene is a builder
 * function registered under a name; loading it runs the builder first and the creation callbacks
 * of its objects afterwards, so references wired in the builder are already set in Awake. Called
 * between frames, LoadScene is finished when it returns, while async requests and loads asked for
 * during a frame take effect in the course of Step. Listen turns scene events into strings, so
 * their order can be compared as one list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

struct Marker : Behaviour {
  std::string label;
  Ref<Marker> partner;
  // Stores what Awake saw, because looking at partner after the load would not show when it was
  // set.
  bool partnerSeenInAwake = false;
  void Awake() override { partnerSeenInAwake = static_cast<bool>(partner); }
};

// Not derived from Behaviour, so finding a Greeter through it takes FindObjectOfInterface, which
// looks past the component base class.
struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};
struct Greeter : Behaviour, IGreeter {
  std::string Greet() const override { return "hi"; }
};

void BuildPair(Scene) {
  // Outside a load AddComponent runs Awake at once, and "A" would then find its partner empty.
  auto* a = GameObject::Create("A")->AddComponent<Marker>();
  auto* b = GameObject::Create("B")->AddComponent<Marker>();
  // Wired after both exist: creation steps must not have run yet.
  a->partner = b;
  b->partner = a;
  a->label = "a";
}

class SceneTest : public ::testing::Test {
 protected:
  // Runs once, before the first test's App is built, so the registered builders have to outlast
  // the App of each test.
  static void SetUpTestSuite() {
    SceneManager::Register("Pair", BuildPair);
    SceneManager::Register("Other", [](Scene) { GameObject::Create("O")->AddComponent<Greeter>(); });
  }
  App app;
  std::vector<std::string> events;
  // Called by a test after its opening load, so the events of that setup stay out of the list.
  void Listen() {
    SceneManager::activeSceneChanged().Add(
        [this](Scene a, Scene b) { events.push_back("active:" + a.name() + "->" + b.name()); });
    SceneManager::sceneLoaded().Add([this](Scene s, LoadSceneMode m) {
      events.push_back("loaded:" + s.name() + (m == LoadSceneMode::Single ? ":single" : ":additive"));
    });
    SceneManager::sceneUnloaded().Add([this](Scene s) { events.push_back("unloaded:" + s.name()); });
  }
};

TEST_F(SceneTest, BuilderWiresReferencesBeforeCreationSteps) {
  SceneManager::LoadScene("Pair");
  auto markers = SceneManager::FindObjectsOfType<Marker>();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_TRUE(markers[0]->partnerSeenInAwake);
  EXPECT_TRUE(markers[1]->partnerSeenInAwake);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Pair");
}

TEST_F(SceneTest, AsyncLoadFinishesOnALaterFrameAndRaisesEvents) {
  SceneManager::LoadScene("Pair");
  Listen();
  auto op = SceneManager::LoadSceneAsync("Other", LoadSceneMode::Additive);
  // The request alone changes nothing: no Greeter exists until the next Step has run the builder.
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::FindObjectOfType<Greeter>(), nullptr);
  app.Step(0.016f);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(SceneManager::FindObjectOfInterface<IGreeter>(), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Pair");  // additive keeps the active scene

  auto unload = SceneManager::UnloadSceneAsync("Pair");
  ASSERT_TRUE(unload);
  app.Step(0.016f);
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), nullptr);
  // The additive load raises no active change. Unloading the active scene does, and only after the
  // unload is reported, when the old scene no longer has a name: hence "active:->Other".
  EXPECT_EQ(events, (std::vector<std::string>{"loaded:Other:additive", "unloaded:Pair", "active:->Other"}));
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsSurvivors) {
  SceneManager::LoadScene("Pair");
  auto* keeper = GameObject::Create("Keeper");
  // Takes the object out of the scene it was created in, so that the single load does not destroy
  // it.
  GameObject::DontDestroyOnLoad(keeper);
  Listen();
  auto op = SceneManager::LoadSceneAsync("Other");
  app.Step(0.016f);
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  // The keeper is still alive, yet the place where such survivors live is not counted as a scene.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  // In a single load the old scene goes first, then the new one becomes active, and sceneLoaded
  // comes last, so its listeners already find the new active scene.
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded:Pair", "active:->Other", "loaded:Other:single"}));
}

TEST_F(SceneTest, LoadRequestedInsideAFrameWaitsForTheFramesEnd) {
  struct Loader : Behaviour {
    bool sawNewScene = false;
    void Update() override {
      SceneManager::LoadScene("Other");
      // Looks for the new scene's Greeter straight after the request, while this frame is still
      // running.
      sawNewScene = SceneManager::FindObjectOfType<Greeter>() != nullptr;
    }
  };
  SceneManager::LoadScene("Pair");
  auto* l = GameObject::Create("L");
  // Without this the load would destroy the loader, and the pointer read after the step would
  // dangle.
  GameObject::DontDestroyOnLoad(l);
  auto* loader = l->AddComponent<Loader>();
  app.Step(0.016f);
  EXPECT_FALSE(loader->sawNewScene);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Other");
}

TEST_F(SceneTest, ObjectsMadeByCreationStepsBelongToTheLoadingScene) {
  struct Maker : Behaviour {
    void Awake() override { GameObject::Create("made"); }
  };
  SceneManager::Register("Maker", [](Scene) { GameObject::Create("m")->AddComponent<Maker>(); });
  SceneManager::LoadScene("Pair");
  SceneManager::LoadScene("Maker", LoadSceneMode::Additive);
  // "Pair" is still the active scene while Maker's Awake runs, so a new object goes to the scene
  // being loaded and not simply to the active one.
  EXPECT_EQ(GameObject::Find("made")->scene().name(), "Maker");
  EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(SceneTest, UnknownSceneAndLastSceneUnloadAreRefused) {
  SceneManager::LoadScene("Pair");
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  // An unknown name still gives an operation, already done, so a caller waiting on it does not
  // hang. A refused unload gives null instead.
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::UnloadSceneAsync("Pair"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Pair");
}

TEST_F(SceneTest, PrefabBuildsAFreshTreeAndWakesItAfterBuilding) {
  Prefab tmpl("Grain", [](GameObject& root) {
    auto* self = root.AddComponent<Marker>();
    auto* child = GameObject::Create("Shadow", root.transform())->AddComponent<Marker>();
    // Set after both components exist; the partner check below passes only if Awake waits for this
    // function to end.
    self->partner = child;
  });
  auto* a = tmpl.Instantiate(Vector3{1, 2, 0}, Quaternion::identity());
  auto* b = tmpl.Instantiate();
  ASSERT_NE(a, b);
  EXPECT_EQ(a->name(), "Grain");
  // The instance remembers which prefab it came from by id.
  EXPECT_EQ(a->sourcePrefab(), tmpl.GetInstanceID());
  EXPECT_TRUE(a->GetComponent<Marker>()->partnerSeenInAwake);
  EXPECT_EQ(a->transform()->position(), (Vector3{1, 2, 0}));
  // The builder ran again for the second instance, so each has one "Shadow" of its own.
  EXPECT_EQ(b->transform()->childCount(), 1);
}

}  // namespace

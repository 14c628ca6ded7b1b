#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "vantic/core/SingletonComponent.h"
#include "vantic/core/SystemManager.h"

namespace {

struct Manager : Vantic::SingletonComponent<Manager> {};

// Replaces the creation step without calling it: found by the search on first use.
struct Lazy : Vantic::SingletonComponent<Lazy> {
  void Awake() override {}
};

TEST(SingletonComponentTest, FirstWinsDuplicateLosesOnlyItsComponent) {
  engine::App app;
  auto* first = engine::GameObject::Create("first")->AddComponent<Manager>();
  auto* dupObj = engine::GameObject::Create("dup");
  engine::Ref<Manager> dup = dupObj->AddComponent<Manager>();
  app.Step(0.016f);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_FALSE(dup);  // the duplicate component is gone ...
  EXPECT_NE(engine::GameObject::Find("dup"), nullptr);  // ... its object is not

  // Destroying a non-instance leaves the instance alone; destroying the instance clears it.
  auto* third = engine::GameObject::Create("third")->AddComponent<Manager>();
  engine::Object::DestroyImmediate(third);
  EXPECT_EQ(Manager::Instance(), first);
  engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(SingletonComponentTest, OverriddenCreationStepIsFoundBySearch) {
  engine::App app;
  auto* lazy = engine::GameObject::Create("lazy")->AddComponent<Lazy>();
  EXPECT_EQ(Lazy::Instance(), lazy);
}

struct Service {
  virtual ~Service() = default;
  int value = 0;
};
struct SpecialService : Service {};

TEST(SystemManagerTest, OneObjectPerExactRuntimeType) {
  engine::LogCapture log;
  auto& sm = Vantic::SystemManager::GetInstance();
  sm.Dispose();
  sm.Initialize();
  auto s = std::make_shared<Service>();
  s->value = 7;
  EXPECT_TRUE(sm.Add(s));
  EXPECT_FALSE(sm.Add(std::make_shared<Service>()));
  std::shared_ptr<Service> special = std::make_shared<SpecialService>();
  EXPECT_TRUE(sm.Add(special));  // keyed by its run-time type, not the static one
  EXPECT_EQ(sm.Get<Service>()->value, 7);
  EXPECT_NE(sm.Get<SpecialService>(), nullptr);
  EXPECT_FALSE(sm.Add(std::shared_ptr<Service>()));
  EXPECT_EQ(sm.Get<int>(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Add component is missing"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Get component is missing"), 1);
  sm.Dispose();
  EXPECT_EQ(sm.Get<Service>(), nullptr);
}

}  // namespace

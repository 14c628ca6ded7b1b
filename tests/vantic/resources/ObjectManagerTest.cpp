#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "vantic/resources/ObjectManager.h"
#include "vantic/resources/ObjectPool.h"

using namespace Vantic;
using engine::GameObject;
using engine::Prefab;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

class ObjectManagerTest : public ::testing::Test {
 protected:
  // A template whose root sits at (1, 2, 0), turned 30 degrees and scaled 2, with one child on
  // layer 3; `pooled` puts ObjectPool on the root, `rect` makes it an interface object.
  static Prefab MakeTemplate(const std::string& name, bool pooled, bool rect = false) {
    return Prefab(name, [pooled, rect](GameObject& root) {
      if (rect) root.AddComponent<engine::RectTransform>();
      root.transform()->SetLocalPosition({1, 2, 0});
      root.transform()->SetLocalEulerAngles({0, 0, 30});
      root.transform()->SetLocalScale({2, 2, 2});
      if (pooled) root.AddComponent<ObjectPool>();
      GameObject::Create("child", root.transform())->SetLayer(3);
    });
  }
  static void ExpectTemplateTransform(GameObject* g, Vector3 offset = {}) {
    auto* t = g->transform();
    EXPECT_NEAR(t->localPosition().x, 1 + offset.x, 1e-5);
    EXPECT_NEAR(t->localPosition().y, 2 + offset.y, 1e-5);
    EXPECT_NEAR(t->localEulerAngles().z, 30, 1e-3);
    EXPECT_NEAR(t->localScale().x, 2, 1e-5);
  }
  engine::App app_;
};

TEST_F(ObjectManagerTest, PooledCopyComesBackWithTheTemplatesTransform) {
  Prefab tmpl = MakeTemplate("Sparkle", true);
  GameObject* parentA = GameObject::Create("A");
  GameObject* parentB = GameObject::Create("B");
  GameObject* copy = ObjectManager::Instantiate(&tmpl, {0, 0, 20}, parentA->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Sparkle");
  EXPECT_EQ(copy->GetComponent<ObjectPool>()->TemplateID(), tmpl.GetInstanceID());
  ExpectTemplateTransform(copy, {0, 0, 20});

  // In use it is moved about; parked it waits inactive under the pool root.
  copy->transform()->SetLocalPosition({9, 9, 9});
  copy->transform()->SetLocalScale({5, 5, 5});
  ObjectManager::Destroy(copy);
  app_.Step(1 / 60.0f);  // not destroyed at the frame's end
  ASSERT_TRUE(Ref<GameObject>(copy));
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform()->parent(), ObjectManager::RootPoolObject()->transform());
  EXPECT_EQ(ObjectManager::RootPoolObject()->name(), "ObjectPool");

  ObjectManager::Destroy(copy);  // a second destroy must not queue it twice
  EXPECT_EQ(ObjectManager::ParkedCount(tmpl.GetInstanceID()), 1u);

  GameObject* again = ObjectManager::Instantiate(&tmpl, parentB->transform());
  EXPECT_EQ(again, copy);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->transform()->parent(), parentB->transform());
  ExpectTemplateTransform(again);
  EXPECT_NE(ObjectManager::Instantiate(&tmpl), copy);  // the queue is empty again: a fresh copy
}

TEST_F(ObjectManagerTest, RecycledInterfaceObjectIsAnchoredAtTheOrigin) {
  Prefab tmpl = MakeTemplate("Page", true, true);
  auto* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  GameObject* copy = ObjectManager::Instantiate(&tmpl, canvas->transform());
  auto* rt = dynamic_cast<engine::RectTransform*>(copy->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchoredPosition(), Vector2::zero());
  rt->SetAnchoredPosition({40, 50});
  ObjectManager::DestroyImmediate(copy);
  GameObject* again = ObjectManager::Instantiate(&tmpl, canvas->transform());
  ASSERT_EQ(again, copy);
  EXPECT_EQ(rt->anchoredPosition(), Vector2::zero());
  EXPECT_NEAR(rt->localScale().x, 2, 1e-5);
}

TEST_F(ObjectManagerTest, TemplateWithoutPoolIsReallyDestroyedAndAlwaysCopied) {
  Prefab tmpl = MakeTemplate("Plain", false);
  GameObject* copy = ObjectManager::Instantiate(&tmpl);
  Ref<GameObject> ref(copy);
  ObjectManager::Destroy(copy);
  EXPECT_TRUE(ref);  // at the end of the frame
  app_.Step(1 / 60.0f);
  EXPECT_FALSE(ref);
  GameObject* other = ObjectManager::Instantiate(&tmpl);
  Ref<GameObject> otherRef(other);
  ObjectManager::DestroyImmediate(other);
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(ObjectManager::Instantiate(nullptr), nullptr);
  ObjectManager::Destroy(nullptr);
}

TEST_F(ObjectManagerTest, LayerOfTheParent) {
  struct Case {
    int parentLayer;
    int rootLayer;
    int childLayer;
  };
  // Layer 0 is "no layer": the copy keeps its own.
  for (Case c : {Case{5, 5, 5}, Case{0, 0, 3}}) {
    Prefab tmpl = MakeTemplate("Layered", false);
    GameObject* parent = GameObject::Create("parent");
    parent->SetLayer(c.parentLayer);
    GameObject* copy = ObjectManager::Instantiate(&tmpl, parent->transform());
    EXPECT_EQ(copy->layer(), c.rootLayer) << "parent layer " << c.parentLayer;
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->layer(), c.childLayer) << "parent layer " << c.parentLayer;

    GameObject* made = ObjectManager::Create("Pool", parent->transform());
    EXPECT_EQ(made->layer(), c.parentLayer);
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_EQ(made->transform()->localScale(), Vector3::one());
  }
}

TEST_F(ObjectManagerTest, DestroyedParkedCopiesAreSkippedAndTheirQueueGoes) {
  Prefab tmpl = MakeTemplate("Fx", true);
  GameObject* a = ObjectManager::Instantiate(&tmpl);
  GameObject* b = ObjectManager::Instantiate(&tmpl);
  ObjectManager::Destroy(a);
  ObjectManager::Destroy(b);
  EXPECT_EQ(ObjectManager::ParkedCount(tmpl.GetInstanceID()), 2u);
  // The pool root goes (as with its scene): the parked copies go with it and drop the queue.
  engine::Object::DestroyImmediate(ObjectManager::RootPoolObject());
  EXPECT_EQ(ObjectManager::ParkedCount(tmpl.GetInstanceID()), 0u);
  GameObject* fresh = ObjectManager::Instantiate(&tmpl);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
  ObjectManager::Destroy(fresh);  // a new pool root is made on demand
  EXPECT_EQ(fresh->transform()->parent(), ObjectManager::RootPoolObject()->transform());

  // A copy carrying ObjectPool that no template made cannot come back, so it really goes.
  GameObject* loose = GameObject::Create("loose");
  loose->AddComponent<ObjectPool>();
  Ref<GameObject> looseRef(loose);
  ObjectManager::DestroyImmediate(loose);
  EXPECT_FALSE(looseRef);
}

}  // namespace

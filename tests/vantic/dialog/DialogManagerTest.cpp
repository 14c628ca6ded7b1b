// The registry: one dialog per exact class, look-ups, the shown dialog, the back key, and the
// container's registration for the life of its scene.
#include "DialogFixture.h"

namespace dialog_test {
namespace {

TEST_F(DialogTest, RegistryKeysDialogsByTheirExactClass) {
  EXPECT_EQ(manager().GetDialog<DialogA>(), a);
  EXPECT_EQ(manager().GetDialog<DialogB>(), b);
  EXPECT_EQ(manager().GetDialog<Loose>(), nullptr);
  EXPECT_EQ(manager().GetDialog<Vantic::Dialog::BaseDialog>(), nullptr);
  EXPECT_EQ(a->Background(), bg);  // given by the container
  EXPECT_EQ(b->Background(), bg);
}

TEST_F(DialogTest, SecondDialogOfAClassIsRefusedAndRemoveGoesByClass) {
  auto* other = MakeDialog<DialogA>(nullptr, "A2");
  EXPECT_FALSE(manager().Add(other));
  EXPECT_EQ(manager().GetDialog<DialogA>(), a);
  EXPECT_TRUE(manager().Remove(other));  // removes the entry of its class, a's
  EXPECT_EQ(manager().GetDialog<DialogA>(), nullptr);
  EXPECT_FALSE(manager().Remove(other));
  EXPECT_TRUE(manager().Add(other));
  EXPECT_EQ(manager().GetDialog<DialogA>(), other);
}

TEST_F(DialogTest, CurrentShowDialogFollowsRegistrationOrderAndTheBackKeyHidesIt) {
  Settle();
  EXPECT_EQ(manager().CurrentShowDialog(), nullptr);
  b->Show();
  a->Show();
  EXPECT_EQ(manager().CurrentShowDialog(), static_cast<Vantic::Dialog::IDialog*>(a));
  manager().OnAndroidBackKey();
  Settle();
  EXPECT_FALSE(a->IsShow());
  EXPECT_TRUE(b->IsShow());
  manager().HideAll();
  Settle();
  EXPECT_FALSE(manager().IsShow());
  manager().OnAndroidBackKey();  // nothing shown: nothing happens
  EXPECT_FALSE(manager().IsShow());
}

TEST_F(DialogTest, ContainerUnregistersWhenItsSceneUnloadsAndDestroyedDialogsReadAbsent) {
  engine::Object::DestroyImmediate(b->gameObject());
  EXPECT_EQ(manager().GetDialog<DialogB>(), nullptr);
  EXPECT_EQ(manager().Count(), 1u);
  engine::SceneManager::Register("Empty", [](engine::Scene) {});
  engine::SceneManager::LoadScene("Empty");
  EXPECT_EQ(manager().Count(), 0u);
  // A fresh load registers again.
  engine::SceneManager::LoadScene("Dialogs");
  EXPECT_NE(manager().GetDialog<DialogA>(), nullptr);
  EXPECT_NE(manager().GetDialog<DialogB>(), nullptr);
}

}  // namespace
}  // namespace dialog_test

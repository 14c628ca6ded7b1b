#include <gtest/gtest.h>

#include <memory>

#include "vantic/core/SystemManager.h"

namespace {

// Base sits after Other inside Derived, so a Base* and a Derived* to one object differ.
struct Other {
  virtual ~Other() = default;
  long pad[4] = {1, 2, 3, 4};
};
struct Base {
  virtual ~Base() = default;
  int b = 7;
};
struct Derived : Other, Base {
  int d = 42;
};

TEST(SystemManagerTest, ObjectAddedThroughSecondBaseIsFoundAsItsOwnType) {
  auto& sm = Vantic::SystemManager::GetInstance();
  sm.Dispose();
  sm.Initialize();
  auto derived = std::make_shared<Derived>();
  std::shared_ptr<Base> asBase = derived;
  ASSERT_NE(static_cast<void*>(asBase.get()), static_cast<void*>(derived.get()));
  ASSERT_TRUE(sm.Add(asBase));
  auto got = sm.Get<Derived>();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got.get(), derived.get());
  EXPECT_EQ(got->d, 42);
  EXPECT_EQ(got->b, 7);
  // The registry shares ownership: the object outlives the caller's pointers.
  std::weak_ptr<Derived> weak = derived;
  derived.reset();
  asBase.reset();
  got.reset();
  EXPECT_FALSE(weak.expired());
  sm.Dispose();
  EXPECT_TRUE(weak.expired());
}

}  // namespace

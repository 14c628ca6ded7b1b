// Engine systems added while a phase runs (a module installing its system on first use).
#include <gtest/gtest.h>

#include "engine/core/App.h"

namespace {

struct Late final : engine::EngineSystem {
  int runs = 0;
  void OnBeginFrame() override { ++runs; }
  int Order() const override { return -10; }
};

// Installs `Late` (which sorts before it) the first time its own hook runs.
struct Installer final : engine::EngineSystem {
  int runs = 0;
  void OnBeginFrame() override {
    ++runs;
    engine::App::Require().GetOrAddSystem<Late>();
  }
  int Order() const override { return 10; }
};

TEST(AppSystems, SystemAddedDuringPhaseNeitherRepeatsTheRunningOneNorRunsTwice) {
  engine::App app;
  auto* installer = app.AddSystem<Installer>();
  app.Step(0.016f);
  EXPECT_EQ(installer->runs, 1);  // the insertion before it must not run it again
  Late* late = app.GetSystem<Late>();
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->runs, 0);  // joins from the next phase on
  app.Step(0.016f);
  EXPECT_EQ(installer->runs, 2);
  EXPECT_EQ(late->runs, 1);
}

}  // namespace

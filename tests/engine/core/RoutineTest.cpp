/*
 * Checks how coroutines started on a component are resumed, chained, stopped and cleaned up. Host
 * supplies small routines that append to its log at the points they reach; a test starts one with
 * StartCoroutine, moves time with Step or RunFor and then compares the log. A routine runs up to
 * its first co_await inside StartCoroutine, and the rest runs during later frames, so the log
 * shows what each frame resumed. The returned handle tells whether the routine is still running,
 * also after its owner was deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Host : public Behaviour {
 public:
  std::vector<std::string> log;

  Routine Steps() {
    log.push_back("first");
    co_await NextFrame();
    log.push_back("second");
    co_await NextFrame();
    log.push_back("third");
  }
  Routine Sleep(float s) {
    co_await WaitForSeconds(s);
    // The frame number goes into the entry so that a test can check when the wait ended, not just
    // that it did.
    log.push_back("slept@" + std::to_string(Time::frameCount()));
  }
  Routine SleepReal(float s) {
    co_await WaitForSecondsRealtime(s);
    log.push_back("real@" + std::to_string(Time::frameCount()));
  }
  // The name is taken by value so that it lives in the coroutine's frame; a reference could dangle
  // once the routine is suspended.
  Routine Child(std::string name) {
    log.push_back(name + ".begin");
    co_await NextFrame();
    co_await NextFrame();
    log.push_back(name + ".end");
  }
  Routine Parent() {
    log.push_back("parent.begin");
    co_await Child("child");
    log.push_back("parent.after@" + std::to_string(Time::frameCount()));
  }
  Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await NextFrame();
    }
  }
  // Only the pointer is kept, so the caller's flag must outlive both waits. The flag has to go up
  // and then down again for the routine to finish.
  Routine Until(bool* flag) {
    auto raised = [flag] { return *flag; };
    co_await WaitUntil(raised);
    log.push_back("until");
    co_await WaitWhile(raised);
    log.push_back("while");
  }
  // Taking the shared pointer by value keeps the operation alive while the routine is suspended on
  // it.
  Routine Await(std::shared_ptr<AsyncOperation> op) {
    co_await op;
    log.push_back("op done");
  }
  Routine UntilShared(std::shared_ptr<int> state) {
    auto positive = [state] { return *state > 0; };
    co_await WaitUntil(positive);
    log.push_back("shared");
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  App app;
  // Must stay below app: members are initialised in order of declaration, so the App exists when
  // the host object is created.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOnePerFrame) {
  auto h = host->StartCoroutine(host->Steps());
  EXPECT_EQ(host->log, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(h.IsRunning());
  app.Step(0.016f);
  EXPECT_EQ(host->log.back(), "second");
  app.Step(0.016f);
  EXPECT_EQ(host->log.back(), "third");
  // The same step that logs "third" runs off the end of the body, so the handle stops running
  // without one more frame.
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, GameTimeWaitFollowsTimeScaleButRealTimeWaitDoesNot) {
  Time::SetTimeScale(0.5f);
  host->StartCoroutine(host->Sleep(1.0f));
  host->StartCoroutine(host->SleepReal(1.0f));
  // Each 0.1 s step adds 0.1 s of real time but 0.05 s of game time. Thirty steps leave room for
  // both waits to end.
  app.RunFor(3.0f, 0.1f);
  // Real time reaches 1 s on frame 10; game time (half speed) on frame 20.
  EXPECT_EQ(host->log, (std::vector<std::string>{"real@10", "slept@20"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
  host->StartCoroutine(host->Parent());
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent.begin", "child.begin"}));
  app.Step(0.016f);
  app.Step(0.016f);
  // The child needs two frames, and the parent goes on in the very frame the child ends: "@2", not
  // "@3".
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent.begin", "child.begin", "child.end", "parent.after@2"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
  auto h = host->StartCoroutine(host->Forever());
  host->SetEnabled(false);
  app.Step(0.016f);
  EXPECT_TRUE(h.IsRunning());
  // One tick from StartCoroutine and one from the step, although the component was disabled in
  // between.
  EXPECT_EQ(host->log.size(), 2u);
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  host->gameObject()->SetActive(true);
  app.Step(0.016f);
  // Deactivation ended the routine for good: activating the object again does not revive it, and
  // the count stays at 2.
  EXPECT_EQ(host->log.size(), 2u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  auto h = host->StartCoroutine(host->Forever());
  Object::DestroyImmediate(host->gameObject());
  EXPECT_FALSE(h.IsRunning());
  app.Step(0.016f);  // must not resume a routine of a destroyed component
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  host->gameObject()->SetActive(false);
  auto h = host->StartCoroutine(host->Forever());
  // A refused start gives an empty handle and does not run even the first step, which would have
  // logged "tick".
  EXPECT_FALSE(h);
  EXPECT_TRUE(host->log.empty());
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndStopAllEndsEverything) {
  host->StartCoroutine(host->Forever());
  host->StartCoroutine(host->Forever());
  host->StopAllCoroutines();
  app.Step(0.016f);
  // The two ticks come from the two starts; the step after StopAllCoroutines adds none.
  EXPECT_EQ(host->log.size(), 2u);

  host->log.clear();
  struct SelfStop : Behaviour {
    int steps = 0;
    RoutineHandle me;
    Routine Run() {
      for (;;) {
        ++steps;
        // Stopping from inside the body does not cut this step short: it goes on to the co_await
        // below and is not resumed from there.
        if (steps == 2) StopCoroutine(me);
        co_await NextFrame();
      }
    }
  };
  auto* s = host->gameObject()->AddComponent<SelfStop>();
  // The first step runs before the handle is assigned to me, which is why Run waits for step 2 to
  // stop itself. Start makes steps 1, the first Step makes it 2 and stops, and the second Step
  // leaves it there.
  s->me = s->StartCoroutine(s->Run());
  app.Step(0.016f);
  app.Step(0.016f);
  EXPECT_EQ(s->steps, 2);
  EXPECT_FALSE(s->me.IsRunning());
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileAndAsyncOperations) {
  bool flag = false;
  host->StartCoroutine(host->Until(&flag));
  auto op = std::make_shared<AsyncOperation>();
  host->StartCoroutine(host->Await(op));
  app.Step(0.016f);
  EXPECT_TRUE(host->log.empty());
  flag = true;
  op->Complete();
  app.Step(0.016f);
  // Both waits end in the same frame and resume in the order the routines were started. The flag
  // is still up, so the first routine now hangs in its WaitWhile.
  EXPECT_EQ(host->log, (std::vector<std::string>{"until", "op done"}));
  flag = false;
  app.Step(0.016f);
  EXPECT_EQ(host->log.back(), "while");
}

// A condition's captures are released exactly once, when the wait is over (an extra release
// would free shared state that others still hold).
TEST_F(RoutineTest, AConditionHoldsItsCapturesUntilTheWaitEnds) {
  auto state = std::make_shared<int>(0);
  host->StartCoroutine(host->UntilShared(state));
  app.Step(0.016f);
  EXPECT_GT(state.use_count(), 1);  // the routine holds it while it waits
  *state = 1;
  app.Step(0.016f);
  EXPECT_EQ(host->log, (std::vector<std::string>{"shared"}));
  // The condition and the routine's own parameter each held a copy. Both are gone once the routine
  // has ended, which leaves the test's pointer alone.
  EXPECT_EQ(state.use_count(), 1);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  auto bad = host->StartCoroutine(host->Throws());
  auto good = host->StartCoroutine(host->Forever());
  // The throw comes after the first co_await, so it happens inside Step and must neither leave it
  // nor keep the other routine from running.
  app.Step(0.016f);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(good.IsRunning());
}

TEST_F(RoutineTest, DelayedCallsFireOnceAndDieWithTheirOwner) {
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.25f);
  EXPECT_TRUE(host->IsInvoking());
  // Two steps reach 0.2 s, before the 0.25 s delay is over; the next two reach 0.4 s and pass it
  // once.
  app.RunFor(0.2f, 0.1f);
  EXPECT_EQ(calls, 0);
  app.RunFor(0.2f, 0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(host->IsInvoking());

  host->InvokeRealtime([&] { ++calls; }, 0.1f);
  // The owner goes before the 0.1 s are up, so the pending call is dropped and the count stays at
  // 1.
  Object::DestroyImmediate(host->gameObject());
  app.RunFor(0.5f, 0.1f);
  EXPECT_EQ(calls, 1);
}

}  // namespace

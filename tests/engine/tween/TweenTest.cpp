/*
 * Runs tweens on plain floats and on transforms and checks the values they reach at chosen times.
 * Each tween reads and writes its target through a getter and a setter lambda, so a test only has
 * to look at the captured variable. Where only tween time matters, Advance steps the tween manager
 * directly; where the time scale or scene objects matter, whole App frames run instead. Handles
 * returned by the factory calls stay usable after the tween has ended, which is how IsActive can
 * report false.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  App app;
  // The test framework builds a new fixture for each test, so this starts at 0 and is the start
  // value unless a test sets it first.
  float value = 0;
  // The lambdas capture the fixture and not a copy of the number, so the tween sees whatever value
  // holds at the moment it reads it.
  Tweener FloatTo(float end, float duration) {
    return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  // Advances tweens only, by exact steps, so values can be checked at chosen times.
  void Advance(float seconds, float dt = 0.05f) {
    // Rounds instead of truncating, because 0.25 / 0.05 may come out just under 5 in floats and
    // would then lose a step. A time that is no multiple of dt goes to the nearest step: 0.33 s
    // gives 7 steps, or 0.35 s.
    int steps = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < steps; ++i) TweenManager::Instance().Update(dt, dt);
  }
};

TEST_F(TweenTest, ValueFollowsItsEaseAndCompletesOnce) {
  int completes = 0;
  FloatTo(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Advance(0.25f);
  EXPECT_NEAR(value, 2.5f, 1e-4);
  Advance(0.25f);
  EXPECT_NEAR(value, 5.0f, 1e-4);
  // Reaches 1.5 s on a tween of 1 s, so the value must stop at 10 and the callback must not fire
  // again in the extra half second.
  Advance(1.0f);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Tween::TotalActive(), 0);  // completed tweens are killed
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartValueIsReadWhenTheTweenStarts) {
  value = 4;
  auto t = FloatTo(8, 1).SetDelay(0.5f);
  value = 0;  // changed before the delay ends: the tween starts from here
  Advance(0.5f);
  EXPECT_NEAR(value, 0.0f, 1e-5);
  Advance(0.5f);
  // From 0 this gives 6. Had the start value been read when the tween was created, it would be 4 +
  // 4 * 0.75 = 7.
  EXPECT_NEAR(value, 8 * 0.75f, 1e-4);  // OutQuad at half time
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForthAndEndlessLoopsNeverComplete) {
  int steps = 0;
  bool completed = false;
  FloatTo(1, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
    completed = true;
  });
  Advance(1.25f);
  EXPECT_NEAR(value, 0.75f, 1e-4);  // second loop runs backwards
  Advance(1.0f);
  EXPECT_NEAR(value, 0.25f, 1e-4);  // third loop forwards again
  Advance(1.0f);
  // An odd number of loops ends on a forward run, so the value rests at 1; with an even number it
  // would end back at 0.
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(completed);

  float other = 0;
  auto endless = Tween::To([&] { return other; }, [&](float v) { other = v; }, 2, 0.5f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Restart);
  // 10.25 s at 0.5 s a loop is 20.5 loops: 20 complete, and the next is half way from 0 to 2, at
  // 1.
  Advance(10.25f);
  EXPECT_TRUE(endless.IsActive());
  EXPECT_NEAR(other, 1.0f, 1e-3);
  EXPECT_EQ(endless.CompletedLoops(), 20);
  // An endless tween has no end of its own, so it has to be killed by hand.
  endless.Kill();
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, IncrementalLoopsAddTheChangeEachTime) {
  FloatTo(1, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  // Each loop starts where the last one stopped: the third runs from 2 to 3 and is half way at 2.5
  // s.
  Advance(2.5f);
  EXPECT_NEAR(value, 2.5f, 1e-4);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, SequencesAppendJoinInsertIntervalsAndCallbacks) {
  float a = 0, b = 0;
  std::vector<std::string> calls;
  auto seq = Tween::NewSequence();
  // Append puts a at 0 to 1, Join starts b at the same time, and the interval follows the longer
  // of the two. Prepending then moves this by 0.5: a runs from 0.5 to 1.5, b from 0.5 to 2.5, and
  // "end" falls at 3.0.
  seq.AppendCallback([&] { calls.push_back("start@" + std::to_string(a)); })
      .Append(Tween::To([&] { return a; }, [&](float v) { a = v; }, 1, 1).SetEase(Ease::Linear))
      .Join(Tween::To([&] { return b; }, [&](float v) { b = v; }, 2, 2).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { calls.push_back("end"); })
      .InsertCallback(0.5f, [&] { calls.push_back("half"); })
      .PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);  // 0.5 + max(1, 2) + 0.5
  Advance(1.0f);
  EXPECT_NEAR(a, 0.5f, 1e-4);
  EXPECT_NEAR(b, 0.5f, 1e-4);
  Advance(1.5f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 2.0f);
  // Both children are finished at 2.5 s, but the trailing interval keeps the sequence alive until
  // 3.0.
  EXPECT_TRUE(seq.IsActive());
  Advance(0.5f);
  EXPECT_FALSE(seq.IsActive());
  // "start" records a as 0: it shares its time with the tween appended after it and must run
  // before that tween moves.
  EXPECT_EQ(calls, (std::vector<std::string>{"start@0.000000", "half", "end"}));
}

TEST_F(TweenTest, SequenceLoopsReplayTheirChildren) {
  auto seq = Tween::NewSequence();
  seq.Append(FloatTo(1, 1).SetEase(Ease::Linear)).SetLoops(2, LoopType::Restart);
  Advance(1.5f);
  // The second pass starts from 0 again, not from the 1 the first pass left behind, so half way is
  // 0.5.
  EXPECT_NEAR(value, 0.5f, 1e-4);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
  float game = 0, real = 0;
  Tween::To([&] { return game; }, [&](float v) { game = v; }, 1, 1).SetEase(Ease::Linear);
  Tween::To([&] { return real; }, [&](float v) { real = v; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0.5f);
  // Runs App frames because Advance hands its own steps to the manager and would not show the time
  // scale. At half speed 0.5 s of real time is 0.25 s of game time.
  app.RunFor(0.5f, 0.05f);
  EXPECT_NEAR(game, 0.25f, 1e-3);
  EXPECT_NEAR(real, 0.5f, 1e-3);
  // The scale is static and would carry over into later tests. The checks above are EXPECTs, which
  // do not return on failure, so this line is still reached.
  Time::SetTimeScale(1);
}

TEST_F(TweenTest, TransformTweensDieWithTheirTargetAndKillByTarget) {
  auto* go = GameObject::Create("mover");
  auto move = DOLocalMoveY(go->transform(), 10, 1).SetEase(Ease::Linear);
  auto scale = DOScale(go->transform(), 2.0f, 1);
  app.RunFor(0.5f, 0.05f);
  EXPECT_NEAR(go->transform()->localPosition().y, 5.0f, 1e-3);
  // The count covers both tweens on this transform, the move and the scale.
  EXPECT_EQ(Tween::Kill(go->transform()), 2);
  EXPECT_FALSE(move.IsActive());

  auto* other = GameObject::Create("gone");
  bool completed = false;
  auto t = DOMove(other->transform(), {5, 5, 0}, 1).OnComplete([&] { completed = true; });
  app.Step(0.05f);
  Object::DestroyImmediate(other);
  // Runs well past the tween's 1 s, so a completion would have shown by now; losing the target
  // ends the tween without one.
  app.RunFor(2, 0.05f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndDelayedCallFires) {
  bool done = false, called = false;
  auto t = FloatTo(3, 5).OnComplete([&] { done = true; });
  Advance(0.1f);
  t.Kill(true);
  EXPECT_FLOAT_EQ(value, 3.0f);
  EXPECT_TRUE(done);
  Tween::DelayedCall(0.3f, [&] { called = true; });
  // 0.25 s is short of the 0.3 s delay; the next 0.1 s brings the total to 0.35 s and passes it.
  Advance(0.25f);
  EXPECT_FALSE(called);
  Advance(0.1f);
  EXPECT_TRUE(called);
}

TEST_F(TweenTest, ZeroDurationFinishesOnFirstUpdateAndCallbacksMayStartTweens) {
  float chained = 0;
  FloatTo(7, 0).OnComplete([&] {
    // Created while the manager is still inside its update, so adding a tween there must not upset
    // the pass. The 0.2 s below is enough for its 0.1 s whether or not it already moves in that
    // same update.
    Tween::To([&] { return chained; }, [&](float v) { chained = v; }, 1, 0.1f).SetEase(Ease::Linear);
  });
  Advance(0.05f);
  EXPECT_FLOAT_EQ(value, 7.0f);
  Advance(0.2f);
  EXPECT_FLOAT_EQ(chained, 1.0f);
}

}  // namespace

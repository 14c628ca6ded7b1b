// Keys, buttons and touches as the game reads them: sampled once per frame, Down/Up and
// Began/Ended for exactly one frame, from SDL events or from scripted input.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformEvents.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Input comes in by two ways that meet in the same state: Send passes SDL events to
// PlatformEvents, and script sets keys, buttons and touches directly. Either way the test sees the
// result after the next Step, so it queues input, steps and then reads.
class InputFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    Input::Install();
    // A known size is needed because window y is flipped by the height, and finger positions are
    // fractions of the screen.
    Input::SetScreenSize({800, 600});
  }
  void Send(const SDL_Event& e) { PlatformEvents::Install().Dispatch(e); }
  void Key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    // SDL marks the key-down events it generates while a key is held with a non-zero repeat.
    e.key.repeat = repeat ? 1 : 0;
    Send(e);
  }
  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union: motion and button share the same memory, so only the member that
    // matches the type may be filled in.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
    }
    Send(e);
  }
  App app;
  // Below app, so that the scripted input is fetched when the App already exists.
  ScriptedInput& script = Input::Scripted();
};

struct KeyFrame {
  bool held, down, up;
};
KeyFrame Read(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }
// The frame number only labels a failure; it plays no part in the comparison.
void Expect(KeyFrame got, KeyFrame want, int frame) {
  EXPECT_EQ(got.held, want.held) << "held, frame " << frame;
  EXPECT_EQ(got.down, want.down) << "down, frame " << frame;
  EXPECT_EQ(got.up, want.up) << "up, frame " << frame;
}

TEST_F(InputFrameTest, DownAndUpLastOneFrameEvenWhenPressAndReleaseShareAFrame) {
  // Press, hold two frames, release.
  Key(SDLK_SPACE, true);
  app.Step(kFrame);
  Expect(Read(KeyCode::Space), {true, true, false}, 1);
  Key(SDLK_SPACE, true, /*repeat=*/true);  // the system's key repeat is not a new press
  app.Step(kFrame);
  Expect(Read(KeyCode::Space), {true, false, false}, 2);
  Key(SDLK_SPACE, false);
  app.Step(kFrame);
  Expect(Read(KeyCode::Space), {false, false, true}, 3);
  app.Step(kFrame);
  Expect(Read(KeyCode::Space), {false, false, false}, 4);

  // A tap inside one frame: Down in that frame, Up in the next.
  script.PressKey(KeyCode::Return);
  script.ReleaseKey(KeyCode::Return);
  app.Step(kFrame);
  // The key still reads as held although its release has already arrived. The release is put off
  // by a frame, so a game that polls once per frame cannot miss the tap.
  Expect(Read(KeyCode::Return), {true, true, false}, 5);
  app.Step(kFrame);
  Expect(Read(KeyCode::Return), {false, false, true}, 6);
  app.Step(kFrame);
  Expect(Read(KeyCode::Return), {false, false, false}, 7);

  // The same for mouse buttons.
  script.PressMouseButton(2);
  script.ReleaseMouseButton(2);
  app.Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(2));
  EXPECT_FALSE(Input::GetMouseButtonUp(2));
  app.Step(kFrame);
  EXPECT_FALSE(Input::GetMouseButtonDown(2));
  EXPECT_TRUE(Input::GetMouseButtonUp(2));
  // In the frame that reports Up the button no longer counts as held, just as with keys.
  EXPECT_FALSE(Input::GetMouseButton(2));
}

TEST_F(InputFrameTest, KeysMapFromSdlAndTheBackKeyIsEscape) {
  EXPECT_EQ(KeyCodeFromSdl(SDLK_AC_BACK), KeyCode::Escape);
  EXPECT_EQ(KeyCodeFromSdl(SDLK_ESCAPE), KeyCode::Escape);
  EXPECT_EQ(KeyCodeFromSdl(SDLK_w), KeyCode::W);
  // The keypad's Enter shares the code of the main key, and a key without a mapping gives None.
  EXPECT_EQ(KeyCodeFromSdl(SDLK_KP_ENTER), KeyCode::Return);
  EXPECT_EQ(KeyCodeFromSdl(SDLK_F13), KeyCode::None);

  // The same mapping has to hold for events that come through the dispatcher, not just for a
  // direct call.
  Key(SDLK_AC_BACK, true);
  app.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputFrameTest, LosingFocusLetsGoOfEverything) {
  Key(SDLK_LEFT, true);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  app.Step(kFrame);
  ASSERT_TRUE(Input::GetKey(KeyCode::LeftArrow));
  // The left button alone already counts as one touch, so the focus loss has both a key and a
  // touch to let go of.
  ASSERT_EQ(Input::touchCount(), 1);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(e);
  app.Step(kFrame);
  // No key-up event was sent: the focus loss itself produces the Up, so the key does not stay
  // stuck.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::touchCount(), 1);
  // Canceled rather than Ended lets a game tell an interrupted touch from a lifted finger. It
  // lasts one frame, and then the touch is gone.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  app.Step(kFrame);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrameTest, TheLeftMouseButtonIsTouchZeroWithPhasesAndBottomLeftPixels) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 500);  // window y grows downwards; 600 high
  app.Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  // y is counted from the bottom: 600 - 500 = 100.
  EXPECT_EQ(t.position, Vector2(100, 100));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 100, 0));

  app.Step(kFrame);
  // A frame without movement turns Began into Stationary, with the button still down.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Mouse(SDL_MOUSEMOTION, 130, 480);
  app.Step(kFrame);
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // The pointer went from (100, 100) to (130, 600 - 480) = (130, 120), so moving up in the window
  // gives a positive y.
  EXPECT_EQ(t.deltaPosition, Vector2(30, 20));

  Mouse(SDL_MOUSEBUTTONUP, 130, 480);
  app.Step(kFrame);
  // The lifted touch is still listed for this one frame, so the game can see it end.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  app.Step(kFrame);
  EXPECT_EQ(Input::touchCount(), 0);

  // With a real finger down the mouse stays a mouse.
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.touchId = 3;
  f.tfinger.fingerId = 11;
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.75f;
  Send(f);
  Mouse(SDL_MOUSEBUTTONDOWN, 700, 100);
  app.Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  // Finger positions run from 0 to 1 with y downwards: 0.25 * 800 = 200 and (1 - 0.75) * 600 =
  // 150. The mouse press at (700, 100) adds no second touch, but it still reads as a button.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 150));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputFrameTest, MultiTouchOffReportsOnlyTheFirstFinger) {
  Input::SetMultiTouchEnabled(false);
  script.BeginTouch(1, {10, 10});
  script.BeginTouch(2, {20, 20});
  app.Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));

  // The second finger stays ignored for its whole press, even after the first lifts.
  script.EndTouch(1);
  script.MoveTouch(2, {25, 25});
  app.Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  // The one touch listed is the first finger ending; the second finger's move does not show.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  app.Step(kFrame);
  // Finger 2 is still down here, yet it does not take the place of the first.
  EXPECT_EQ(Input::touchCount(), 0);

  // On: every finger, numbered from 0 in the order they came down.
  script.EndTouch(2);
  Input::SetMultiTouchEnabled(true);
  script.BeginTouch(5, {1, 1});
  script.BeginTouch(6, {2, 2});
  app.Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 2);
  // The script's own ids 5 and 6 are not passed on; the game sees 0 and 1.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

  // Off while two are down: the earliest stays.
  Input::SetMultiTouchEnabled(false);
  // Takes effect without a Step: the touches already sampled for this frame are cut down at once.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
}

TEST_F(InputFrameTest, ATapWithinOneFrameStillBeginsAndEnds) {
  script.BeginTouch(1, {5, 5});
  script.EndTouch(1);
  app.Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  // The finger has already lifted, but Began gets a frame of its own and Ended follows in the
  // next, so the touch is listed for two frames.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  app.Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  app.Step(kFrame);
  EXPECT_EQ(Input::touchCount(), 0);
}

// There is no fixture here and so no App. Reading input must still work and gives a phone lying
// flat, no touches and no keys held.
TEST(InputWithoutApp, ReadsTheRestingState) {
  EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

}  // namespace

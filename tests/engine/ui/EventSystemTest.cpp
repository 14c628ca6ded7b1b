/*
 * Sends pointer presses, moves and releases through the event system and checks which object is
 * hit and which notifications arrive in what order. Positions are given in canvas units from the
 * centre, and At converts them for the raycaster and the pointer. Pointer actions are queued first
 * and take effect when App steps, so the place of each Step decides which actions share a frame.
 * Probe objects write into one log, and button tests count clicks through listeners instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputPointerSource.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

// Records every pointer notification it receives, tagged with its object's name.
class Probe : public Behaviour,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
 public:
  // The log is borrowed, not owned. Several probes may share it, which is what makes the order of
  // events between different objects visible.
  explicit Probe(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("enddrag"); }

 private:
  // Entries read like "A.down", so a whole exchange can be compared as one list of strings.
  void Add(const std::string& what) { log_->push_back(gameObject()->name() + "." + what); }
  std::vector<std::string>* log_;
};

class EventSystemTest : public UiTestScene {
 protected:
  // Relies on the hits being sorted with the front-most first, and gives "-" when nothing is hit.
  std::string TopAt(Vector2 canvasPos) {
    std::vector<RaycastResult> hits;
    EventSystem::Instance().RaycastAll(At(canvasPos), hits);
    return hits.empty() ? std::string("-") : hits.front().gameObject->name();
  }
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, RaycastFindsTheFrontMostTargetAndSkipsWhatLetsThePointerThrough) {
  auto* back = MakeImage("Back", nullptr, {0, 0}, {400, 400});
  auto* front = MakeImage("Front", nullptr, {100, 0}, {200, 200});
  auto* child = MakeImage("Child", back->transform(), {-100, 0}, {100, 100});
  // Back spans x from -200 to 200 and Front from 0 to 200, so both lie under this point.
  EXPECT_EQ(TopAt({150, 0}), "Front");  // later sibling is drawn on top
  EXPECT_EQ(TopAt({-100, 0}), "Child");  // a child draws over its parent
  EXPECT_EQ(TopAt({0, 150}), "Back");
  EXPECT_EQ(TopAt({300, 300}), "-");

  front->SetRaycastTarget(false);  // not a target: the pointer reaches what lies below
  EXPECT_EQ(TopAt({150, 0}), "Back");
  // The pointer now passes through the child and reaches its parent, which the group does not
  // cover.
  child->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(TopAt({-100, 0}), "Back");
  child->gameObject()->SetActive(false);
  back->SetEnabled(false);  // a disabled graphic is not hit either
  EXPECT_EQ(TopAt({-100, 0}), "-");

  // A group that blocks nothing hides its whole subtree, however deep.
  back->SetEnabled(true);
  auto* blocked = MakeRect("Blocked", nullptr, {0, 0}, {400, 400});
  // Two levels below the group that gets switched, and made after Back, so it is in front until
  // then.
  MakeImage("Deep", MakeRect("Mid", blocked, {}, {400, 400}), {}, {400, 400});
  EXPECT_EQ(TopAt({0, 150}), "Deep");
  blocked->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(TopAt({0, 150}), "Back");
}

TEST_F(EventSystemTest, HigherSortingCanvasWinsAndMasksClipHits) {
  MakeImage("Low", nullptr, {0, 0}, {300, 300});
  Canvas* top = MakeCanvas("Top", 5);
  MakeImage("High", top->transform(), {0, 0}, {100, 100});
  EXPECT_EQ(TopAt({0, 0}), "High");
  // High ends at x = 50 and Low at 150, so the higher canvas wins only where it has something to
  // hit.
  EXPECT_EQ(TopAt({100, 0}), "Low");

  // Covers y from -250 to -150, while Long inside it covers -350 to -50. The point at y = -100 is
  // thus in Long but outside the mask, and still within Low.
  auto* viewport = MakeRect("Viewport", top->transform(), {0, -200}, {100, 100});
  viewport->gameObject()->AddComponent<RectMask2D>();
  MakeImage("Long", viewport, {0, 0}, {100, 300});
  EXPECT_EQ(TopAt({0, -200}), "Long");
  EXPECT_EQ(TopAt({0, -100}), "Low");  // inside Long's rectangle, but clipped away by the mask
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameTarget) {
  MakeImage("A", nullptr, {-100, 0}, {100, 100})->gameObject()->AddComponent<Probe>(&log);
  MakeImage("B", nullptr, {100, 0}, {100, 100})->gameObject()->AddComponent<Probe>(&log);

  Tap({-100, 0});
  // The closing exit comes because a lifted pointer no longer hovers over anything.
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));

  // Pressed on A, released on B: A hears up, nobody clicks. The drag goes to A, which takes drags.
  log.clear();
  pointer->Press(At({-100, 0}));
  app.Step(1 / 60.0f);
  // Move and release fall into one frame, yet the full order must come out: hover changes first,
  // then the drag begins and moves, and up comes before the drag's end. B gets no up because it
  // was never pressed.
  pointer->MoveTo(At({100, 0}));
  pointer->Release(At({100, 0}));
  app.Step(1 / 60.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.exit", "B.enter", "A.begindrag", "A.drag", "A.up",
                                           "A.enddrag", "B.exit"}));
}

TEST_F(EventSystemTest, HandlerOnAnAncestorTakesTheEventAndSmallMovesStayClicks) {
  auto* card = MakeImage("Card", nullptr, {0, 0}, {300, 300});
  card->gameObject()->AddComponent<Probe>(&log);
  // The label is hit first but has no handler of its own, so the events climb to Card. Card gets
  // one enter, not one for each object.
  MakeImage("Label", card->transform(), {0, 0}, {100, 40});
  pointer->Press(At({0, 0}));
  pointer->MoveTo(At({5, 5}));  // within the drag threshold
  pointer->Release(At({5, 5}));
  app.Step(1 / 60.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"Card.enter", "Card.down", "Card.up", "Card.click", "Card.exit"}));
}

TEST_F(EventSystemTest, DraggingAScrollListCancelsTheClickOfTheButtonUnderTheFinger) {
  auto* view = MakeImage("View", nullptr, {0, 0}, {300, 300});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  auto* content = MakeRect("Content", view->transform(), {0, 0}, {300, 900});
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  auto* button = MakeButton("Item", content, {0, 0}, {200, 80});
  int clicks = 0;
  button->onClick().AddListener([&clicks] { ++clicks; });

  // Shows that the button does click without a drag, so the unchanged count further down means
  // something.
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);

  pointer->Press(At({0, 0}));
  // Gives the press a frame of its own, so the button really is pressed before the drag takes
  // over.
  app.Step(1 / 60.0f);
  // The button does not take drags, so the move is passed up to the ScrollRect on View.
  pointer->MoveTo(At({0, 40}));
  app.Step(1 / 60.0f);
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_FALSE(button->isPointerDown());  // the press was handed over to the drag
  pointer->Release(At({0, 40}));
  app.Step(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(EventSystemTest, ButtonsUnderANonInteractableGroupDoNotClick) {
  auto* panel = MakeRect("Panel", nullptr, {0, 0}, {400, 400});
  auto* button = MakeButton("OK", panel, {0, 0}, {100, 100});
  int clicks = 0;
  // The token names this one listener, so it can be removed later without touching others.
  int token = button->onClick().AddListener([&clicks] { ++clicks; });
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  // Set on the panel, not on the button, so the button has to look at the groups above it when
  // tapped.
  group->SetInteractable(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  group->SetInteractable(true);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  button->onClick().RemoveListener(token);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  button->onClick().AddListener([&clicks] { clicks += 10; });
  button->onClick().AddListener([&clicks] { clicks += 100; });
  Tap({0, 0});
  // The 1 from before plus 10 and 100: both new listeners ran once, and the removed one did not.
  EXPECT_EQ(clicks, 111);
  button->onClick().RemoveAllListeners();
  Tap({0, 0});
  EXPECT_EQ(clicks, 111);
}

TEST_F(EventSystemTest, DefaultSourceTakesTheFirstTouchFromInput) {
  // Replaces the fixture's scripted pointer, so from here on the touches have to come from Input
  // and not from Tap.
  EventSystem::Instance().SetPointerSource(std::make_unique<InputPointerSource>());
  auto* button = MakeButton("OK", nullptr, {0, 0}, {100, 100});
  int clicks = 0;
  button->onClick().AddListener([&clicks] { ++clicks; });
  Input::Scripted().BeginTouch(0, At({10, 10}));
  app.Step(1 / 60.0f);
  EXPECT_TRUE(button->isPointerDown());
  Input::Scripted().EndTouch(0);
  app.Step(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPointerInside());  // a lifted finger leaves nothing hovered
  // A second finger does not drive the pointer while the first is down elsewhere.
  Input::Scripted().BeginTouch(0, At({400, 300}));
  // The second finger lands on the button, which spans -50 to 50, while the first is outside it;
  // following the wrong finger would make a second click.
  Input::Scripted().BeginTouch(1, At({0, 0}));
  app.Step(1 / 60.0f);
  Input::Scripted().EndTouch(1);
  Input::Scripted().EndTouch(0);
  app.Step(1 / 60.0f);
  // A further frame lets a late click show up before the count is checked.
  app.Step(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ListenerMayDestroyItsButtonDuringTheClick) {
  auto* button = MakeButton("Close", nullptr, {0, 0}, {100, 100});
  int calls = 0;
  // Destroys the button while its listeners are still being called, so the call must not depend on
  // the button's own list surviving. The listener added next must still run, which makes the count
  // 2.
  button->onClick().AddListener([&calls, button] {
    ++calls;
    Object::DestroyImmediate(button->gameObject());
  });
  button->onClick().AddListener([&calls] { ++calls; });
  Tap({0, 0});
  EXPECT_EQ(calls, 2);
  // The destroyed button must also be gone from raycasts.
  EXPECT_EQ(TopAt({0, 0}), "-");
}

}  // namespace

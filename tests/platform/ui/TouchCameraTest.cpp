/*
 * Drives the touch camera from the hit test to the events that scripts receive. Tests build
 * overlapping or neighbouring colliders, inject fingers one frame at a time, and compare the text
 * gathered by the logging scripts with an expected sequence. The sequence carries the meaning: a
 * press goes to the topmost object, that object keeps the drag and release events, and a click
 * follows the release only when the touch still qualifies. Later tests cover handlers that ask for
 * input early, throw, destroy components or are disabled. Cases in a table share one fixture, so
 * each loop clears the log and lifts its finger before the next case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "TouchFixture.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/TouchHit.h"

namespace dino {

// Stand in for the UI toolkit's widgets and panels: the hit test knows them only as registered types
// with an int field "depth", widgets being renderers.
class TouchTestWidget : public Renderer {
    DINO_COMPONENT(TouchTestWidget)
  public:
    int depth = 0;
    // The bounds can stay empty because objects here are hit through their BoxCollider2D, not
    // through the area a renderer covers.
    Rect WorldBounds() const override { return {}; }
    void Draw(DrawContext&) const override {}
};
// The hit test finds the depth by the registered string, so that string must stay "depth" even if
// the C++ member is renamed.
DINO_REGISTER(TouchTestWidget, Renderer) {
    t.Field("depth", &TouchTestWidget::depth);
}

class TouchTestPanel : public Component {
    DINO_COMPONENT(TouchTestPanel)
  public:
    int depth = 0;
};
// Registered under Component, not Renderer: a panel draws nothing itself, yet its depth must still
// rank the objects below it.
DINO_REGISTER(TouchTestPanel, Component) {
    t.Field("depth", &TouchTestPanel::depth);
}

}  // namespace dino

using namespace dino;
using namespace dino::test;

namespace {

// Marks "no such component". Zero and negative numbers cannot serve, since the cases use 0 and -3
// as real depths.
constexpr int kNone = INT_MIN;

// How one of two overlapping objects is drawn.
struct Look {
    int widget = kNone;  // depth of a widget on the object
    int panel = kNone;   // depth of a panel on its parent
    // When false, no SpriteRenderer is added and layer and order below have no effect.
    bool renderer = false;
    const char* layer = "Default";
    int order = 0;
    // The camera stands at z = -10 and looks towards the origin, so a smaller z is nearer: -1 is 9
    // units away, 0 is 10.
    float z = 0;
};

class TouchCameraTest : public TouchTest {
  protected:
    // The sorting layers are global, not part of the engine. Later names draw above earlier ones,
    // so "Front" beats "Default"; the destructor puts back the single layer so that other tests do
    // not inherit this list.
    TouchCameraTest() { SortingLayers::Set({"Default", "Front"}); }
    ~TouchCameraTest() override { SortingLayers::Set({"Default"}); }

    // Builds a 2 x 2 collider centred on the view and adds only the components the look asks for.
    // With a panel the returned object is a child of the panel's object, so cleanup has to destroy
    // the parent.
    SceneObject* Make(const std::string& name, const Look& look) {
        SceneObject* holder = nullptr;
        if (look.panel != kNone) {
            holder = SceneObject::Create(name + "Panel");
            holder->AddComponent<TouchTestPanel>()->depth = look.panel;
        }
        SceneObject* o = SceneObject::Create(name, holder);
        o->transform().setPosition({0, 0, look.z});
        o->AddComponent<BoxCollider2D>()->setSize({2, 2});
        if (look.widget != kNone) o->AddComponent<TouchTestWidget>()->depth = look.widget;
        if (look.renderer) {
            auto* r = o->AddComponent<SpriteRenderer>();
            r->sortingLayerName = look.layer;
            r->sortingOrder = look.order;
        }
        Listen(o);
        return o;
    }
};

}  // namespace

// Checks one ranking through three routes that must agree: the sorted list of hits, the single
// raycast and the press that is really delivered. The rank goes panel depth, widget depth, sorting
// layer, sorting order, nearness, then creation order. For example, a widget of depth 0 in panel 4
// beats a widget of depth 9 in panel 3, because the panels are compared first.
TEST_F(TouchCameraTest, TheTopmostObjectUnderTheFingerGetsThePress) {
    struct Case {
        const char* what;
        Look a, b;
        const char* top;
    } cases[] = {
        {"higher widget depth", {.widget = 2}, {.widget = 5}, "B"},
        {"widget depth over a lower one created later", {.widget = 7}, {.widget = 5}, "A"},
        {"a widget is above the world", {.widget = -3}, {.renderer = true, .order = 100}, "A"},
        {"a panel alone puts an object in the UI", {.renderer = true, .order = 100}, {.panel = 0}, "B"},
        {"panel depth before widget depth", {.widget = 0, .panel = 4}, {.widget = 9, .panel = 3}, "A"},
        {"widget depth inside equal panels", {.widget = 1, .panel = 2}, {.widget = 5, .panel = 2}, "B"},
        {"higher sorting order", {.renderer = true, .order = 1}, {.renderer = true, .order = 3}, "B"},
        {"higher sorting layer beats order",
         {.renderer = true, .layer = "Front"},
         {.renderer = true, .order = 50},
         "A"},
        {"a renderer is above no renderer", {}, {.renderer = true, .order = -5}, "B"},
        {"nearer to the camera", {.renderer = true, .z = 0}, {.renderer = true, .z = -1}, "B"},
        {"sorting order beats nearness",
         {.renderer = true, .order = 2},
         {.renderer = true, .order = 1, .z = -5},
         "A"},
        {"a full tie goes to the first", {.renderer = true}, {.renderer = true}, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        SceneObject* a = Make("A", c.a);
        SceneObject* b = Make("B", c.b);
        // The mask -1 has every bit set, so no layer is filtered out and both objects must be in
        // the list, topmost first.
        const std::vector<TouchHit> all = TouchHit::All(*camera->camera(), -1, Screen({0, 0, 0}));
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].object->name(), c.top);
        EXPECT_EQ(camera->Raycast(Screen({0, 0, 0})).object->name(), c.top);

        Down(0, Screen({0, 0, 0}));
        // The whole log is compared, so this also proves that the covered object heard nothing.
        EXPECT_EQ(Log(), std::string(c.top) + ":Press(1)");
        // Lifted while both objects still exist; otherwise finger 0 would still be down when the
        // next case lands it.
        Up(0, Screen({0, 0, 0}));
        // Destroyed at once, not at the end of a frame, because the next case stacks its own pair
        // on the same spot and expects exactly two hits.
        for (SceneObject* o : {a, b}) DestroyImmediate(o->parent() ? o->parent() : o);
    }
}

// Both cameras cover the same screen but look at different places: the world camera at the origin,
// the UI camera at x = 100. The camera of higher depth is asked first, and the lower one gets the
// touch only if the first finds nothing it may hear.
TEST_F(TouchCameraTest, AHigherTouchCameraShieldsTheLowerOne) {
    constexpr int kUILayer = 5;
    // Takes the UI layer away from the world camera, so that a press on the button can only have
    // come through the UI camera.
    camera->camera()->cullingMask = ~(1 << kUILayer);
    UICamera* ui = MakeCamera("UICamera", 1, 1 << kUILayer, {100, 0, -10});
    Listen(Box("Button", {100, 0, 0}, {2, 2}, kUILayer));
    // Reaches 4 units to each side of the centre, so it lies under both test points and catches
    // whatever the UI camera lets through.
    Listen(Box("Ground", {0, 0, 0}, {8, 8}));
    // Screen points of the UI camera: its centre is over the button, 1.5 units right of it is not.
    const Vector2 overButton = Screen({0, 0, 0}), besideButton = Screen({1.5f, 0, 0});

    struct Case {
        const char* what;
        float uiDepth;
        int uiMask;
        Vector2 at;
        const char* expected;
        const UICamera* takenBy;
    } cases[] = {
        {"the button above the ground", 1, -1, overButton, "Button:Press(1) Button:Press(0) Button:Click",
         ui},
        {"beside the button the ground gets it", 1, -1, besideButton,
         "Ground:Press(1) Ground:Press(0) Ground:Click", camera},
        {"a UI camera that hears no layer", 1, 0, overButton, "Ground:Press(1) Ground:Press(0) Ground:Click",
         camera},
        {"the world camera above the UI camera", -1, -1, overButton,
         "Ground:Press(1) Ground:Press(0) Ground:Click", camera},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // Set on the living camera between cases: at 1 it is asked before the world camera of
        // depth 0, at -1 after it.
        ui->camera()->depth = c.uiDepth;
        // This limits which layers receive events, apart from what the camera draws. With 0 the
        // button is still in view but the touch falls through to the ground.
        ui->eventReceiverMask = c.uiMask;
        Down(0, c.at);
        EXPECT_EQ(UICamera::current(), c.takenBy);
        Up(0, c.at);
        EXPECT_EQ(Log(), c.expected);
    }
}

// The box reaches 36 pixels to each side of the landing point. A drag starts once the finger is
// farther from there than the threshold, and the first drag event carries the whole way since
// landing: offsets 30 then 35 give Drag(30,0) and Drag(5,0). Once a drag has started, coming back
// does not restore the click.
TEST_F(TouchCameraTest, PressDragAndClickFollowTheFinger) {
    Listen(Box("Btn", {0, 0, 0}));  // 72 pixels wide
    const Vector2 c = Screen({0, 0, 0});
    struct Case {
        const char* what;
        float threshold;
        std::vector<float> xs;  // finger x offsets in pixels after landing; the last is the lift
        const char* expected;
    } cases[] = {
        {"a tap", 20, {0}, "Btn:Press(1) Btn:Press(0) Btn:Click"},
        {"a wobble within the threshold", 20, {10, 15}, "Btn:Press(1) Btn:Press(0) Btn:Click"},
        {"a drag",
         20,
         {30, 35, 35},
         "Btn:Press(1) Btn:DragStart Btn:Drag(30,0) Btn:Drag(5,0) Btn:DragEnd Btn:Press(0)"},
        {"a drag that comes back is no click",
         20,
         {-25, 0},
         "Btn:Press(1) Btn:DragStart Btn:Drag(-25,0) Btn:Drag(25,0) Btn:DragEnd Btn:Press(0)"},
        {"a lift beside the object", 100, {50, 60}, "Btn:Press(1) Btn:Press(0)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        log.clear();
        camera->dragThreshold = k.threshold;
        Down(0, c);
        // Stops one short of the end because the last offset belongs to the lift. With a single
        // offset no move is sent. Writing i + 1 on the left avoids subtracting from an unsigned
        // size.
        for (size_t i = 0; i + 1 < k.xs.size(); ++i) Move(0, c + Vector2{k.xs[i], 0});
        // The lift can carry movement of its own: in the case that comes back, going from -25 to 0
        // yields Drag(25,0) before DragEnd.
        Up(0, c + Vector2{k.xs.back(), 0});
        EXPECT_EQ(Log(), k.expected);
    }
}

// Separates two ideas that are easy to mix up: the pressed object, fixed when the finger lands,
// and the hovered object, looked up again as it moves. B is under the finger at the lift but gets
// no event at all.
TEST_F(TouchCameraTest, TheReleaseGoesToThePressedObjectWhileTheHoverFollowsTheFinger) {
    SceneObject* a = Box("A", {-3, 0, 0});
    SceneObject* b = Box("B", {3, 0, 0});
    Listen(a);
    Listen(b);
    Down(0, Screen({-3, 0, 0}));
    EXPECT_EQ(UICamera::hoveredObject(), a);
    Move(0, Screen({0, 0, 0}));
    EXPECT_EQ(UICamera::hoveredObject(), nullptr);
    EXPECT_TRUE(UICamera::isDragging());
    Move(0, Screen({3, 0, 0}));
    EXPECT_EQ(UICamera::hoveredObject(), b);
    Up(0, Screen({3, 0, 0}));
    // Each move covers 3 units, which is 3 x 72 = 216 pixels.
    EXPECT_EQ(Log(), "A:Press(1) A:DragStart A:Drag(216,0) A:Drag(216,0) A:DragEnd A:Press(0)");
    EXPECT_FALSE(UICamera::isDragging());
}

// Lands two fingers and interleaves them. Dragging with finger 2 must not cost finger 1 its click,
// so the order in the log shows both sequences running side by side.
TEST_F(TouchCameraTest, EachFingerHasItsOwnChain) {
    Listen(Box("A", {-3, 0, 0}));
    Listen(Box("B", {3, 0, 0}));
    const Vector2 onA = Screen({-3, 0, 0}), onB = Screen({3, 0, 0});
    Down(1, onA);
    Down(2, onB);
    EXPECT_EQ(UICamera::touchCount(), 2);
    // 30 pixels are enough to start a drag but stay within the 36 pixel half height of the box, so
    // only the distance moved denies B its click.
    Move(2, onB + Vector2{0, 30});
    Up(1, onA);
    EXPECT_EQ(UICamera::touchCount(), 1);
    Up(2, onB + Vector2{0, 30});
    EXPECT_EQ(UICamera::touchCount(), 0);
    EXPECT_EQ(Log(),
              "A:Press(1) B:Press(1) B:DragStart B:Drag(0,30) A:Press(0) A:Click B:DragEnd B:Press(0)");
}

namespace {
// Decides about its own click when pressed.
struct ClickPolicy : Script {
    // The test rewrites this before each landing; OnPress copies it into the touch, so a change
    // made after the press would not count.
    ClickNotification policy = ClickNotification::BasedOnDelta;
    void OnPress(bool down) override {
        // The current touch is the one being dispatched, so it is asked for inside the handler and
        // not kept.
        if (down) UICamera::currentTouch()->clickNotification = policy;
    }
};
}  // namespace

// Lifts at most 30 pixels from the centre, still on the box, so the place of the lift never
// decides the outcome. The same 30 pixel move clicks under Always and not under BasedOnDelta.
TEST_F(TouchCameraTest, TheClickNotificationOfATouchDecidesTheClick) {
    SceneObject* btn = Box("Btn", {0, 0, 0});
    auto* policy = btn->AddComponent<ClickPolicy>();
    Listen(btn);
    const Vector2 c = Screen({0, 0, 0});
    struct Case {
        ClickNotification policy;
        float moveBy;
        bool click;
    } cases[] = {
        {ClickNotification::None, 0, false},
        {ClickNotification::Always, 30, true},
        {ClickNotification::BasedOnDelta, 30, false},
        {ClickNotification::BasedOnDelta, 5, true},
    };
    for (const Case& k : cases) {
        log.clear();
        policy->policy = k.policy;
        Down(0, c);
        Move(0, c + Vector2{k.moveBy, 0});
        Up(0, c + Vector2{k.moveBy, 0});
        // The click comes after the release, so it can only be the last entry. The empty check
        // must come first, because back() on an empty vector is undefined.
        EXPECT_EQ(!log.empty() && log.back() == "Btn:Click", k.click)
            << static_cast<int>(k.policy) << " " << k.moveBy;
    }
}

namespace {
// Asks the touch camera in the physics step, which runs before the touch dispatch step.
struct EarlyAsker : Script {
    bool ask = false;
    std::vector<std::string>* log = nullptr;
    // Starts with a text that matches no expected result, so the test fails if the script never
    // got to ask.
    std::string seen = "not asked";
    void FixedUpdate() override {
        // Frames without a finger are skipped, so they cannot overwrite what was seen.
        if (!ask || Input::touchCount() == 0) return;
        UICamera::ProcessPendingInput();
        SceneObject* o = UICamera::hoveredObject();
        // The event count shows that the press had already been delivered when the call returned,
        // not merely that the hit was known.
        seen = (o ? o->name() : "nothing") + " after " + std::to_string(log->size()) + " events";
    }
};
}  // namespace

TEST_F(TouchCameraTest, ProcessPendingInputDispatchesTheFrameOnceAndEarly) {
    Listen(Box("Btn", {0, 0, 0}));
    auto* asker = SceneObject::Create("Asker")->AddComponent<EarlyAsker>();
    asker->log = &log;
    asker->ask = true;
    Down(0, Screen({0, 0, 0}));
    EXPECT_EQ(asker->seen, "Btn after 1 events");
    EXPECT_EQ(Log(), "Btn:Press(1)");  // not pressed again by the dispatch step
    Up(0, Screen({0, 0, 0}));
    EXPECT_EQ(Log(), "Btn:Press(1) Btn:Press(0) Btn:Click");
}

namespace {
struct Thrower : Script {
    // Ignores the argument and so would throw on a release too; the test relies on this when it
    // counts the errors.
    void OnPress(bool) override { throw std::runtime_error("bad press"); }
};
// Removes the next component of its object when pressed.
struct Remover : Script {
    Component* victim = nullptr;
    void OnPress(bool down) override {
        if (down && victim) DestroyImmediate(victim);
        // Forgets the component after the first press, so a destroyed one is never touched again.
        victim = nullptr;
    }
};
}  // namespace

// The button carries, in this order, a thrower, a remover, a logger to be removed and a second
// logger. One press must get past the exception and the removal and still reach the second logger,
// which gives a single "Btn:Press(1)".
TEST_F(TouchCameraTest, HandlersMayThrowOrDestroyWithoutBreakingTheDispatch) {
    std::vector<std::string> errors;
    // The fixture also has a function called Log, but a name before :: is looked up only among
    // types and namespaces, so this reaches the logging class.
    const int id = Log::AddListener([&](const LogEntry& e) {
        if (e.level == LogLevel::Exception) errors.push_back(e.message);
    });
    SceneObject* btn = Box("Btn", {0, 0, 0});
    btn->AddComponent<Thrower>();
    auto* remover = btn->AddComponent<Remover>();
    remover->victim = Listen(btn);
    Listen(btn);
    SceneObject* other = Box("Other", {3, 0, 0});
    Listen(other);

    Down(0, Screen({0, 0, 0}));
    Destroy(btn);  // at the end of the frame: the lift then has no object to go to
    Down(1, Screen({3, 0, 0}));
    Up(0, Screen({0, 0, 0}));
    Up(1, Screen({3, 0, 0}));
    // Removed before the local error list goes out of scope, since the listener holds a reference
    // to it.
    Log::RemoveListener(id);

    EXPECT_EQ(Log(), "Btn:Press(1) Other:Press(1) Other:Press(0) Other:Click");
    // One error only: had the lift still reached the button, the thrower would have added a
    // second.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad press (in "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("OnPress on Btn"), std::string::npos) << errors[0];
}

// Covers two ways to fall silent. With the script disabled the collider is still there but nobody
// listens; with the object inactive the collider is no longer found either.
TEST_F(TouchCameraTest, DisabledScriptsAndInactiveObjectsHearNothing) {
    SceneObject* btn = Box("Btn", {0, 0, 0});
    TouchLog* quiet = Listen(btn);
    quiet->setEnabled(false);
    Down(0, Screen({0, 0, 0}));
    Up(0, Screen({0, 0, 0}));
    EXPECT_EQ(Log(), "");
    quiet->setEnabled(true);
    btn->SetActive(false);
    Down(0, Screen({0, 0, 0}));
    Up(0, Screen({0, 0, 0}));
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(UICamera::hoveredObject(), nullptr);  // an inactive collider is not under the finger
}

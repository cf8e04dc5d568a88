/*
 * Tests the listener component that passes touch events on to handlers added from outside, in
 * place of a script of one's own. Handlers write tagged lines into the same log as the logging
 * script, so the order between scripts and handlers can be compared directly. The other tests
 * cover the life of a handler: dropped with its owner, silent while the listener is disabled, and
 * first run on the call after the one that added it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchFixture.h"
#include "platform/ui/UIEventListener.h"

using namespace dino;
using namespace dino::test;

namespace {

class TouchListenerTest : public TouchTest {
  protected:
    // Hooks every list of the object's listener to the log, as "<tag>:<event>".
    void Hear(SceneObject& o, const std::string& tag) {
        // Returns the listener the object already has or adds one, so hearing the same object
        // twice fills the same lists.
        UIEventListener& l = UIEventListener::Get(o);
        // The tag is captured by value because the handler outlives this call. The flag is
        // promoted to an integer and prints as 1 or 0.
        l.onPress.Add(
            [this, tag](bool down) { log.push_back(tag + ":Press(" + std::to_string(down) + ")"); });
        l.onClick.Add([this, tag] { log.push_back(tag + ":Click"); });
        l.onDragStart.Add([this, tag] { log.push_back(tag + ":DragStart"); });
        l.onDrag.Add(
            [this, tag](Vector2 d) { log.push_back(tag + ":Drag(" + std::to_string(int(d.x)) + ")"); });
        l.onDragEnd.Add([this, tag] { log.push_back(tag + ":DragEnd"); });
    }
};

// Has no behaviour; it only gives a handler something whose destruction can end it.
struct Owner : Script {};

}  // namespace

// The logging script was added before the listener and so writes first for each event; the
// handlers follow in the order they were added.
TEST_F(TouchListenerTest, GetAddsOneListenerAndItHearsWhatScriptsHear) {
    SceneObject* btn = Box("Btn", {0, 0, 0});
    Listen(btn);
    Hear(*btn, "first");
    Hear(*btn, "second");
    EXPECT_EQ(btn->GetComponents<UIEventListener>().size(), 1u);

    const Vector2 c = Screen({0, 0, 0});
    Down(0, c);
    Up(0, c);
    Down(0, c);
    // 40 pixels are enough for a drag, so the second touch ends without a click.
    Move(0, c + Vector2{40, 0});
    Up(0, c + Vector2{40, 0});
    EXPECT_EQ(Log(),
              "Btn:Press(1) first:Press(1) second:Press(1) "
              "Btn:Press(0) first:Press(0) second:Press(0) "
              "Btn:Click first:Click second:Click "
              "Btn:Press(1) first:Press(1) second:Press(1) "
              "Btn:DragStart first:DragStart second:DragStart "
              "Btn:Drag(40,0) first:Drag(40) second:Drag(40) "
              "Btn:DragEnd first:DragEnd second:DragEnd "
              "Btn:Press(0) first:Press(0) second:Press(0)");
}

TEST_F(TouchListenerTest, AHandlerOfADestroyedOwnerIsDropped) {
    SceneObject* btn = Box("Btn", {0, 0, 0});
    auto* owner = SceneObject::Create("Owner")->AddComponent<Owner>();
    int heard = 0, always = 0;
    UIEventListener& l = UIEventListener::Get(*btn);
    // Tied to the owner's life, unlike the next handler, which stays for as long as the listener
    // does.
    l.onClick.Add(*owner, [&] { ++heard; });
    l.onClick.Add([&] { ++always; });
    const Vector2 c = Screen({0, 0, 0});
    Down(0, c);
    Up(0, c);
    DestroyImmediate(&owner->gameObject());
    Down(0, c);
    Up(0, c);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(always, 2);
    // The dropped handler is taken out of the list, not merely skipped.
    EXPECT_EQ(l.onClick.size(), 1u);
}

TEST_F(TouchListenerTest, ADisabledListenerHearsNothing) {
    SceneObject* btn = Box("Btn", {0, 0, 0});
    Hear(*btn, "l");
    UIEventListener::Get(*btn).setEnabled(false);
    Down(0, Screen({0, 0, 0}));
    Up(0, Screen({0, 0, 0}));
    EXPECT_EQ(Log(), "");
}

TEST_F(TouchListenerTest, HandlersAddedDuringTheCallRunFromTheNextOne) {
    SceneObject* btn = Box("Btn", {0, 0, 0});
    UIEventListener& l = UIEventListener::Get(*btn);
    int late = 0;
    // Adds one more handler on each click. The first click adds one without running it; the second
    // runs that one, making late 1, and adds another that would wait for a third click.
    l.onClick.Add([&] { l.onClick.Add([&] { ++late; }); });
    const Vector2 c = Screen({0, 0, 0});
    Down(0, c);
    Up(0, c);
    EXPECT_EQ(late, 0);
    Down(0, c);
    Up(0, c);
    EXPECT_EQ(late, 1);
}

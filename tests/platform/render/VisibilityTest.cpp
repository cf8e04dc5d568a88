/*
 * Checks when a renderer counts as visible and when its scripts hear OnBecameVisible and
 * OnBecameInvisible. Visibility is worked out once a frame from the renderer's bounds, each
 * camera's view and its culling mask, so the tests change something, run a frame and then read
 * isVisible and the Watcher's log. Hooks mark changes only, which is why the logs grow by one sign
 * at each change. Other tests cover handlers that destroy objects or throw, and bounds under
 * scale, rotation and flipping.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RenderFixtures.h"
#include "platform/log/Log.h"
#include "platform/object/Script.h"

using namespace dino;

namespace {

// Records the hooks it receives, as "+" (became visible) and "-" (became invisible).
struct Watcher : Script {
    // Grows over the whole test and is never cleared, so expected values hold the full history.
    std::string log;
    void OnBecameVisible() override { log += "+"; }
    void OnBecameInvisible() override { log += "-"; }
};

class Visibility : public test::RenderTest {
  protected:
    // A 1x1 unit sprite with a watcher on its object.
    std::pair<SpriteRenderer*, Watcher*> Watched(Vector3 at) {
        SpriteRenderer* r = MakeSprite("watched", at);
        return {r, r->gameObject().AddComponent<Watcher>()};
    }
};

}  // namespace

TEST_F(Visibility, EdgeOfTheViewCountsAndHooksFireOncePerChange) {
    // The view is 10 units high and 17.8 wide, centred on the origin; the sprite is 1 unit wide.
    const float kHalfWidth = MakeCamera()->ViewRect().xMax();
    // Half the height times the aspect ratio: 5 * 1280 / 720 is about 8.89.
    ASSERT_NEAR(kHalfWidth, 5 * 1280.f / 720.f, 1e-4);
    auto [r, w] = Watched({0, 0, 0});
    struct Step {
        float x;
        bool seen;
        const char* log;  // all hooks so far
    } steps[] = {
        {0, true, "+"},
        {kHalfWidth + 0.5f, true, "+"},     // its left edge on the view's right edge
        {kHalfWidth + 0.52f, false, "+-"},  // just beyond
        {kHalfWidth + 3, false, "+-"},      // staying out raises nothing
        {-kHalfWidth - 0.49f, true, "+-+"},
        {-kHalfWidth - 0.51f, false, "+-+-"},
    };
    // The sprite reaches 0.5 to each side of its centre. At half the width plus 0.5 the edges just
    // touch, which counts as seen; 0.02 further it is out. On the left, 0.49 still overlaps by
    // 0.01 and 0.51 does not.
    for (const Step& s : steps) {
        r->transform().setPosition({s.x, 0, 0});
        engine.RunFrames(1);
        EXPECT_EQ(r->isVisible(), s.seen) << "x = " << s.x;
        EXPECT_EQ(w->log, s.log) << "x = " << s.x;
    }
    engine.RunFrames(3);
    EXPECT_EQ(w->log, "+-+-") << "no change, no hook";
}

TEST_F(Visibility, CullingMaskDecidesPerLayerAndAnyCameraSuffices) {
    Camera* main = MakeCamera();
    // Its view covers about x 91 to 109 and the main one -9 to 9, so a sprite at 0 or 100 is
    // within reach of one camera only.
    Camera* far = MakeCamera({100, 0}, "Untagged");
    auto [r, w] = Watched({0, 0, 0});
    r->gameObject().setLayer(5);
    struct Step {
        int mainMask, farMask;
        float x;
        bool seen;
    } steps[] = {
        {-1, -1, 0, true},
        {~(1 << 5), -1, 0, false},    // the camera that could see it skips its layer
        {1 << 5, 0, 0, true},         // exactly its layer
        {1 << 5, 1 << 5, 100, true},  // only the far camera sees it there
        {1 << 5, ~(1 << 5), 100, false},
    };
    // Built from changes in seen, and comes to "+-+-". Going from the third step to the fourth,
    // another camera takes over but the sprite stays seen, so no hook is due.
    std::string expected;
    bool was = false;
    for (const Step& s : steps) {
        main->cullingMask = s.mainMask;
        far->cullingMask = s.farMask;
        r->transform().setPosition({s.x, 0, 0});
        engine.RunFrames(1);
        EXPECT_EQ(r->isVisible(), s.seen) << "masks " << s.mainMask << " " << s.farMask << " at x " << s.x;
        if (s.seen != was) expected += s.seen ? "+" : "-";
        was = s.seen;
    }
    EXPECT_EQ(w->log, expected);
}

TEST_F(Visibility, DisablingTheRendererOrTheCameraHidesIt) {
    Camera* cam = MakeCamera();
    auto [r, w] = Watched({0, 0, 0});
    engine.RunFrames(1);
    r->setEnabled(false);
    engine.RunFrames(1);
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(w->log, "+-");
    r->setEnabled(true);
    engine.RunFrames(1);
    EXPECT_EQ(w->log, "+-+");
    cam->setEnabled(false);
    engine.RunFrames(1);
    EXPECT_EQ(w->log, "+-+-");
    // Only the camera is off; the renderer is still enabled and so still tracked.
    EXPECT_EQ(render->trackedCount(), 1u);
}

TEST_F(Visibility, InactiveObjectsAreNotSeenAndTheirScriptsHearNothing) {
    MakeCamera();
    auto [r, w] = Watched({0, 0, 0});
    engine.RunFrames(1);
    r->gameObject().SetActive(false);
    engine.RunFrames(1);
    EXPECT_FALSE(r->isVisible());
    // The log lacks a "-" although isVisible is now false, so a script cannot count on hearing
    // both hooks in pairs.
    EXPECT_EQ(w->log, "+") << "an inactive object's scripts get no events";
    EXPECT_EQ(render->trackedCount(), 0u);
    r->gameObject().SetActive(true);
    engine.RunFrames(1);
    EXPECT_TRUE(r->isVisible());
    // A second "+" with no "-" between them: coming back into view after being inactive is
    // reported as a new change.
    EXPECT_EQ(w->log, "++");
}

// Here a handler destroys another visible object, with its scripts, while the hooks of that frame
// are being delivered, and then asks for its own object to be destroyed.
TEST_F(Visibility, HandlersMayDestroyWhatTheyWatch) {
    struct Destroyer : Script {
        Ref<SceneObject> victim;
        void OnBecameVisible() override {
            if (victim) DestroyImmediate(victim.get());
            Destroy(&gameObject());
        }
    };
    MakeCamera();
    SpriteRenderer* a = MakeSprite("a", {0, 0, 0});
    SpriteRenderer* b = MakeSprite("b", {1, 0, 0});
    auto* w = b->gameObject().AddComponent<Watcher>();
    // A Ref can be tested after its target is destroyed, whereas the plain pointer w would dangle.
    Ref<Watcher> wRef(w);
    a->gameObject().AddComponent<Destroyer>()->victim = &b->gameObject();
    engine.RunFrames(2);
    EXPECT_FALSE(wRef) << "b went with a's handler";
    EXPECT_EQ(render->trackedCount(), 0u);
}

TEST_F(Visibility, ComputedWithoutAnyPictureAndForRenderersWithNothingToDraw) {
    ASSERT_EQ(render->backend(), RenderBackend::None);
    const float kHalfWidth = MakeCamera()->ViewRect().xMax();
    SpriteRenderer* empty = MakeSprite("empty", {3, 0, 0});
    empty->sprite = nullptr;  // a probe: a point at its position
    engine.RunFrames(1);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(render->framesDrawn(), 0);
    // Without a sprite there is no width to reach back into view, so 0.01 past the edge is enough.
    // A sprite 1 unit wide would still be seen there.
    empty->transform().setPosition({kHalfWidth + 0.01f, 0, 0});
    engine.RunFrames(1);
    EXPECT_FALSE(empty->isVisible());
}

// At 100 pixels to the unit the sprite is 1 x 0.5, and scaled by 2 and 3 it is 2 x 1.5. Its pivot
// is the lower left corner, at (10, 20). Flipped, it extends left from there, to x 10 - 2 = 8.
// Turned by 90 degrees, its height points left, to x 10 - 1.5 = 8.5.
TEST_F(Visibility, BoundsFollowScaleRotationAndPivot) {
    auto* o = SceneObject::Create("o");
    o->transform().setPosition({10, 20, 0});
    o->transform().setLocalScale({2, 3, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite =
        std::make_shared<Sprite>(Texture::Solid(Color::White(), 100, 50), Rect{0, 0, 100, 50}, Vector2{0, 0});
    struct Case {
        float angle;
        bool flipX;
        Rect expected;
    } cases[] = {
        {0, false, {10, 20, 2, 1.5f}},
        {0, true, {8, 20, 2, 1.5f}},       // mirrored around the pivot
        {90, false, {8.5f, 20, 1.5f, 2}},  // the width now points up
    };
    for (const Case& c : cases) {
        o->transform().setEulerAngles({0, 0, c.angle});
        r->flipX = c.flipX;
        const Rect b = r->bounds();
        EXPECT_NEAR(b.x, c.expected.x, 1e-4) << c.angle << " " << c.flipX;
        EXPECT_NEAR(b.y, c.expected.y, 1e-4) << c.angle << " " << c.flipX;
        EXPECT_NEAR(b.width, c.expected.width, 1e-4) << c.angle << " " << c.flipX;
        EXPECT_NEAR(b.height, c.expected.height, 1e-4) << c.angle << " " << c.flipX;
    }
}

// Builds its own engine instead of using the fixture, because the render module has to be added
// after the renderer is already enabled. The module must then find that renderer and raise its
// hook in the first frame.
TEST(VisibilityAdoption, RenderersEnabledBeforeTheModuleAreTracked) {
    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f}};
    auto* cam = SceneObject::Create("Camera");
    cam->transform().setPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    auto* r = SceneObject::Create("early")->AddComponent<SpriteRenderer>();
    r->sprite = test::SolidSprite(Color::White());
    auto* w = r->gameObject().AddComponent<Watcher>();
    engine.AddModule(std::make_unique<RenderModule>(RenderSettings{.backend = RenderBackend::None}));
    engine.RunFrames(1);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(w->log, "+");
}

// The Thrower is added before the Watcher on the same object, so the test shows that an exception
// from one script does not keep the hook from the next.
TEST_F(Visibility, AThrowingHandlerIsReportedAndTheOthersStillHear) {
    struct Thrower : Script {
        void OnBecameVisible() override { throw std::runtime_error("boom"); }
    };
    MakeCamera();
    SpriteRenderer* r = MakeSprite("r", {0, 0, 0});
    r->gameObject().AddComponent<Thrower>();
    auto* w = r->gameObject().AddComponent<Watcher>();
    std::string logged;
    const int id = Log::AddListener([&](const LogEntry& e) { logged += e.message; });
    engine.RunFrames(1);
    // The listener refers to the local string, so it is removed before the test returns.
    Log::RemoveListener(id);
    EXPECT_EQ(w->log, "+");
    // The log has to carry both the exception's text and the name of the hook that threw.
    EXPECT_NE(logged.find("boom"), std::string::npos) << logged;
    EXPECT_NE(logged.find("OnBecameVisible"), std::string::npos) << logged;
}

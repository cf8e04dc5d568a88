/*
 * Checks how parent links shape an object's world pose, its active state and what the lookups
 * return. Objects are created through static calls that take no engine, while the fixture holds
 * one for the length of each test. Most expectations come from small hand-worked poses: set a
 * local or world value, change the parent or the parent's pose, then read back the derived side.
 * Positions are compared per axis, with a small tolerance for rounding in the rotation.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

using namespace dino;

namespace {
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

class Hierarchy : public ::testing::Test {
  protected:
    Engine engine;
};
}  // namespace

TEST_F(Hierarchy, WorldPoseComposesParentRotationAndScale) {
    auto* p = SceneObject::Create("p");
    p->transform().setLocalPosition({10, 0, 0});
    p->transform().setLocalEulerAngles({0, 0, 90});
    p->transform().setLocalScale({2, 2, 1});
    auto* c = SceneObject::Create("c", p);
    c->transform().setLocalPosition({1, 0, 0});
    // The local offset is scaled first, then turned, then moved: (1,0,0) becomes (2,0,0), then
    // (0,2,0), then (10,2,0). Turning before scaling gives the same here only because x and y
    // scale alike.
    ExpectNear(c->transform().position(), {10, 2, 0}, "rotated and scaled offset");
    EXPECT_NEAR(c->transform().eulerAngles().z, 90, 1e-3);
    ExpectNear(c->transform().lossyScale(), {2, 2, 1}, "lossy scale");

    p->transform().setLocalPosition({0, 0, 0});
    ExpectNear(c->transform().position(), {0, 2, 0}, "cache refreshed after the parent moved");
}

TEST_F(Hierarchy, SetParentKeepsOrResetsWorldPose) {
    auto* p = SceneObject::Create("p");
    p->transform().setPosition({5, 5, 0});
    p->transform().setLocalScale({-1, 1, 1});
    auto* c = SceneObject::Create("c");
    c->transform().setPosition({6, 5, 0});

    c->transform().SetParent(&p->transform(), true);
    ExpectNear(c->transform().position(), {6, 5, 0}, "world kept");
    // The child sits 1 to the right of the parent, whose x scale is -1, so the local x must be -1
    // to land on the same world point.
    ExpectNear(c->transform().localPosition(), {-1, 0, 0}, "local recomputed through the mirror");
    ExpectNear(c->transform().lossyScale(), {1, 1, 1}, "world scale kept");

    // Detaching with false keeps the local values, so (-1,0,0) now counts from the world origin.
    // Attaching again with false must leave them untouched, without a second mirroring.
    c->transform().SetParent(nullptr, false);
    c->transform().SetParent(&p->transform(), false);
    ExpectNear(c->transform().localPosition(), {-1, 0, 0}, "local kept");
}

TEST_F(Hierarchy, TranslateSelfFollowsOwnRotation) {
    auto* o = SceneObject::Create("o");
    o->transform().setEulerAngles({0, 0, 90});
    o->transform().Translate({1, 0, 0});
    ExpectNear(o->transform().position(), {0, 1, 0}, "self");
    o->transform().Translate({1, 0, 0}, Space::World);
    ExpectNear(o->transform().position(), {1, 1, 0}, "world");
}

TEST_F(Hierarchy, SetParentRefusesCycles) {
    auto* a = SceneObject::Create("a");
    auto* b = SceneObject::Create("b", a);
    // Tries the shortest cycle, an object under itself, and then a parent under its own child.
    // Both calls must leave the existing links as they were.
    b->transform().SetParent(&b->transform());
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(Hierarchy, ReparentingUnderInactiveParentDisables) {
    struct Flag : Script {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto* off = SceneObject::Create("off");
    off->SetActive(false);
    auto* o = SceneObject::Create("o");
    auto* f = o->AddComponent<Flag>();
    o->transform().SetParent(&off->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    // Adding the script to an active object already enabled it once, so the move causes the first
    // disable and moving back out causes the second enable.
    EXPECT_EQ(f->disables, 1);
    o->transform().SetParent(nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_EQ(f->enables, 2);
}

TEST_F(Hierarchy, FindByNameTagPathAndType) {
    auto* root = SceneObject::Create("Root");
    auto* body = SceneObject::Create("Body", root);
    auto* head = SceneObject::Create("Head", body);
    head->setTag("Player");
    auto* hidden = SceneObject::Create("Hidden", root);
    hidden->SetActive(false);
    struct Marker : Script {};
    head->AddComponent<Marker>();
    hidden->AddComponent<Marker>();

    EXPECT_EQ(SceneObject::Find("Head"), head);
    EXPECT_EQ(SceneObject::Find("Root/Body/Head"), head);
    EXPECT_EQ(SceneObject::Find("/Root/Body"), body);
    EXPECT_EQ(SceneObject::Find("Hidden"), nullptr) << "only active objects are found";
    EXPECT_EQ(root->transform().Find("Hidden")->gameObject().name(), "Hidden") << "children include inactive";
    EXPECT_EQ(SceneObject::FindWithTag("Player"), head);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(head->path(), "Root/Body/Head");
}

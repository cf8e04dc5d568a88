// The content kit of the first island: the dinosaur, its doubles in the load animation objects, the
// mother, the hint button and the two trees, loaded through Resources and copied the way the game
// copies them, then played state by state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "harness/HeadlessGame.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/motion/TweenAlpha.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIWidget.h"
#include "player/Player_Controller.h"

using namespace dino;

namespace {

const char* const kTemplates[] = {
    "Prefabs/Player",
    "Prefabs/hint_button",
    "Prefabs/playerbumptree_load",
    "Prefabs/player_jumpdown_load",
    "Prefabs/Kit/dino_figure",
    "Prefabs/Kit/mother",
    "Prefabs/Kit/apple_tree",
    "Prefabs/Kit/climb_tree",
};

// Warnings and errors logged while it lives.
class LogCatcher {
  public:
    LogCatcher() {
        id_ = Log::AddListener([this](const LogEntry& e) {
            if (e.level != LogLevel::Info) lines_ += "  " + e.message + "\n";
        });
    }
    ~LogCatcher() { Log::RemoveListener(id_); }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;
    const std::string& lines() const { return lines_; }

  private:
    int id_ = 0;
    std::string lines_;
};

// The controller names its states only as "A, B, C" (state names hold no ", ").
std::vector<std::string> StatesOf(const AnimatorController& c) {
    std::vector<std::string> out;
    const std::string all = c.StateNames();
    for (size_t from = 0; from < all.size();) {
        size_t to = all.find(", ", from);
        out.push_back(all.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + 2;
    }
    return out;
}

float Seconds(const AnimatorState& s) {
    return s.clip && s.speed > 0 ? s.clip->length / s.speed : 0;
}

bool Near(Vector3 a, Vector3 b, float d = 1e-3f) {
    return std::abs(a.x - b.x) <= d && std::abs(a.y - b.y) <= d && std::abs(a.z - b.z) <= d;
}

// What a clip can write, object by object below (and on) `root`.
struct PosePart {
    std::string path;
    Vector3 position, scale;
    float angle = 0;
    const Sprite* sprite = nullptr;
    bool shown = false;
};

void CollectPose(const SceneObject& o, const std::string& path, std::vector<PosePart>& out) {
    const SpriteRenderer* r = o.GetComponent<SpriteRenderer>();
    out.push_back({path, o.transform().localPosition(), o.transform().localScale(),
                   o.transform().localEulerAngles().z, r ? r->sprite.get() : nullptr, r && r->enabled()});
    for (const auto& ch : o.children()) CollectPose(*ch, path + "/" + ch->name(), out);
}

std::vector<PosePart> PoseOf(const SceneObject& root) {
    std::vector<PosePart> out;
    CollectPose(root, "", out);
    return out;
}

// "" when equal, else the first difference.
std::string Difference(const std::vector<PosePart>& a, const std::vector<PosePart>& b) {
    if (a.size() != b.size()) return "different object counts";
    for (size_t i = 0; i < a.size(); ++i) {
        auto angle = [](float deg) { return std::remainder(deg, 360.f); };
        if (!Near(a[i].position, b[i].position) || !Near(a[i].scale, b[i].scale) ||
            std::abs(angle(a[i].angle - b[i].angle)) > 0.05f)
            return a[i].path + ": transform";
        if (a[i].sprite != b[i].sprite) return a[i].path + ": sprite";
        if (a[i].shown != b[i].shown) return a[i].path + ": renderer switched";
    }
    return "";
}

class KitTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(game.LoadSceneText(R"({ "objects": [] })", "kit")); }

    std::shared_ptr<Template> Load(const std::string& path) {
        std::string error;
        auto t = Resources::Load<Template>(path, &error);
        EXPECT_TRUE(t && !t->empty()) << path << ": " << error;
        return t && !t->empty() ? t : nullptr;
    }
    // A copy whose dinosaur, if it has one, leaves its animator alone: the input lock keeps the
    // controller from playing idles, so the clips can be checked by themselves.
    SceneObject* Copy(const std::string& path) {
        auto t = Load(path);
        SceneObject* copy = t ? Instantiate(*t) : nullptr;
        if (auto* c = copy ? copy->GetComponent<Player_Controller>() : nullptr) c->_Disable = true;
        return copy;
    }

    HeadlessGame game;
};

}  // namespace

// Each template loads, is named after its file (the game asks for templates by name) and copies
// into a running scene without a word in the log.
TEST_F(KitTest, EveryTemplateLoadsAndCopiesQuietly) {
    for (const std::string path : kTemplates) {
        SCOPED_TRACE(path);
        LogCatcher log;
        auto t = Load(path);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->root().name(), path.substr(path.rfind('/') + 1));
        SceneObject* copy = Instantiate(*t);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->name(), t->root().name() + "(Clone)");
        game.StepFrames(3);
        EXPECT_EQ(log.lines(), "");
    }
}

// Every state of every animator in the kit plays through its clip without a warning (no curve
// misses its object or property); afterwards a looping state is still on, a one-shot has gone on
// to its next state, and a state with nothing next holds its end.
TEST_F(KitTest, EveryStatePlaysThroughAndGoesWhereItShould) {
    for (const std::string path : kTemplates) {
        SceneObject* copy = Copy(path);
        ASSERT_TRUE(copy) << path;
        std::vector<Animator*> animators;
        copy->GetComponentsInChildren<Animator>(animators);
        for (Animator* a : animators) {
            ASSERT_TRUE(a->runtimeAnimatorController) << path;
            const AnimatorController& c = *a->runtimeAnimatorController;
            ASSERT_TRUE(c.defaultState()) << path << " has no default state";
            for (const std::string& name : StatesOf(c)) {
                SCOPED_TRACE(path + " " + name);
                const AnimatorState* s = c.Find(name);
                ASSERT_TRUE(s && s->clip);
                LogCatcher log;
                a->Play(name, 0.f);
                game.StepSeconds(Seconds(*s) + 0.05f);
                EXPECT_EQ(log.lines(), "");
                if (s->loops()) {
                    EXPECT_EQ(a->currentStateName(), name);
                } else if (!s->next.empty()) {
                    EXPECT_TRUE(c.Find(s->next)) << "next state " << s->next << " is missing";
                    EXPECT_EQ(a->currentStateName(), s->next);
                } else {
                    EXPECT_EQ(a->currentStateName(), name);
                    EXPECT_FALSE(a->IsPlaying()) << "holds its last pose";
                }
            }
        }
    }
}

// The state names the dinosaur's controller, the mother's nest, the tree and the load objects ask
// for, by controller.
TEST_F(KitTest, ControllersHaveTheStatesTheGameAsksFor) {
    struct Case {
        const char* controller;
        std::vector<std::string> states;
    };
    const Case cases[] = {
        {"Animations/Player/Player",
         {"Idle", "LandWalk", "Swim", "Swim02", "Drag", "DragIdle01", "DragIdle02", "DragIdle03",
          "DragIdle04", "Dive", "Surprised", "Fall", "FallDown", "Player_BlinkEye", "Player_WagTail",
          "Player_Yawning", "Player_MouthCall"}},
        {"Animations/Mother/Mother", {"Player_Mother", "Player_MotherIdle"}},
        {"Animations/Props/apple_tree", {"Player_BumpTree"}},
        {"Animations/Props/playerbumptree_load", {"Player_BumpTree"}},
        {"Animations/Props/player_jumpdown_load", {"Player_JumpDown"}},
    };
    for (const Case& k : cases) {
        std::string error;
        auto c = Resources::Load<AnimatorController>(k.controller, &error);
        ASSERT_TRUE(c) << k.controller << ": " << error;
        for (const std::string& s : k.states) EXPECT_TRUE(c->Find(s)) << k.controller << " lacks " << s;
    }
}

// The dinosaur as the controller, the contact scripts and the props find it: named and tagged
// "Player"; sorting orders body 50, head and front leg 51, hind leg 49; a dynamic body heavy enough
// that a stuck place's strongest push (a force of 120000 for one 0.02 s step) lifts it at a few units
// per second instead of flinging it out of the level;
// three solid colliders first (the ones a drag turns into triggers), then a trigger over the whole
// figure for touches; and a direct child "Player_Foot" with a trigger at the soles on the same body.
TEST_F(KitTest, PlayerTemplateCarriesWhatTheGameFindsOnIt) {
    SceneObject* p = Copy("Prefabs/Player");
    ASSERT_TRUE(p);
    game.StepFrames(1);
    EXPECT_EQ(p->tag(), "Player");
    EXPECT_EQ(SceneObject::FindWithTag("Player"), p);

    struct Sorting {
        const char* child;
        int order;
    };
    for (const Sorting& s : {Sorting{"", 50}, {"Head", 51}, {"FrontLeg", 51}, {"HindLeg", 49}}) {
        const SceneObject* o = *s.child ? p->FindChild(s.child) : p;
        ASSERT_TRUE(o && o->GetComponent<SpriteRenderer>()) << s.child;
        EXPECT_EQ(o->GetComponent<SpriteRenderer>()->sortingOrder, s.order) << s.child;
    }

    auto* body = p->GetComponent<RigidBody2D>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    const float pushSpeed = 120000.f * 0.02f / body->mass();
    EXPECT_GT(pushSpeed, 2.f);
    EXPECT_LT(pushSpeed, 10.f);

    std::vector<Collider2D*> colliders = p->GetComponents<Collider2D>();
    ASSERT_GE(colliders.size(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(colliders[i]->isTrigger()) << "collider " << i;
    auto touch =
        std::find_if(colliders.begin() + 3, colliders.end(), [](Collider2D* c) { return c->isTrigger(); });
    ASSERT_NE(touch, colliders.end()) << "a trigger a finger can hit";
    const Rect reach = (*touch)->bounds();
    std::vector<SpriteRenderer*> parts;
    p->GetComponentsInChildren<SpriteRenderer>(parts);
    for (SpriteRenderer* r : parts) {
        const Rect b = r->bounds();
        EXPECT_TRUE(reach.Contains({b.xMin(), b.yMin()}) && reach.Contains({b.xMax(), b.yMax()}))
            << r->gameObject().name() << " sticks out of the touch area";
    }

    SceneObject* foot = p->FindChild("Player_Foot");
    ASSERT_TRUE(foot);
    EXPECT_EQ(foot->tag(), "Player_Foot");
    auto* feet = foot->GetComponent<Collider2D>();
    ASSERT_TRUE(feet);
    EXPECT_TRUE(feet->isTrigger());
    EXPECT_EQ(feet->attachedRigidbody(), body);
    EXPECT_NEAR(feet->bounds().yMin(), colliders[0]->bounds().yMin(), 0.1f)
        << "the feet trigger is at the soles";
}

// Whatever state played before and whatever the scripts switched off, a state starts in the same
// pose with the body, head and leg sprites showing: the controller hides the separate part sprites
// on land and the nest hides the body sprite, and the clips show them again.
TEST_F(KitTest, EveryPlayerStateStartsInItsOwnPoseWhateverCameBefore) {
    SceneObject* p = Copy("Prefabs/Player");
    ASSERT_TRUE(p);
    auto* a = p->GetComponent<Animator>();
    ASSERT_TRUE(a && a->runtimeAnimatorController);
    const std::vector<std::string> states = StatesOf(*a->runtimeAnimatorController);
    auto hideParts = [&] {
        p->GetComponent<SpriteRenderer>()->setEnabled(false);
        for (const char* part : {"Head", "FrontLeg", "HindLeg"})
            p->FindChild(part)->GetComponent<SpriteRenderer>()->setEnabled(false);
    };
    for (const std::string& s : states) {
        a->Play(s, 0.f);
        a->Evaluate(0);
        const std::vector<PosePart> own = PoseOf(*p);
        for (const PosePart& part : own) {
            if (part.sprite) {
                EXPECT_TRUE(part.shown) << s << ": " << part.path << " is hidden";
            }
        }
        for (const std::string& before : states) {
            a->Play(before, 0.5f);
            a->Evaluate(0);
            hideParts();
            a->Play(s, 0.f);
            a->Evaluate(0);
            EXPECT_EQ(Difference(PoseOf(*p), own), "") << s << " after " << before;
        }
    }
}

// The hint button starts invisible and untappable; faded in as an interaction does it, every piece
// shows within 0.2 s, and its switched-on pulse swells and shrinks back again and again.
TEST_F(KitTest, HintButtonStartsHiddenAndPulsesOnceSwitchedOn) {
    SceneObject* hint = Copy("Prefabs/hint_button");
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->tag(), "Prop");
    std::vector<UIWidget*> widgets;
    hint->GetComponentsInChildren<UIWidget>(widgets);
    ASSERT_GE(widgets.size(), 2u);
    game.StepFrames(2);
    for (UIWidget* w : widgets) EXPECT_FLOAT_EQ(w->finalAlpha(), 0.f) << w->gameObject().name();
    auto* tap = hint->GetComponent<Collider2D>();
    auto* pulse = hint->GetComponent<TweenScale>();
    ASSERT_TRUE(tap && pulse);
    EXPECT_FALSE(tap->enabled());
    EXPECT_FALSE(pulse->enabled());
    EXPECT_EQ(pulse->style, TweenStyle::PingPong);
    EXPECT_TRUE(Near(hint->transform().localScale(), {1, 1, 1}));

    TweenAlpha::Begin(*hint, 0.2f, 1);
    tap->setEnabled(true);
    pulse->setEnabled(true);
    game.StepSeconds(0.22f);
    for (UIWidget* w : widgets) EXPECT_FLOAT_EQ(w->finalAlpha(), 1.f) << w->gameObject().name();

    float low = 10, high = 0;
    int swells = 0;
    bool rising = true;
    for (float last = hint->transform().localScale().x, t = 0; t < 2.f; t += 1.f / 60) {
        game.StepFrames(1);
        const float s = hint->transform().localScale().x;
        low = std::min(low, s), high = std::max(high, s);
        if (rising && s < last) ++swells;
        rising = s >= last;
        last = s;
    }
    EXPECT_NEAR(high, pulse->to.x, 0.01f);
    EXPECT_NEAR(low, pulse->from.x, 0.01f);
    EXPECT_GE(swells, 2);
}

// A load animation object plays its interaction's state from the start for the interaction's time
// and leaves its dinosaur double where the interaction shows the dinosaur again, facing as it will
// face, in the dinosaur's own resting pose, so the swap cannot be seen.
TEST_F(KitTest, LoadObjectsEndWhereAndAsTheDinosaurReappears) {
    struct Case {
        const char* templatePath;
        const char* state;
        float seconds;  // until the interaction shows the dinosaur again
        Vector3 start, end;
        float facing;
    };
    const Case cases[] = {
        {"Prefabs/playerbumptree_load", "Player_BumpTree", 3.5f, {2.3f, 0.67f, 0}, {2.8f, 0.67f, 0}, -1},
        {"Prefabs/player_jumpdown_load", "Player_JumpDown", 2.2f, {0, 0, 0}, {2.0f, -3.0f, 0}, 1},
    };
    SceneObject* player = Copy("Prefabs/Player");
    ASSERT_TRUE(player);
    auto* playerAnimator = player->GetComponent<Animator>();
    playerAnimator->Play("Idle", 0.f);
    playerAnimator->Evaluate(0);
    const std::vector<PosePart> rest = PoseOf(*player);

    for (const Case& k : cases) {
        SCOPED_TRACE(k.templatePath);
        SceneObject* load = Copy(k.templatePath);
        ASSERT_TRUE(load);
        auto* a = load->GetComponent<Animator>();
        ASSERT_TRUE(a && a->runtimeAnimatorController);
        SceneObject* dino = load->FindChild("Dino");
        ASSERT_TRUE(dino);
        game.StepFrames(1);
        EXPECT_EQ(a->currentStateName(), k.state) << "plays at once";
        EXPECT_TRUE(Near(dino->transform().localPosition(), k.start, 0.01f))
            << "starts where the dinosaur stood";
        const AnimatorState* s = a->runtimeAnimatorController->Find(k.state);
        ASSERT_TRUE(s);
        EXPECT_NEAR(Seconds(*s), k.seconds, 0.01f);

        game.StepSeconds(k.seconds);
        EXPECT_TRUE(Near(dino->transform().localPosition(), k.end, 0.01f));
        EXPECT_FLOAT_EQ(dino->transform().localScale().x, k.facing);
        EXPECT_FLOAT_EQ(dino->transform().localScale().y, 1);
        std::vector<PosePart> pose;
        for (const PosePart& part : PoseOf(*dino))
            if (part.path.empty() || part.sprite) pose.push_back(part);
        pose.front() = rest.front();  // the double's own place and facing, checked above
        for (PosePart& part : pose) part.shown = part.sprite != nullptr;  // nothing hides the double
        // Only what is drawn: the dinosaur's feet and contact triggers have no double.
        std::vector<PosePart> restParts;
        for (const PosePart& part : rest)
            if (part.path.empty() || part.sprite) restParts.push_back(part);
        for (PosePart& part : restParts) part.shown = part.sprite != nullptr;
        EXPECT_EQ(Difference(pose, restParts), "");
    }
}

// The kit's trees stand where their load objects expect them: made a child of the object the
// interaction names, a load object's double starts on the tree's start point, ends on its end
// point, and its stand-in prop covers exactly the one the interaction hides.
TEST_F(KitTest, KitTreesMatchTheirLoadObjects) {
    struct Case {
        const char* tree;
        const char* loadParent;  // "" for the tree's own object
        const char* start;
        const char* end;
        const char* load;
        const char* prop;  // the same name in the tree and in the load object
    };
    const Case cases[] = {
        {"Prefabs/Kit/apple_tree", "", "StartPos", "EndPos", "Prefabs/playerbumptree_load", "Trunk"},
        {"Prefabs/Kit/climb_tree", "PlayerJumpParent", "PlayerJumpParent", "EndPos",
         "Prefabs/player_jumpdown_load", "Branch"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tree);
        SceneObject* tree = Copy(k.tree);
        auto load = Load(k.load);
        ASSERT_TRUE(tree && load);
        tree->transform().setPosition({-4, 1, 0});
        SceneObject* parent = *k.loadParent ? tree->FindChild(k.loadParent) : tree;
        SceneObject* start = tree->FindChild(k.start);
        SceneObject* end = tree->FindChild(k.end);
        SceneObject* treeProp = tree->FindChild(k.prop);
        ASSERT_TRUE(parent && start && end && treeProp);
        SceneObject* copy = Instantiate(*load, parent);
        ASSERT_TRUE(copy);
        SceneObject* dino = copy->FindChild("Dino");
        SceneObject* loadProp = copy->FindChild(k.prop);
        ASSERT_TRUE(dino && loadProp);
        game.StepFrames(1);
        EXPECT_TRUE(Near(dino->transform().position(), start->transform().position(), 0.01f));
        EXPECT_TRUE(Near(loadProp->transform().position(), treeProp->transform().position(), 0.01f));
        EXPECT_EQ(loadProp->GetComponent<SpriteRenderer>()->sprite,
                  treeProp->GetComponent<SpriteRenderer>()->sprite);
        game.StepSeconds(4);
        EXPECT_TRUE(Near(dino->transform().position(), end->transform().position(), 0.01f));
    }
}

/*
 * Builds a small level as JSON text, loads it into the headless game and answers questions about
 * the dinosaur in it. LoadNest has to run first: it fills the pointers that the other methods read
 * without checking. Those methods look at live state on each call, so their answers change as the
 * game is stepped.
 */
#include "NestFixture.h"

#include <vector>

#include "interactions/group1/PlayerBorn.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Controller.h"
#include "player/camera/CameraFollow.h"

namespace dino::test {

namespace {

// Fixed notation with six decimals, so 0.7f is written as 0.700000, a valid JSON number.
std::string Num(float v) {
    return std::to_string(v);
}

// Only x and y of the position go into the scene; z is dropped.
std::string NestScene(bool firstRun, Vector3 at) {
    return R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10],
        "components": [ { "type": "Camera", "orthographicSize": 5 },
                        { "type": "CameraFollow", "_Target": "#player",
                          "_MinXAndY": [-20, 0], "_MaxXAndY": [20, 6] } ] },
      { "name": "Floor", "tag": "Floor", "position": [0, -0.5],
        "components": [ { "type": "BoxCollider2D", "size": [80, 1] } ] },
      { "template": "Prefabs/Player", "id": "player", "name": "Player",
        "position": [)" +
           Num(at.x) + ", " + Num(at.y) + R"(] },
      { "template": "Prefabs/Kit/nest", "name": "nest",
        "overrides": { "PlayerBorn": { "_Player": "#player", "_FirstRun": )" +
           (firstRun ? "true" : "false") + R"( } } }
    ] })";
}

// Alpha as the renderer draws it: its own colour and nothing when switched off or inactive.
bool Drawn(const SpriteRenderer& s) {
    return s.enabled() && s.gameObject().activeInHierarchy() && s.sprite && s.color.a > 0;
}

std::vector<SpriteRenderer*> Sprites(SceneObject& o) {
    std::vector<SpriteRenderer*> out;
    o.GetComponentsInChildren<SpriteRenderer>(out, true);
    return out;
}

}  // namespace

void NestTest::LoadNest(bool firstRun, Vector3 playerAt) {
    // A failed assertion returns from this function only; the calling test goes on unless it
    // checks for the failure.
    ASSERT_TRUE(game.LoadSceneText(NestScene(firstRun, playerAt), "nesttest"));
    player = &game.Find("Player");
    nest = &game.Find("nest");
    camera = &game.Find("Main Camera");
    pc = player->GetComponent<Player_Controller>();
    born = nest->GetComponent<PlayerBorn>();
    follow = camera->GetComponent<CameraFollow>();
    mother = game.Find("nest/Mother").GetComponent<Animator>();
    ASSERT_TRUE(pc && born && follow && mother);
    game.StepFrames(1);
}

bool NestTest::InControl() const {
    // Both must hold: player control with the state still at DragEnd, say, does not count.
    return pc->_ControlMode == ControlMode::PlayerControl && pc->_State == State::Stop;
}

bool NestTest::StepUntilControlBack(float maxSeconds, const std::function<void()>& eachFrame) {
    return game.StepUntil(
        [&] {
            // Runs before the check, so the callback also sees the frame on which control returns.
            if (eachFrame) eachFrame();
            return InControl();
        },
        maxSeconds);
}

bool NestTest::DinosaurHidden() const {
    if (!player->activeInHierarchy()) return true;
    for (SpriteRenderer* s : Sprites(*player))
        if (Drawn(*s)) return false;
    return true;
}

bool NestTest::DinosaurShown() const {
    if (!player->activeInHierarchy()) return false;
    const auto* body = player->GetComponent<SpriteRenderer>();
    if (!body || !Drawn(*body)) return false;
    // Alpha is tested without asking whether the sprite is drawn, so a switched-off one at 0.5
    // also gives false.
    for (SpriteRenderer* s : Sprites(*player))
        if (s->color.a < 1) return false;
    return true;
}

std::string NestTest::MotherState() const {
    return mother->currentStateName();
}

}  // namespace dino::test

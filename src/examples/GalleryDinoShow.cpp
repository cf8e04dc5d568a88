/*
 * Picks a dinosaur template, makes a copy reduced to its pictures and animation, and plays its
 * controller's states in a loop. Start drives it all: FindDinosaur chooses the template, MakeCopy
 * strips the copy before it wakes, StatesOf lists the states and IE_Cycle plays them. If no
 * template, animator or controller turns up, Start returns without starting the sequence.
 */
#include "examples/GalleryDinoShow.h"

#include <algorithm>
#include <filesystem>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"
#include "platform/time/Sequence.h"

namespace dino {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTemplateExt = ".prefab.json";

// Searches depth first, an object's own animators before its children's, and skips controllers
// without states; null when the whole tree has none.
const AnimatorController* ControllerIn(const SceneObject& o) {
    for (const Animator* a : o.GetComponents<Animator>())
        if (a->runtimeAnimatorController && a->runtimeAnimatorController->stateCount() > 0)
            return a->runtimeAnimatorController.get();
    for (const auto& ch : o.children())
        if (const AnimatorController* c = ControllerIn(*ch)) return c;
    return nullptr;
}

// The controller lists its states only for messages ("Idle, Jump, Walk"); a piece that is not a
// state (a name holding ", ") is left out.
std::vector<std::string> StatesOf(const AnimatorController& c) {
    std::vector<std::string> out;
    const std::string all = c.StateNames();
    // For "Idle, Jump, Walk" the first separator is at 4, so the next name starts at 6, the one
    // after at 12; there no separator is left and the loop ends.
    for (size_t from = 0; from <= all.size();) {
        size_t to = all.find(", ", from);
        std::string name = all.substr(from, to == std::string::npos ? std::string::npos : to - from);
        if (c.Find(name)) out.push_back(name);
        if (to == std::string::npos) break;
        from = to + 2;
    }
    return out;
}

// Gathers first and destroys afterwards, because removing a component while indexing the list
// would shift the entries still to be checked.
void StripToPicture(SceneObject& o) {
    std::vector<Component*> drop;
    for (size_t i = 1; i < o.components().size(); ++i) {  // [0] is the Transform
        Component* c = o.components()[i].get();
        if (!dynamic_cast<Renderer*>(c) && !dynamic_cast<Animator*>(c)) drop.push_back(c);
    }
    for (Component* c : drop) DestroyImmediate(c);
    for (const auto& ch : o.children()) StripToPicture(*ch);
}
}  // namespace

void GalleryDinoShow::Start() {
    std::shared_ptr<Template> t = FindDinosaur();
    if (!t) return Log::Info("gallery: no animated dinosaur template yet");
    SceneObject* copy = MakeCopy(*t);
    Animator* animator = copy ? copy->GetComponentInChildren<Animator>() : nullptr;
    if (!animator || !animator->runtimeAnimatorController) return;
    std::vector<std::string> states = StatesOf(*animator->runtimeAnimatorController);
    Log::Info("gallery: " + t->path() + " shows " + std::to_string(states.size()) + " states");
    StartSequence(IE_Cycle(animator, std::move(states)));
}

std::shared_ptr<Template> GalleryDinoShow::FindDinosaur() const {
    // A named template is loaded without the tag and controller checks of the search below.
    if (!dinosaur.empty()) return Resources::Load<Template>(dinosaur);
    std::vector<std::string> paths;
    std::error_code ec;
    const fs::path root = Resources::root();
    // With the error code, a missing Prefabs folder or a failed step ends the walk instead of
    // throwing.
    for (fs::recursive_directory_iterator it(root / "Prefabs", ec), end; !ec && it != end; it.increment(ec)) {
        std::string f = it->path().lexically_relative(root).generic_string();
        if (f.ends_with(kTemplateExt)) paths.push_back(f.substr(0, f.size() - kTemplateExt.size()));
    }
    // Directory order is unspecified; sorting makes the choice of the first match repeatable.
    std::sort(paths.begin(), paths.end());
    for (const std::string& p : paths) {
        std::string error;  // a broken template is the validator's business, not the gallery's
        auto t = Resources::Load<Template>(p, &error);
        if (t && !t->empty() && t->root().CompareTag("Player") && ControllerIn(t->root())) return t;
    }
    return nullptr;
}

// Copied under an inactive holder, so nothing of it wakes before it is stripped.
SceneObject* GalleryDinoShow::MakeCopy(const Template& t) {
    SceneObject* holder = SceneObject::Create("Stage", &gameObject());
    holder->SetActive(false);
    SceneObject* copy = Instantiate(t, holder);
    if (copy) StripToPicture(*copy);
    holder->SetActive(true);
    return copy;
}

// Both parameters are taken by value, so they live in the coroutine's frame across the waits. The
// animator is fetched from its Ref again each round, and the sequence ends when it or its
// controller is gone. An empty state list ends it at once.
Co GalleryDinoShow::IE_Cycle(Ref<Animator> animator, std::vector<std::string> states) {
    for (size_t i = 0; !states.empty(); i = (i + 1) % states.size()) {
        Animator* a = animator.get();
        if (!a || !a->runtimeAnimatorController) co_return;
        const AnimatorState* s = a->runtimeAnimatorController->Find(states[i]);
        if (!s) co_return;
        current_ = states[i];
        a->Play(current_, 0.f);
        // Playing time at the state's speed: a 4 s clip at speed 2 lasts 2 s. Without a clip or a
        // positive speed it is 0, and the wait falls back to minSeconds.
        float length = s->clip && s->speed > 0 ? s->clip->length / s->speed : 0;
        co_await WaitSeconds(s->loops() ? minSeconds : std::max(length, minSeconds));
    }
}

DINO_REGISTER(GalleryDinoShow, Script) {
    t.Field("dinosaur", &GalleryDinoShow::dinosaur);
    t.Field("minSeconds", &GalleryDinoShow::minSeconds);
}

}  // namespace dino

/*
 * Turns weights and the list of visible targets into one random gesture. Next draws the kind
 * first, then the points and the duration that kind needs; PickPoint draws a target kind and
 * PickOf one target within it. All draws come from the one shared random stream, so adding,
 * removing or reordering a draw changes every later gesture of a seed.
 */
#include "soak/SoakInputPicker.h"

namespace dino {

namespace {
using Kind = SoakTarget::Kind;

bool Has(const std::vector<SoakTarget>& targets, Kind kind) {
    for (auto& t : targets)
        if (t.kind == kind) return true;
    return false;
}
}  // namespace

Vector2 SoakInputPicker::Anywhere(Vector2 size) {
    // Braces evaluate left to right, so x is drawn before y with every compiler and a seed gives
    // the same point.
    return {random_.Range(0, size.x), random_.Range(0, size.y)};
}

const SoakTarget* SoakInputPicker::PickOf(const std::vector<SoakTarget>& targets, Kind kind) {
    int count = 0;
    for (auto& t : targets)
        if (t.kind == kind) ++count;
    // With three matches and n = 1, the loop below passes over the first and returns the second.
    // Without a match Below gives 0 and the result is null.
    int n = random_.Below(count);
    for (auto& t : targets)
        if (t.kind == kind && n-- == 0) return &t;
    return nullptr;
}

Vector2 SoakInputPicker::PickPoint(const std::vector<SoakTarget>& targets, Vector2 size) {
    const Kind kinds[] = {Kind::Dinosaur, Kind::Hint, Kind::Button};
    const float kindWeights[] = {weights_.dinosaur, weights_.hint, weights_.button};
    std::vector<float> w;
    for (size_t i = 0; i < 3; ++i) w.push_back(Has(targets, kinds[i]) ? kindWeights[i] : 0);
    w.push_back(weights_.anywhere);
    // With a dinosaur and a button but no hint, the default weights are 4, 0, 3, 2. A unit draw of
    // 0.5 gives 4.5 of 9, which passes the dinosaur's 4 and lands on the button.
    const int k = random_.Pick(w);
    if (k < 0 || k == 3) return Anywhere(size);
    // Never null here: a kind without targets has weight 0, and Pick skips those.
    return PickOf(targets, kinds[k])->screen;
}

SoakGesture SoakInputPicker::Next(const std::vector<SoakTarget>& targets, Vector2 size, bool backAllowed) {
    using G = SoakGesture::Kind;
    const G kinds[] = {G::Tap, G::Hold, G::Drag, G::Back, G::Rest};
    // The weights stand in the order of `kinds`, since the drawn index is used on that array.
    const int k = random_.Pick(
        {weights_.tap, weights_.hold, weights_.drag, backAllowed ? weights_.back : 0, weights_.rest});
    SoakGesture g;
    // Pick gives -1 when no weight is positive, and the hand then rests.
    g.kind = k < 0 ? G::Rest : kinds[k];
    switch (g.kind) {
        case G::Tap:
            g.from = g.to = PickPoint(targets, size);
            break;
        case G::Hold:
            g.from = g.to = PickPoint(targets, size);
            g.seconds = random_.Range(0.2f, weights_.maxHoldSeconds);
            break;
        case G::Drag: {
            // Has is tested first, so no number is drawn when there is no dinosaur. When the draw
            // fails, PickPoint may still land on the dinosaur.
            const SoakTarget* dino =
                Has(targets, Kind::Dinosaur) && random_.Unit() < weights_.dragFromDinosaur
                    ? PickOf(targets, Kind::Dinosaur)
                    : nullptr;
            g.from = dino ? dino->screen : PickPoint(targets, size);
            const SoakTarget* hint = Has(targets, Kind::Hint) && random_.Unit() < weights_.dragOntoHint
                                         ? PickOf(targets, Kind::Hint)
                                         : nullptr;
            g.to = hint ? hint->screen : Anywhere(size);
            g.seconds = random_.Range(0.1f, weights_.maxDragSeconds);
            break;
        }
        case G::Back:
            g.seconds = random_.Range(0.05f, weights_.maxBackSeconds);
            break;
        case G::Rest:
            g.seconds = random_.Range(0.1f, weights_.maxRestSeconds);
            break;
    }
    return g;
}

}  // namespace dino

/*
 * Prepares and starts a load object's animation, fades it, and adjusts the draw order and
 * visibility of sprites and renderers.
 */
#include "interactions/pattern/LoadAnimation.h"

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/motion/TweenAlpha.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

Animator* StartLoad(SceneObject& load, std::string_view state, float speed, Vector3 scale) {
    load.transform().setLocalPosition({0, 0, 0});
    load.transform().setLocalScale(scale);
    Animator* animator = load.GetComponent<Animator>();
    // The position and scale are already set when this returns null.
    if (!animator) return nullptr;
    animator->speed = speed;
    animator->Play(state);
    return animator;
}

TweenAlpha* FadeLoad(SceneObject& load, float seconds, float alpha) {
    return TweenAlpha::Begin(load, seconds, alpha);
}

void SetFigureOrder(SceneObject& figure, int order) {
    std::vector<SpriteRenderer*> sprites;
    figure.GetComponentsInChildren<SpriteRenderer>(sprites, true);
    if (sprites.empty()) return;
    // One shared shift keeps the sprites' order among themselves: orders 5, 7, 4 with a new order
    // of 10 give a delta of 5, so 10, 12, 9.
    const int delta = order - sprites.front()->sortingOrder;
    for (SpriteRenderer* s : sprites) s->sortingOrder += delta;
}

void ShowRenderers(std::initializer_list<Renderer*> renderers, bool show) {
    for (Renderer* r : renderers)
        if (r) r->setEnabled(show);
}

}  // namespace dino

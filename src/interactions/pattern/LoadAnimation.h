#pragma once
#include <initializer_list>
#include <string_view>

#include "platform/math/Vector3.h"

namespace dino {

class Animator;
class Renderer;
class SceneObject;
class TweenAlpha;

// The steps every load animation object goes through, once each instead of the same lines in every
// interaction.

// Starts the load object's play: local position (0, 0, 0), local scale `scale` (a double drawn for
// one side is mirrored with x -1), the animator's speed, then `state`. Returns its animator (null,
// with nothing played, when the template has none).
Animator* StartLoad(SceneObject& load, std::string_view state, float speed = 1, Vector3 scale = {1, 1, 1});
// Fades the whole object (every renderer under it) to `alpha` over `seconds`.
TweenAlpha* FadeLoad(SceneObject& load, float seconds, float alpha);
// A figure of several sprites (body, head, legs, tail) sorted around its first sprite: the whole
// figure moves with that sprite's new order, so it stays drawn in one piece in front of or behind
// the props.
void SetFigureOrder(SceneObject& figure, int order);
// Renderers on or off together; null entries are skipped.
void ShowRenderers(std::initializer_list<Renderer*> renderers, bool show);

}  // namespace dino

/*
 * Runs the overlay of the scene changes. FadeOut and FadeIn restart the one instance through Init,
 * and OnGUI then steps its alpha and passes it to the drawer. The drawer is shared static state,
 * made on first use.
 */
#include "core/FadeScene.h"

#include <algorithm>

#include "core/GuiFadeDrawer.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Texture.h"
#include "platform/time/Clock.h"

namespace dino {

namespace {
std::shared_ptr<IFadeDrawer>& Drawer() {
    static std::shared_ptr<IFadeDrawer> drawer = std::make_shared<GuiFadeDrawer>();
    return drawer;
}
}  // namespace

void FadeScene::SetDrawer(std::shared_ptr<IFadeDrawer> d) {
    Drawer() = d ? std::move(d) : std::make_shared<GuiFadeDrawer>();
}

IFadeDrawer& FadeScene::drawer() {
    return *Drawer();
}

FadeScene* FadeScene::Fade() {
    if (!_Fade) _Fade = SceneObject::Create("Fade Scene")->AddComponent<FadeScene>();
    return _Fade.get();
}

void FadeScene::FadeOut() {
    Fade()->Init(0, 1);
}
void FadeScene::FadeIn() {
    Fade()->Init(1, -1);
}

bool FadeScene::Covering() {
    // The direction test counts a fade out that has just begun with alpha still 0; after a fade in
    // alpha rests at 0 and the direction at -1, giving false.
    return _Fade && (_Fade->m_Color.a > 0 || _Fade->m_Dir > 0);
}

void FadeScene::Init(float startA, float dir) {
    DontDestroyOnLoad(gameObject());
    m_Color = Color{1, 1, 1, startA};
    m_Dir = dir;
    m_Tex = Texture::Solid(Color::White());
}

void FadeScene::OnGUI() {
    // The clamp ends the fade, as the direction is not reset: from 0 at 0.1 s per pass, alpha goes
    // 0.3, 0.6, 0.9, then holds at 1.
    m_Color.a = std::clamp(m_Color.a + m_Dir * kSpeed * Time::deltaTime(), 0.f, 1.f);
    if (m_Tex) drawer().DrawFullScreen(m_Tex, m_Color);
}

DINO_REGISTER(FadeScene, Script) {}

}  // namespace dino

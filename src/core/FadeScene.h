#pragma once
#include <memory>

#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class IFadeDrawer;
class Texture;

// The full-screen white overlay of the scene changes. There is one, made on first use as "Fade Scene"
// and kept across scene changes; it is never removed: after a fade in it is drawn clear, after a fade
// out it covers the screen until the next fade in. Each GUI pass moves its alpha by m_Dir * 3 per
// second of game time, so a full fade takes a third of a second.
class FadeScene : public Script {
    DINO_COMPONENT(FadeScene)
  public:
    static FadeScene* Fade();
    static void FadeOut();  // clear to white
    static void FadeIn();   // white to clear
    // Whether the overlay is white or turning white (false when none was made yet).
    static bool Covering();
    void Init(float startA, float dir);

    float alpha() const { return m_Color.a; }
    float direction() const { return m_Dir; }

    // nullptr restores the default, the immediate-mode GUI's.
    static void SetDrawer(std::shared_ptr<IFadeDrawer> drawer);
    static IFadeDrawer& drawer();

    static constexpr float kSpeed = 3;  // alpha per second

  protected:
    void OnGUI() override;

  private:
    std::shared_ptr<Texture> m_Tex;  // 1x1 white
    Color m_Color = Color::Clear();
    float m_Dir = 0;
    static inline Ref<FadeScene> _Fade;
};

}  // namespace dino

#pragma once
#include <string_view>

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

class SkeletonAnimation;

// The character holding a "rate us" sign. Each start of its screen counts one showing in the
// persistent "RateInterval"; from the third showing on the character of the system language pops
// up, holds its sign and fidgets every 2 to 5 s. A click on the sign button opens the store's
// rating page (through the number gate in the Apple edition) and asks again only on the sixth
// showing after that.
class Rate : public Script {
    DINO_COMPONENT(Rate)
  public:
    Ref<SceneObject> OK;  // the sign button; shown with the character
    Ref<SceneObject> _Chinese;
    Ref<SceneObject> _English;
    Ref<SkeletonAnimation> m_SkeletonAni;  // of the character shown

    static constexpr std::string_view kCounterKey = "RateInterval";
    static constexpr int kShowFrom = 3;      // the counter value of the first showing that asks
    static constexpr int kAfterAnswer = -3;  // so the sixth showing after an answer asks again
    static constexpr float kIdleMin = 2;     // seconds between fidgets
    static constexpr float kIdleMax = 5;

  protected:
    void Start() override;

  private:
    void Show();
    void Fidget();
    void OnClickOK();
    void Answered();
};

}  // namespace dino

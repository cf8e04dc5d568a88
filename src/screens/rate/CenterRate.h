#pragma once
#include <string_view>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/time/Sequence.h"

namespace dino {

// The centred "please rate us" dialog with a rate and a later button. Each start of its screen
// counts one showing in the persistent "CenterRateInterval"; the dialog shows when the count so far
// exceeds `_Num` (the fourth showing with the default 2), with the store badge of this edition and
// the captions of the system language, and hears its buttons only after kListenDelay, so a tap
// meant for the screen below does not answer it. Either answer asks again on the eleventh
// showing after it. In the Apple edition the rate button opens the store page through the parental
// number gate; a gate closed or failed leaves the dialog open.
class CenterRate : public Script {
    DINO_COMPONENT(CenterRate)
  public:
    Ref<SceneObject> _All;  // root of the dialog
    Ref<SceneObject> _OK;
    Ref<SceneObject> _Late;
    std::vector<Ref<SceneObject>> _Platforms;  // store badges: 0 Google, 1 Amazon, 2 HuaWei
    std::vector<Ref<SceneObject>> _Chinese;    // captions in simplified Chinese
    std::vector<Ref<SceneObject>> _ChineseTr;  // in traditional Chinese
    std::vector<Ref<SceneObject>> _English;    // in every other language
    int _Num = 2;

    static constexpr std::string_view kCounterKey = "CenterRateInterval";
    static constexpr int kAfterAnswer = -7;
    static constexpr float kListenDelay = 1;  // seconds

  protected:
    void Start() override;

  private:
    void ShowBadge();
    void ShowCaptions();
    Co IE_Listen();
    void OnClickOK();
    void Answered();
};

}  // namespace dino

#pragma once
#include <optional>

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/time/Sequence.h"
#include "screens/promo/AdItemMessage.h"

namespace dino {

class UITexture;
class UIWidget;

// One banner of the promotion panel: a placeholder and a loading indicator until its picture has
// arrived, then the picture at its pixel size, which opens the app's store page when tapped.
class AdItem : public Script {
    DINO_COMPONENT(AdItem)
  public:
    // A download that fails waits this long before the next try: a refusal that comes back at once
    // would otherwise ask again every frame.
    static constexpr float kRetryPause = 1.0f;

    Ref<UIWidget> _Empty;
    Ref<SceneObject> _Loading;

    // Starts the banner's download; the panel calls it right after making the banner.
    void Init(const AdItemMessage& message);

    const std::optional<AdItemMessage>& message() const { return m_Message; }
    // Banner downloads tried so far.
    int attempts() const { return m_Attempts; }

  protected:
    void Awake() override;

  private:
    Co IE_Init();
    void OnBannerClick();
    void OpenStorePage() const;

    std::optional<AdItemMessage> m_Message;
    Ref<UITexture> m_Tex;
    int m_Attempts = 0;
    bool m_Listening = false;
};

}  // namespace dino

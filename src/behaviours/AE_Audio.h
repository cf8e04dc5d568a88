#pragma once
#include <string>

#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class SpriteRenderer;

// Sound cues for animation events, by clip name. The AE_Play/AE_MultPlay/AE_PlayRandom variants stay
// silent while the object's sprite is off screen, so scenery animating out of view makes no noise.
class AE_Audio : public Script {
    DINO_COMPONENT(AE_Audio)
  public:
    Ref<SpriteRenderer> m_Sprite;

    void AE_DefaultPlayAudio(const std::string& audioName);
    void AE_DefaultMultPlayAudio(const std::string& audioName);
    void AE_PlayAudio(const std::string& audioName);
    void AE_MultPlayAudio(const std::string& audioName);
    void AE_StopAudio(const std::string& audioName);
    void AE_PlayLoopAudio(const std::string& audioName);
    // Names separated by single spaces; one is picked with equal chance.
    void AE_PlayRandomAudio(const std::string& audioNames);

  protected:
    void Awake() override;

  private:
    bool Seen() const;
};

}  // namespace dino

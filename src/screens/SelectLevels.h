#pragma once
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/reflect/FieldTypes.h"

namespace dino {

class Animator;

enum class IslandType { Forest, Mountain, SkyIsland };
DINO_ENUM(IslandType, Forest, Mountain, SkyIsland);

// One island of the selection screen. The island's object is named like the level scene it opens;
// its dragon pops up, idles now and then and calls when the island is chosen.
class SelectLevels : public Script {
    DINO_COMPONENT(SelectLevels)
  public:
    IslandType _Island = IslandType::Forest;
    Ref<SceneObject> _Dragon;  // has the animator with DragonStart, DragonLoop, DragonCall
    Ref<Animator> m_DragonAni;

    // Shared by the islands of the open screen: false when it opens, true after its first second,
    // false again once an island was chosen.
    static inline bool CanControl = false;

    static constexpr float kSettle = 1;                 // seconds before taps count
    static constexpr float kIdleMin = 3, kIdleMax = 5;  // seconds between the dragon's idles
    static constexpr float kLoadDelay = 0.5f;           // seconds the dragon's call gets

    // When the dragon pops up, and what it calls, for each island.
    static float StartDelay(IslandType island);
    static const char* CallClip(IslandType island);

  protected:
    void Awake() override;
    void OnPress(bool pressed) override;

  private:
    void PlayDragon(const char* state) const;
};

}  // namespace dino

#pragma once

namespace dino {

// What the water needs of the dinosaur (found on the object named "Player"). While a finger carries
// it, or has just let it go, the water keeps quiet about it: no entry sound, no splash sound, and it
// is not floated, since the dinosaur's own contact script takes over.
class ISwimmer {
  public:
    virtual ~ISwimmer() = default;
    virtual bool HeldOrJustDropped() const = 0;
};

}  // namespace dino

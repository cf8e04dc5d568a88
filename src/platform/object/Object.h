#pragma once
#include <cstddef>
#include <cstdint>

namespace dino {

// Base of everything a handle can point at (scene objects, components). Each instance takes a
// slot in a generation table; destroying it bumps the slot's generation, so every Ref to it reads
// as empty from then on, however many copies exist.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // A process-unique id, stable for the object's life (deterministic ordering, logs).
    uint64_t instanceId() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }

    static bool IsAlive(uint32_t slot, uint32_t generation);
    static size_t liveCount();

  private:
    uint32_t slot_;
    uint32_t generation_;
};

}  // namespace dino

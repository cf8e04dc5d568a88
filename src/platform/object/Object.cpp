#include "platform/object/Object.h"

#include <vector>

namespace dino {
namespace {
// One thread owns all objects (the engine's main thread), so the table needs no lock.
struct SlotTable {
    std::vector<uint32_t> generations;  // odd: alive; even: free
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};
// Never destroyed: objects held by other statics (the resource cache) may die after it otherwise.
SlotTable& Table() {
    static SlotTable* t = new SlotTable;
    return *t;
}
}  // namespace

Object::Object() {
    auto& t = Table();
    if (t.freeSlots.empty()) {
        slot_ = static_cast<uint32_t>(t.generations.size());
        t.generations.push_back(0);
    } else {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    generation_ = ++t.generations[slot_];
    ++t.live;
}

Object::~Object() {
    auto& t = Table();
    ++t.generations[slot_];
    t.freeSlots.push_back(slot_);
    --t.live;
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    auto& t = Table();
    return slot < t.generations.size() && t.generations[slot] == generation;
}

size_t Object::liveCount() {
    return Table().live;
}

}  // namespace dino

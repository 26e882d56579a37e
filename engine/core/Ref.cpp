#include "engine/core/Ref.h"

namespace engine {

namespace detail {
// Never freed: objects held by other statics (the world, singletons) are
// destroyed at exit after function-local statics made later, and their
// handles must still find the table.
std::vector<Slot>& Slots() {
    static auto* slots = new std::vector<Slot>(1);  // slot 0 means none
    return *slots;
}
namespace {
std::vector<uint32_t>& FreeList() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
}
}  // namespace
}  // namespace detail

Trackable::Trackable() {
    auto& slots = detail::Slots();
    auto& free = detail::FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].ptr = this;
    id_ = {index, slots[index].generation};
}

Trackable::~Trackable() {
    auto& slot = detail::Slots()[id_.index];
    slot.ptr = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    detail::FreeList().push_back(id_.index);
}

Trackable* Trackable::Resolve(SlotId id) {
    if (id.index == 0) return nullptr;
    auto& slots = detail::Slots();
    if (id.index >= slots.size()) return nullptr;
    const auto& s = slots[id.index];
    return s.generation == id.generation ? s.ptr : nullptr;
}

}  // namespace engine

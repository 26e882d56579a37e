// Weak handles. Every object and component has a slot (index + generation) in
// one table; a Ref remembers the slot and turns into null as soon as its
// target is destroyed, so nothing ever dereferences a dead pointer.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Trackable;

namespace detail {
struct Slot {
    Trackable* ptr = nullptr;
    uint32_t generation = 1;
};
// Generations only ever grow, so a handle never matches a later occupant.
std::vector<Slot>& Slots();
}  // namespace detail

struct SlotId {
    uint32_t index = 0;       // 0 = none
    uint32_t generation = 0;  // 0 = none
    constexpr bool operator==(const SlotId&) const = default;
    explicit constexpr operator bool() const { return index != 0; }
};

// Base of everything a Ref can point to.
class Trackable {
public:
    Trackable();
    virtual ~Trackable();
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    SlotId Id() const { return id_; }
    static Trackable* Resolve(SlotId id);

private:
    SlotId id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Trackable*>(p)->Id() : SlotId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.Get()) {}

    // Null when the target has been destroyed.
    T* Get() const {
        Trackable* t = Trackable::Resolve(id_);
        return t ? static_cast<T*>(t) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return Get() == p; }
    // True when the handle was set at all, alive or not.
    bool WasSet() const { return static_cast<bool>(id_); }
    SlotId Id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    SlotId id_;
};

template <class T>
Ref<T> MakeRef(T* p) { return Ref<T>(p); }

}  // namespace engine

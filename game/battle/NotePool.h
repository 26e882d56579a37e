// The pool of the battle's flying notes: taking a note switches its picture
// on, giving it back switches it off, and one given back past the pool's
// largest size is destroyed. Notes are made from the template under the
// spawner; their objects stay active once made (switching a whole object
// walks its tree into a fresh list), so a warm pool hands notes out
// without allocating.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class NotePool {
public:
    static constexpr int kDefaultCapacity = 10;
    static constexpr int kMaxSize = 10000;

    NotePool(engine::Prefab proto, engine::Object* parent, int defaultCapacity = kDefaultCapacity,
             int maxSize = kMaxSize);

    // A note, switched on; null when the template builds no image.
    engine::Image* Get();
    // Switches the note off and keeps it, or destroys it when the pool is full.
    void Release(engine::Image* note);

    int CountInactive() const { return static_cast<int>(free_.size()); }
    int CountAll() const { return made_; }

private:
    engine::Prefab proto_;
    engine::Ref<engine::Object> parent_;
    int maxSize_;
    int made_ = 0;
    std::vector<engine::Ref<engine::Image>> free_;
};

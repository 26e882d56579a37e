/*
 * Reuses notes through a last-in, first-out list of handles, instantiating from the template only
 * when no live note is left in it.
 */
#include "game/battle/NotePool.h"

NotePool::NotePool(engine::Prefab proto, engine::Object* parent, int defaultCapacity, int maxSize)
    : proto_(std::move(proto)), parent_(parent), maxSize_(maxSize) {
    free_.reserve(static_cast<size_t>(defaultCapacity));
}

engine::Image* NotePool::Get() {
    while (!free_.empty()) {
        engine::Image* note = free_.back().Get();
        free_.pop_back();
        if (!note) continue;  // destroyed with its parent meanwhile
        note->SetEnabled(true);
        return note;
    }
    engine::Image* note = engine::Instantiate<engine::Image>(proto_, parent_.Get());
    if (!note) return nullptr;
    ++made_;
    note->gameObject()->SetActive(true);
    note->SetEnabled(true);
    return note;
}

void NotePool::Release(engine::Image* note) {
    if (!note) return;
    // The limit counts idle notes only, not those in use: with a limit of 2 and two idle, a third
    // one given back is destroyed.
    if (static_cast<int>(free_.size()) >= maxSize_) {
        --made_;
        engine::Destroy(note->gameObject());
        return;
    }
    note->SetEnabled(false);
    free_.emplace_back(note);
}

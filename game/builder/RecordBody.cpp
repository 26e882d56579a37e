/*
 * Turns a record's body entry into a live body under its owner, and shifts whole monsters in the
 * draw order. BuildRecordBody checks one stage after another and throws at the first failure, so a
 * returned BuiltBody has both pointers set.
 */
#include "game/builder/RecordBody.h"

#include <stdexcept>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "game/data/BodyAsset.h"
#include "game/data/DataManager.h"

namespace builder_detail {

BuiltBody BuildRecordBody(engine::Object& owner, engine::Ref<engine::Object>& current, const CharacterData& record) {
    const PartData* entry = record.Find(step::body);
    if (!entry) throw std::runtime_error("the record has no body entry");
    // The old body goes only after the entry was found, so a record without one leaves it
    // standing; the later failures happen when it is already gone.
    if (engine::Object* old = current.Get()) engine::DestroyImmediate(old);
    current = nullptr;
    DataManager* dm = DataManager::Instance();
    const BodyAsset* bodies = dm ? dm->GetAsset<BodyAsset>() : nullptr;
    if (!bodies) throw std::runtime_error("no body catalogue");
    engine::Prefab tpl = bodies->GetGoBody(entry->index);
    if (!tpl) throw std::runtime_error("no body template for index " + std::to_string(entry->index));
    engine::Object* made = engine::Instantiate(tpl, &owner);
    if (!made) throw std::runtime_error("the body template built nothing");
    // Stored before the component checks, so a template that fails them is still held by the owner
    // and the next build removes it.
    current = made;
    auto* body = made->GetComponent<SpineBody>();
    if (!body) throw std::runtime_error("the body template has no SpineBody");
    SpineHead* head = body->head.Get();
    if (!head) throw std::runtime_error("the body template has no SpineHead");
    // Bodies share a template and differ by skin.
    body->SetSkin(std::to_string(bodies->contents[static_cast<size_t>(entry->index)].idBody));
    return {body, head};
}

void OffsetSorting(engine::Object& root, int delta) {
    if (delta == 0) return;
    // The shift keeps the layering inside a monster: pictures at 3 and 5 with delta 2 become 203
    // and 205. A template's own orders must span less than kOrderStride, or neighbouring monsters
    // would interleave.
    for (auto* r : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) r->sortingOrder += delta * kOrderStride;
    for (auto* s : root.GetComponentsInChildren<engine::SkeletonAnimation>(true)) s->sortingOrder += delta * kOrderStride;
}

}  // namespace builder_detail

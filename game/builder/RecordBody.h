// The shared part of building a monster from its record: the body template
// of the record's body entry under an owner, with its head found.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/builder/SpineBody.h"
#include "game/builder/SpineHead.h"
#include "game/data/CharacterData.h"

namespace builder_detail {

struct BuiltBody {
    SpineBody* body = nullptr;
    SpineHead* head = nullptr;
};

// Destroys the owner's current body (`current`) and makes the record's body
// template under `owner`, with the entry's skin. Throws std::runtime_error
// naming the failure: no body entry, no template for its index, a template
// without SpineBody or SpineHead.
BuiltBody BuildRecordBody(engine::Object& owner, engine::Ref<engine::Object>& current, const CharacterData& record);

// Moves every picture and skeleton below `root` delta * kOrderStride up
// the draw order, so whole monsters stack by their order.
inline constexpr int kOrderStride = 100;
void OffsetSorting(engine::Object& root, int delta);

}  // namespace builder_detail

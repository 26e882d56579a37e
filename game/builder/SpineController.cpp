/*
 * Rebuilds a monster from its record: the body comes first, since it supplies the head that the
 * part pictures go on, and the idle animation starts last. An exception on the way is logged and
 * reported as false.
 */
#include "game/builder/SpineController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/gfx/SpriteRegistry.h"
#include "game/builder/ModelController.h"
#include "game/builder/RecordBody.h"

bool SpineController::SetData(const CharacterData& data, const std::function<void(bool)>& ActionInvoke) {
    try {
        builder_detail::BuiltBody built = builder_detail::BuildRecordBody(*gameObject(), tfCurrentBody, data);
        body = built.body;
        head = built.head;
        for (const PartData& p : data.datas) {
            // The body is already built above, and the dance has no picture to place.
            if (p.part == step::body || p.part == step::dance) continue;
            // The entry's own picture; a record read back from the store only
            // keeps the picture's number, so the catalogue supplies it then.
            const engine::Sprite* s = nullptr;
            if (!p.sprite.name.empty()) s = engine::SpriteRegistry::Global().Find(p.sprite.name);
            else if (p.sprite.instanceID != 0) s = ModelController::GetSpritePart(p.index, p.part);
            built.head->ChangeItem(p.part, s, p.localPos);
        }
        built.body->PlayAnim();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Null data body , we need body first : ") + e.what());
        if (ActionInvoke) ActionInvoke(false);
        return false;
    }
    // Kept outside the try block, so an exception thrown by the callback is not taken for bad data
    // and reported a second time.
    if (ActionInvoke) ActionInvoke(true);
    return true;
}

#include "game/builder/BuildCharacter.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/builder/ModelController.h"

engine::Object* BuildCharacter::Build(const CharacterSaveData& item) {
    if (!model) {
        engine::Log::Error("BuildCharacter has no model template");
        return nullptr;
    }
    // Made under this component, so copies are numbered among its own
    // children (Model[0], Model[1], ...), standing where a copy made at this
    // component's place and then parented keeping its placement would.
    engine::Object* o = engine::Instantiate(model, gameObject());
    if (!o) return nullptr;
    o->transform().SetLocalPosition(transform().position());
    o->transform().SetLocalEulerAngles({0, 0, 0});
    // A model whose record cannot be drawn (no body, a body without its
    // template) is taken away whole rather than left half-built on the map.
    if (auto* m = o->GetComponent<ModelController>(); m && !m->SetData(item, [](bool) {})) {
        engine::DestroyImmediate(o);
        return nullptr;
    }
    return o;
}

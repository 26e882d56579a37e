#include "game/builder/BuildCharacter.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/builder/ModelController.h"

engine::Object* BuildCharacter::Build(const CharacterSaveData& item) {
    if (!model) {
        engine::Log::Error("BuildCharacter has no model template");
        return nullptr;
    }
    engine::Object* o = engine::Instantiate(model, transform().position(), engine::Quat{}, nullptr);
    if (!o) return nullptr;
    // Under this component, keeping the copy's local placement.
    engine::Transform& t = o->transform();
    engine::Vec3 p = t.localPosition(), s = t.localScale(), e = t.localEulerAngles();
    t.SetParent(&transform(), false);
    t.SetLocalPosition(p);
    t.SetLocalScale(s);
    t.SetLocalEulerAngles(e);
    // A model whose record cannot be drawn (no body, a body without its
    // template) is taken away whole rather than left half-built on the map.
    if (auto* m = o->GetComponent<ModelController>(); m && !m->SetData(item, [](bool) {})) {
        engine::DestroyImmediate(o);
        return nullptr;
    }
    return o;
}

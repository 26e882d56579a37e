#include "app/script/ObjectDump.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Text.h"
#include "game/builder/IHitBox.h"
#include "game/core/TypeName.h"

namespace app {

// Whether a finger on the object reaches a component of its own: a UI
// handler, or a touch target of the party map (the card stack, a monster, a
// sign), which the map's input manager finds by its collider.
static bool TakesTouch(engine::Object* o) {
    for (auto& c : o->components()) {
        engine::Component* p = c.get();
        if (!p->isActiveAndEnabled()) continue;
        if (dynamic_cast<engine::IPointerClickHandler*>(p) || dynamic_cast<engine::IPointerDownHandler*>(p) ||
            dynamic_cast<engine::IBeginDragHandler*>(p) || dynamic_cast<engine::IDragHandler*>(p) ||
            dynamic_cast<engine::IDropHandler*>(p))
            return true;
        if (dynamic_cast<IHitBox*>(p) && o->GetComponent<engine::Collider2D>()) return true;
    }
    return false;
}

bool TouchPointOf(engine::Object* o, engine::Vec2& screen) {
    return TakesTouch(o) && engine::EventSystem::LaidOutScreenPointOf(o, screen);
}

namespace {
nlohmann::json DumpObject(engine::Object* o) {
    nlohmann::json j;
    j["name"] = o->name;
    j["active"] = o->activeSelf();
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : o->components()) comps.push_back(game::DemangledName(typeid(*c)));
    j["components"] = comps;
    if (auto* t = o->GetComponent<engine::Text>()) j["text"] = t->text;
    if (auto* rt = o->GetComponent<engine::RectTransform>()) {
        engine::Rect r = rt->worldRect();
        j["rect"] = {r.x, r.y, r.width, r.height};
    }
    // Objects a finger can act on carry the screen point a tap lands on.
    engine::Vec2 at;
    if (TouchPointOf(o, at)) j["touch"] = {at.x, at.y};
    // Every playing sound: its clip, whether muted, and where in the clip it
    // is (samples), beside the mixer's frame, so a tool can check phases.
    nlohmann::json audio = nlohmann::json::array();
    for (engine::AudioSource* a : o->GetComponents<engine::AudioSource>()) {
        if (!a->isPlaying()) continue;
        engine::ClipPtr clip = a->clip();
        audio.push_back({{"clip", clip ? clip->name() : std::string()},
                         {"mute", a->mute()},
                         {"position", a->timeSamples()},
                         {"mixerFrame", a->mixer().FramesRendered()}});
    }
    if (!audio.empty()) j["audio"] = audio;
    nlohmann::json kids = nlohmann::json::array();
    for (auto& ch : o->children())
        if (ch->activeSelf()) kids.push_back(DumpObject(ch.get()));
    if (!kids.empty()) j["children"] = kids;
    return j;
}
}  // namespace

nlohmann::json ObjectDumpTree() {
    engine::UISystem::UpdateCanvases();
    nlohmann::json scenes = nlohmann::json::array();
    for (engine::Scene* s : engine::World::Get().Scenes()) {
        nlohmann::json roots = nlohmann::json::array();
        for (auto& r : s->roots())
            if (r->activeSelf()) roots.push_back(DumpObject(r.get()));
        scenes.push_back({{"scene", s->name()}, {"objects", roots}});
    }
    return scenes;
}

std::string ObjectDumpJson() { return ObjectDumpTree().dump(1); }

bool WriteObjectDump(const std::string& path) {
    std::ofstream out(path);
    if (!out) return false;
    out << ObjectDumpJson() << "\n";
    return static_cast<bool>(out);
}

}  // namespace app

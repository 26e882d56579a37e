/*
 * Passes choices and step completions on to the monster's parts and reads the result back as a
 * record. GenItem and DoneStep find their part by step through FindPart, while SetMinMaxPos finds
 * its parts by class. Dead entries in partBases are skipped throughout.
 */
#include "game/builder/CharacterController.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/builder/Accesory.h"
#include "game/builder/Eye.h"
#include "game/builder/Mouth.h"
#include "game/data/UserData.h"

void CharacterController::Init() {
    for (auto& p : partBases)
        if (PartBase* b = p.Get()) b->Init();
    if (auto* v = objVisual.Get()) v->SetActive(true);
}

void CharacterController::ResetCharacter() {
    for (auto& p : partBases)
        if (PartBase* b = p.Get()) b->ResetToDefault();
}

PartBase* CharacterController::FindPart(step s) const {
    for (auto& p : partBases)
        if (PartBase* b = p.Get(); b && b->part == s) return b;
    return nullptr;
}

void CharacterController::GenItem(step s, int index) {
    // A choice that fails is simply not applied.
    try {
        // Both puffs go off first, so at most one shows: head, eyes and mouth use the head's,
        // other steps the body's, and dance neither.
        if (auto* h = objVFXSmokeHead.Get()) h->SetActive(false);
        if (auto* b = objVFXSmokeBody.Get()) b->SetActive(false);
        if (UserData::IsMixRandomMode && s != step::dance) {
            const bool atHead = s == step::head || s == step::eyes || s == step::mouth;
            if (auto* puff = (atHead ? objVFXSmokeHead : objVFXSmokeBody).Get()) puff->SetActive(true);
        }
        if (PartBase* b = FindPart(s)) b->GenItem(index);
    } catch (const std::exception&) {
    }
}

// A step without a part is ignored, and a standard exception from the part stops here.
void CharacterController::DoneStep(step s) {
    try {
        if (PartBase* b = FindPart(s)) b->OnDonePart();
    } catch (const std::exception&) {
    }
}

// The record holds local positions, so it does not depend on where the monster stands.
CharacterData CharacterController::GetData() {
    CharacterData data;
    for (auto& p : partBases) {
        PartBase* b = p.Get();
        if (!b) continue;
        engine::SpriteRef sprite;
        // A part without a named picture is still recorded, with an empty sprite, so its position
        // and index are kept.
        if (auto* r = b->sr.Get(); r && r->sprite() && !r->sprite()->name.empty())
            sprite = engine::SpriteRef::Named(r->sprite()->name);
        data.datas.emplace_back(b->part, b->transform().localPosition(), sprite, b->GetIndex());
    }
    return data;
}

// Only the eyes, mouth and accessory receive the drag rectangle.
void CharacterController::SetMinMaxPos(engine::Transform* minPos, engine::Transform* maxPos) {
    auto give = [&](MoveController* m) {
        if (m) m->SetMinMaxPos(minPos, maxPos);
    };
    if (auto* e = GetPart<Eye>()) give(e->move.Get());
    if (auto* m = GetPart<Mouth>()) give(m->move.Get());
    if (auto* a = GetPart<Accesory>()) give(a->move.Get());
}

void CharacterController::StopSoundCharacter() {
    for (auto& p : partBases)
        if (PartBase* b = p.Get(); b && b->part == step::dance)
            if (auto* d = dynamic_cast<Dance*>(b)) d->KillLoopDance();
}

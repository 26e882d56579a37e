/*
 * Answers requests for a dance's clip, and for the song ending filed under "end_" plus the dance's
 * name, from the shared Sounds table.
 */
#include "content/scenes/DanceClips.h"

#include "content/audio/Sounds.h"
#include "engine/core/Object.h"

namespace content {

engine::ClipPtr DanceClips::DanceClip(const std::string& name) { return Sounds::Get(name); }

engine::ClipPtr DanceClips::EndSong(const std::string& dance) { return Sounds::Get("end_" + dance); }

void DanceClips::Add() { engine::Object::Create("DanceClips")->AddComponent<DanceClips>(); }

}  // namespace content

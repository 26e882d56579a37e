#include "content/audio/Sounds.h"

#include "content/audio/Effects.h"
#include "content/audio/Music.h"
#include "engine/core/ProcessState.h"
#include "engine/core/UnusedResources.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace content {

using synth::Stereo;

namespace {

// --- songs: arrangements of the dance parts -----------------------------------

struct Part {
    int dance;
    float gain;
};

// `loops` loops; in loop L, part p plays clip variant[L] when active[L][p].
struct Arrangement {
    std::vector<Part> parts;
    std::vector<std::string> active;  // per loop: one char per part, '0'..'2' = variant, '.' = silent
};

Stereo Arrange(const Arrangement& a) {
    const int loops = static_cast<int>(a.active.size());
    Stereo s(music::kLoop * loops);
    for (int loop = 0; loop < loops; ++loop) {
        for (size_t p = 0; p < a.parts.size(); ++p) {
            char c = a.active[loop][p];
            if (c == '.') continue;
            engine::ClipPtr clip = Sounds::Get(Sounds::DanceClipName(a.parts[p].dance, c - '0'));
            const int64_t at = music::kLoop * loop;
            for (int64_t i = 0; i < clip->frames(); ++i) {
                s.l[static_cast<size_t>(at + i)] += a.parts[p].gain * clip->Sample(i, 0);
                s.r[static_cast<size_t>(at + i)] += a.parts[p].gain * clip->Sample(i, 1);
            }
        }
    }
    return s;
}

Arrangement Song(std::string_view name) {
    // Balance by role: drums, hats, bass, chords, lead, vocal, fx.
    auto part = [](int dance) {
        static const float gains[] = {1.0f, 0.5f, 0.85f, 0.55f, 0.6f, 0.55f, 0.45f};
        return Part{dance, gains[dance % music::kRoles]};
    };
    if (name == "BG_MUSIC")  // home: pad, bells, shaker, soft sub
        return {{part(3), part(11), {8, 0.3f}, {16, 0.5f}}, {"0.0.", "0000", "1010", "1111"}};
    if (name == "BG_music_party")  // party: keys, round bass, congas, oohs
        return {{part(17), {9, 0.6f}, {15, 0.4f}, part(5)}, {"000.", "0000", "1110", "1112"}};
    if (name == "BG_music_story")  // story: soft keys, slow pad, light hats
        return {{part(10), part(3), {15, 0.35f}, part(1)}, {"0...", "00..", "100.", "1110"}};
    if (name == "battle_0")
        return {{part(0), part(1), part(2), part(3), part(4), part(6)},
                {"000...", "0000.0", "111110", "222222"}};
    if (name == "battle_1")
        return {{part(7), part(8), part(9), part(10), part(11), part(12), part(13)},
                {"000....", "1110.10", "1111110", "2222222"}};
    if (name == "battle_2")
        return {{part(14), part(15), part(16), part(17), part(4), part(5), part(6)},
                {"0000...", "00000..", "1111.11", "2222222"}};
    if (name == "end_Bloopa")
        return {{part(0), part(1), part(9), part(10), part(11), part(12)}, {"0000.0", "222222"}};
    if (name == "end_Kezzo")
        return {{part(7), part(8), part(2), part(3), part(4), part(5)}, {"00000.", "222222"}};
    if (name == "end_Tumbo")
        return {{part(14), part(15), part(16), part(17), part(13)}, {"00001", "22222"}};
    return {};
}

// --- the library -------------------------------------------------------------

struct Entry {
    std::string name;
    std::mutex mutex;  // held while the clip is made, so it is made once
    engine::ClipPtr clip;
    bool touched = false;  // asked for since the last release
};

Stereo Build(const std::string& name) {
    int dance, variant;
    if (name.size() == 9 && std::sscanf(name.c_str(), "dance%2d_%1d", &dance, &variant) == 2)
        return music::RenderDance(dance, variant);
    Arrangement song = Song(name);
    if (!song.parts.empty()) return Arrange(song);
    Stereo fx = effects::Render(name);
    // Effects hold a pooled channel while they play: no silent tails. The
    // spin is a loop and keeps its exact length.
    if (name != "RandomItem") fx.TrimTail(1e-3f, 480);
    return fx;
}

// Loudness a dance part is levelled to. Peaks alone would make a held lead
// three times louder than a drum kit; -6 dBFS stays the ceiling for both.
constexpr float kDanceRms = 0.09f;

engine::ClipPtr Finish(const std::string& name, Stereo s) {
    // A millisecond in, five out: the ends are exactly silent, so loops and
    // back-to-back clips join without a click.
    s.EdgeFade(48, 240);
    s.Normalize(Sounds::kPeak);
    if (name.starts_with("dance")) {
        float rms = s.Rms();
        if (rms > kDanceRms) s.Normalize(Sounds::kPeak * kDanceRms / rms);
    }
    // A sound the synthesiser made in mono (both sides equal) is kept in mono.
    if (s.l == s.r) return engine::AudioClip::Create(name, 1, s.l);
    return engine::AudioClip::Create(name, 2, s.Interleaved());
}

struct Library {
    std::vector<std::string> names;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries;

    Library() {
        for (std::string_view e : effects::Names()) names.emplace_back(e);
        names.emplace_back("BG_MUSIC");
        names.emplace_back("BG_music_party");
        names.emplace_back("BG_music_story");
        for (int i = 0; i < Sounds::kBattleTracks; ++i) names.push_back(Sounds::BattleTrackName(i));
        for (std::string_view e : Sounds::EndSongNames()) names.emplace_back(e);
        for (int d = 0; d < Sounds::kDanceCount; ++d)
            for (int k = 0; k < Sounds::kClipsPerDance; ++k) names.push_back(Sounds::DanceClipName(d, k));
        for (const std::string& n : names) {
            auto e = std::make_unique<Entry>();
            e->name = n;
            entries.emplace(n, std::move(e));
        }
    }
};

Library& Lib() {
    static Library lib;
    return lib;
}

std::mutex g_storeMutex;
Sounds::Store g_store;

Sounds::Store CurrentStore() {
    std::lock_guard lock(g_storeMutex);
    return g_store;
}

// Clips already made stay: they are the same whichever way they were made.
const engine::ProcessState::Registrar kResetStore{engine::ProcessState::Stage::Content,
                                                  [] { Sounds::SetStore(nullptr); }};
const engine::UnusedResources::Registrar kSweepClips{[](engine::UnusedResources::Sweep sweep) {
    return Sounds::ReleaseUnused(sweep == engine::UnusedResources::Sweep::Idle);
}};

}  // namespace

engine::ClipPtr Sounds::Get(std::string_view name) {
    auto& lib = Lib();
    auto it = lib.entries.find(name);
    if (it == lib.entries.end()) return nullptr;
    Entry& e = *it->second;
    std::lock_guard lock(e.mutex);
    if (!e.clip)
        if (Sounds::Store store = CurrentStore()) e.clip = store(e.name);
    if (!e.clip) e.clip = Finish(e.name, Build(e.name));
    e.touched = true;
    return e.clip;
}

size_t Sounds::ReleaseUnused(bool onlyUntouched) {
    size_t released = 0;
    for (auto& [name, entry] : Lib().entries) {
        Entry& e = *entry;
        std::lock_guard lock(e.mutex);
        const bool keep = !e.clip || e.clip.use_count() > 1 || (onlyUntouched && e.touched);
        e.touched = false;
        if (keep) continue;
        e.clip.reset();
        ++released;
    }
    return released;
}

size_t Sounds::HeldBytes() {
    size_t bytes = 0;
    for (auto& [name, entry] : Lib().entries) {
        std::lock_guard lock(entry->mutex);
        if (entry->clip) bytes += entry->clip->sampleCount() * sizeof(int16_t);
    }
    return bytes;
}

const std::vector<std::string>& Sounds::Names() { return Lib().names; }

void Sounds::SetStore(Store store) {
    std::lock_guard lock(g_storeMutex);
    g_store = std::move(store);
}

void Sounds::Preload() {
    const auto& names = Names();
    // Dances first: the songs are made of them.
    std::vector<std::string> order;
    for (const auto& n : names)
        if (n.starts_with("dance")) order.push_back(n);
    for (const auto& n : names)
        if (!n.starts_with("dance")) order.push_back(n);
    std::atomic<size_t> next{0};
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < order.size();) Get(order[i]);
        });
    for (auto& t : pool) t.join();
}

const std::vector<AudioTypeClips>& Sounds::AudioTypeTable() {
    static const std::vector<AudioTypeClips> table = {
        {"BG_MUSIC", 1, "BG_MUSIC", {}},
        {"CLICK", 2, "CLICK", {}},
        {"BGEndGame", 3, "BGEndGame", {}},
        {"BtnDone", 4, "BtnDone", {}},
        {"BtnNext", 5, "BtnNext", {}},
        {"SelectItem", 6, "SelectItem_0", {"SelectItem_0", "SelectItem_1", "SelectItem_2", "SelectItem_3"}},
        {"ResultWin", 7, "ResultWin", {}},
        {"Start", 8, "Start", {}},
        {"UnlockItem", 9, "UnlockItem_0", {"UnlockItem_0", "UnlockItem_1", "UnlockItem_2"}},
        {"Complete", 10, "Complete", {}},
        {"BG_music_party", 11, "BG_music_party", {}},
        {"DropCharacter", 12, "DropCharacter", {}},
        {"CashOut", 13, "CashOut", {}},
        {"CoinIn", 14, "CoinIn", {}},
        {"PutCharMix", 15, "PutCharMix", {}},
        {"RandomItem", 16, "RandomItem", {}},
        {"Appear", 17, "Appear", {}},
        {"BreakBox", 18, "BreakBox", {}},
        {"StarNormal", 19, "StarNormal", {}},
        {"StarFinish", 20, "StarFinish", {}},
    };
    return table;
}

const AudioTypeClips* Sounds::ForAudioType(std::string_view type) {
    for (const auto& row : AudioTypeTable())
        if (row.type == type) return &row;
    return nullptr;
}

std::string Sounds::DanceClipName(int dance, int clip) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "dance%02d_%d", dance, clip);
    return buf;
}

std::string Sounds::BattleTrackName(int index) { return "battle_" + std::to_string(index); }

const std::vector<std::string_view>& Sounds::EndSongNames() {
    static const std::vector<std::string_view> names = {"end_Bloopa", "end_Kezzo", "end_Tumbo"};
    return names;
}

}  // namespace content

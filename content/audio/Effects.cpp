/*
 * Synthesizes short sound effects from scratch, choosing the recipe by name. A recipe makes a
 * stereo buffer of fixed length, renders mono sounds with the small helpers here or the shared
 * synth, and mixes them in at a frame offset with a gain and a left-right position. No audio is
 * kept between calls, so a caller that wants to reuse a clip has to hold on to it. The name list
 * and the renderer's string tests must be changed together.
 */
#include "content/audio/Effects.h"

#include "content/audio/Music.h"

#include <cmath>

namespace content::effects {

using namespace synth;

namespace {

Stereo Sized(double seconds) { return Stereo(Frames(seconds)); }

Mono Bell(double midi, double ring, double brightness = 2.0) {
    // The 3.5 ratio puts partials between the harmonics, which gives the metallic edge. With zero
    // sustain and a 20 ms gate, ring alone sets how long the note is heard.
    Fm f{.midi = midi, .ratio = 3.5, .index = brightness, .indexEnd = 0.1, .indexDecay = 0.05, .gate = 0.02,
         .attack = 0.001, .decay = ring, .release = ring, .sustain = 0};
    return RenderFm(f);
}

Mono Chime(double midi, double ring) {
    // A whole-number ratio keeps the partials harmonic, so this is rounder than Bell and suits
    // chords and low support notes.
    Fm f{.midi = midi, .ratio = 2.0, .index = 1.2, .indexEnd = 0.2, .indexDecay = 0.08, .gate = 0.02, .attack = 0.001,
         .decay = ring, .release = ring, .sustain = 0};
    return RenderFm(f);
}

Mono Blip(double midi, double length, Wave wave = Wave::Sine) {
    // Gate and release are each half of length, so together they fill it exactly. The pitch slides
    // up five semitones in the first 12 ms.
    Tone t{.wave = wave, .midi = midi, .glideFrom = midi - 5, .glideTime = 0.012, .cutoff = 6000,
           .gate = length * 0.5, .attack = 0.001, .decay = length * 0.4, .release = length * 0.5, .sustain = 0.4f};
    return RenderTone(t);
}

// A sine whose pitch bends up or down: pops, plops, boings.
Mono Bend(double fromHz, double toHz, double length, double wobbleHz = 0) {
    Mono out(static_cast<size_t>(Frames(length)));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double x = static_cast<double>(i) / static_cast<double>(out.size());
        // Interpolates by ratio, so both frequencies must be above zero. The square root puts most
        // of the bend early: from 300 to 1200 Hz, a quarter of the way in is already 600 Hz.
        double hz = fromHz * std::pow(toHz / fromHz, std::sqrt(x));
        // The wobble starts at up to 8 percent either way and fades to none by the end.
        if (wobbleHz > 0) hz *= 1 + 0.08 * std::sin(2 * kPi * wobbleHz * x * length) * (1 - x);
        // Phase is summed in cycles, because multiplying a changing frequency by time would
        // distort the bend.
        phase += hz / kRate;
        // The 48-sample ramp avoids a click at the start, and the squared fall brings the end
        // close to zero.
        double env = std::min(1.0, i / 48.0) * std::pow(1 - x, 2.0);
        out[i] = static_cast<float>(std::sin(2 * kPi * phase) * env);
    }
    return out;
}

Mono Tick(double hz, double length) {
    Mono out(static_cast<size_t>(Frames(length)));
    // Seeding from the frequency makes a given tick repeat exactly.
    engine::Random rng(static_cast<uint64_t>(hz));
    Svf hp;
    hp.Set(2500, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double sec = static_cast<double>(i) / kRate;
        double x = static_cast<double>(i) / static_cast<double>(out.size());
        // The pitch starts at 1.4 times hz, 2660 Hz for a 1900 Hz tick, and settles within
        // milliseconds, which makes the strike.
        double tone = std::sin(2 * kPi * hz * (1 + 0.4 * std::exp(-sec / 0.003)) * sec);
        // The exponential alone would leave about 1 percent at the end; the linear factor takes
        // that down to zero.
        double env = std::min(1.0, i / 24.0) * std::exp(-sec / (length * 0.22)) * (1 - x);
        // The extra 4 ms decay confines the noise to the strike.
        out[i] = static_cast<float>(tone * env) + 0.3f * hp.Hp(Noise(rng)) * static_cast<float>(env * std::exp(-sec / 0.004));
    }
    return out;
}

// Arpeggio of bells `gap` seconds apart.
void Arp(Stereo& s, std::initializer_list<double> notes, double gap, double ring, float gain, double start = 0) {
    int k = 0;
    for (double n : notes) {
        // Positions step through -0.3, -0.1, 0.1 and 0.3, then repeat from the fifth note.
        s.Add(Frames(start + gap * k), Bell(n, ring), gain, -0.3f + 0.2f * static_cast<float>(k % 4));
        s.Add(Frames(start + gap * k), Chime(n - 12, ring * 0.8), gain * 0.4f, 0);
        ++k;
    }
}

Stereo Spin() {
    // Two beats of 32nd-note ticks climbing the scale; every tick dies in its
    // slot, so the clip loops without a seam.
    Stereo s(2 * music::kBeat);
    const int notes[] = {69, 72, 74, 76, 79, 81, 84, 86};
    const int64_t slot = music::kBeat / 8;
    for (int i = 0; i < 16; ++i) {
        // The first beat runs from 57 to 74 and the second repeats it an octave up, from 69 to 86.
        // The 0.9 leaves a gap before the next slot.
        Mono t = Blip(notes[i % 8] + (i >= 8 ? 12 : 0) - 12, static_cast<double>(slot) / kRate * 0.9, Wave::Triangle);
        s.Add(slot * i, t, i % 4 == 0 ? 0.9f : 0.6f, i % 2 ? 0.3f : -0.3f);
    }
    return s;
}

}  // namespace

const std::vector<std::string_view>& Names() {
    // Built once on first use; the views point at string literals, so they stay valid.
    static const std::vector<std::string_view> names = {
        "CLICK", "BtnDone", "BtnNext", "SelectItem_0", "SelectItem_1", "SelectItem_2", "SelectItem_3",
        "Start", "UnlockItem_0", "UnlockItem_1", "UnlockItem_2", "Complete", "ResultWin", "BGEndGame",
        "DropCharacter", "CashOut", "CoinIn", "PutCharMix", "RandomItem", "Appear", "BreakBox",
        "StarNormal", "StarFinish"};
    return names;
}

Stereo Render(std::string_view name) {
    if (name == "CLICK") {
        Stereo s = Sized(0.04);
        s.Add(0, Tick(1900, 0.04), 1, 0);
        return s;
    }
    if (name == "BtnDone") {
        Stereo s = Sized(0.06);
        s.Add(0, Tick(1500, 0.06), 1, 0);
        s.Add(Frames(0.012), Tick(2400, 0.045), 0.6f, 0);
        return s;
    }
    if (name == "BtnNext") {
        Stereo s = Sized(0.14);
        s.Add(0, Blip(88, 0.06), 0.8f, -0.1f);  // E6
        s.Add(Frames(0.055), Blip(93, 0.08), 1, 0.1f);  // A6
        return s;
    }
    if (name.starts_with("SelectItem_")) {
        static const double notes[] = {81, 84, 86, 88};  // A5 C6 D6 E6
        int k = name.back() - '0';
        Stereo s = Sized(0.14);
        // Converts a MIDI note to Hz: 81 gives 880, so the bend below rises from 440 to 880.
        double hz = 440 * std::pow(2.0, (notes[k] - 69) / 12.0);
        s.Add(0, Bend(hz * 0.5, hz, 0.1), 1, 0);
        s.Add(Frames(0.01), Bell(notes[k] + 12, 0.06, 1.0), 0.3f, 0.2f);
        return s;
    }
    if (name == "Start") {
        Stereo s = Sized(0.9);
        s.Add(0, Riser(0.3, 300, 4000, 11), 0.5f, 0);
        Arp(s, {69, 72, 76, 81}, 0.05, 0.25, 0.7f, 0.1);
        return s;
    }
    if (name.starts_with("UnlockItem_")) {
        int k = name.back() - '0';
        Stereo s = Sized(1.0);
        if (k == 0) Arp(s, {76, 81, 84, 88}, 0.07, 0.3, 0.7f);
        else if (k == 1) Arp(s, {81, 84, 88, 93}, 0.06, 0.3, 0.7f);
        else Arp(s, {86, 88, 91, 93}, 0.055, 0.3, 0.7f);
        // Follows the last arpeggio note in each variant, the latest of which strikes at 0.21 s.
        s.Add(Frames(0.25), Bell(105, 0.2, 1.0), 0.25f, 0.5f);
        return s;
    }
    if (name == "Complete") {
        Stereo s = Sized(0.9);
        // All four notes strike at once, spread from -0.5 for 69 to 0.5 for 81.
        for (double n : {69.0, 72.0, 76.0, 81.0}) s.Add(0, Chime(n, 0.4), 0.4f, static_cast<float>((n - 75) / 12));
        return s;
    }
    if (name == "ResultWin") {
        Stereo s = Sized(1.2);
        const double notes[] = {69, 72, 76, 81};
        for (int i = 0; i < 4; ++i) {
            // Only the last note is held and given vibrato; the first three are short pickups.
            Tone t{.wave = Wave::Square, .midi = notes[i], .vibratoCents = i == 3 ? 15.0 : 0.0, .cutoff = 3000,
                   .gate = i == 3 ? 0.5 : 0.09, .decay = 0.2, .release = 0.2, .sustain = 0.6f};
            s.Add(Frames(0.11 * i), RenderTone(t), 0.5f, 0);
        }
        // 0.33 s is three steps of 0.11, so the chord lands with the held note.
        for (double n : {57.0, 64.0, 69.0}) s.Add(Frames(0.33), Chime(n, 0.45), 0.3f, 0);
        return s;
    }
    if (name == "BGEndGame") {
        Stereo s = Sized(1.5);
        Arp(s, {81, 79, 76, 74, 72, 69}, 0.12, 0.35, 0.6f);
        // One gap after the last falling note, which strikes at 0.6 s.
        s.Add(Frames(0.72), Chime(57, 0.6), 0.6f, 0);
        return s;
    }
    if (name == "DropCharacter") {
        Stereo s = Sized(0.4);
        s.Add(0, Kick(90, 0.05, 1.0, 0.1), 0.8f, 0);
        s.Add(Frames(0.02), Bend(180, 420, 0.3, 18), 0.6f, 0);
        return s;
    }
    if (name == "CashOut") {
        Stereo s = Sized(0.6);
        s.Add(0, NoiseBurst(0.08, 5000, 1.0, 21), 0.5f, 0);
        s.Add(Frames(0.02), Chime(88, 0.2), 0.6f, -0.2f);   // E6
        s.Add(Frames(0.1), Chime(93, 0.3), 0.7f, 0.2f);     // A6
        s.Add(Frames(0.1), Bell(105, 0.15, 1.0), 0.2f, 0.3f);
        return s;
    }
    if (name == "CoinIn") {
        // The two-note chime: a short E6 then a ringing A6.
        Stereo s = Sized(0.35);
        s.Add(0, Chime(88, 0.05), 0.7f, 0);
        s.Add(Frames(0.07), Chime(93, 0.14), 0.9f, 0);
        return s;
    }
    if (name == "PutCharMix") {
        Stereo s = Sized(0.3);
        s.Add(0, Kick(70, 0.06, 2.0, 0.2), 0.7f, 0);
        Voice v{.midi = 69, .from = kOh, .to = kAh, .morph = 0.08, .gate = 0.09, .attack = 0.004, .release = 0.08,
                .vibratoCents = 0, .plosive = true};
        s.Add(Frames(0.01), RenderVoice(v), 1, 0);
        return s;
    }
    if (name == "RandomItem") return Spin();
    if (name == "Appear") {
        Stereo s = Sized(0.35);
        s.Add(0, Bend(300, 1200, 0.12), 0.8f, 0);
        s.Add(0, NoiseBurst(0.25, 3500, 1.5, 31), 0.4f, 0);
        s.Add(Frames(0.06), Bell(93, 0.12, 1.0), 0.3f, 0.2f);
        return s;
    }
    if (name == "BreakBox") {
        // A thump, a crack, then sparkle.
        Stereo s = Sized(0.8);
        s.Add(0, Kick(65, 0.09, 2.0, 0.3), 0.9f, 0);
        s.Add(0, NoiseBurst(0.09, 1800, 0.8, 41), 0.6f, 0);
        Arp(s, {93, 96, 100, 105}, 0.045, 0.18, 0.35f, 0.06);
        return s;
    }
    if (name == "StarNormal") {
        Stereo s = Sized(0.6);
        Arp(s, {69, 72, 76, 81}, 0.045, 0.22, 0.7f);  // ends on A
        return s;
    }
    if (name == "StarFinish") {
        Stereo s = Sized(1.2);
        Arp(s, {69, 72, 74, 76, 79, 81}, 0.05, 0.3, 0.6f);
        // The chord enters one gap after the last arpeggio note at 0.25 s.
        for (double n : {57.0, 64.0, 69.0, 81.0}) s.Add(Frames(0.3), Chime(n, 0.5), 0.3f, static_cast<float>((n - 69) / 24));
        return s;
    }
    // An unknown name yields an empty clip, not an error.
    return Stereo(0);
}

}  // namespace content::effects

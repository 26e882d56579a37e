// Index: harmony (chords over the loop, the pentatonic scale, melodies),
// pattern strings, then one renderer per role.
#include "content/audio/Music.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace content::music {

using namespace synth;

// The names are indexed by the enum's value, so their order has to follow Role's declaration
// order.
const char* RoleName(Role r) {
    static const char* names[] = {"drums", "hats", "bass", "chords", "lead", "vocal", "fx"};
    return names[static_cast<int>(r)];
}

namespace {

// --- harmony ------------------------------------------------------------------
// Am7 for a bar, C6 and G6/9 for half a bar each: only pentatonic tones, so
// every melody fits every chord.
int ChordAt(int step) { return step < 16 ? 0 : step < 24 ? 1 : 2; }
// ChordAt's 0, 1 or 2 indexes this table and the two below, so all three keep the same chord
// order.
const int kRoot[3] = {45, 48, 43};                       // A2, C3, G2
// Pitch classes count semitones up from C: {9, 0, 4, 7} is A, C, E, G.
const int kChordPcs[3][4] = {{9, 0, 4, 7}, {0, 4, 7, 9}, {7, 9, 2, 4}};
// Notes run from low to high. Chords relies on that: index 3 is the top note it may lift an
// octave, and its arpeggio climbs by index.
const int kVoicing[3][4] = {{57, 60, 64, 67}, {55, 60, 64, 69}, {55, 57, 62, 64}};

// The tones are C, D, E, G and A in any octave.
bool InPentatonic(int midi) {
    int pc = midi % 12;
    return pc == 9 || pc == 0 || pc == 2 || pc == 4 || pc == 7;
}
// Compares pitch classes, so the octave does not matter: 64 and 76 are both E and belong to all
// three chords.
bool InChord(int midi, int chord) {
    for (int pc : kChordPcs[chord])
        if (midi % 12 == pc) return true;
    return false;
}
// Both bounds are included and the result ascends, which Melody needs for its steps up and down.
// Scale(64, 81) gives 64, 67, 69, 72, 74, 76, 79, 81.
std::vector<int> Scale(int lo, int hi) {
    std::vector<int> s;
    for (int m = lo; m <= hi; ++m)
        if (InPentatonic(m)) s.push_back(m);
    return s;
}

// One note of a pattern: the step it starts on, its length in steps with the holds counted, and
// its letter, whose meaning each renderer decides.
struct Hit {
    int step, len;
    char c;
};
// 'x' or any letter starts a note, '-' holds it, '.' rests.
std::vector<Hit> Hits(std::string_view p) {
    std::vector<Hit> h;
    // Held steps are counted by the note before them and then skipped here, so "x--.o" gives {0,
    // 3, 'x'} and {4, 1, 'o'}. A '-' with no note before it is ignored.
    for (int i = 0; i < static_cast<int>(p.size()); ++i) {
        if (p[i] == '.' || p[i] == '-') continue;
        int len = 1;
        while (i + len < static_cast<int>(p.size()) && p[i + len] == '-') ++len;
        h.push_back({i, len, p[i]});
    }
    return h;
}

// Step to frame offset: a step is 7,218 frames, so step 16 starts at 115,488, halfway through the
// loop.
int64_t At(int step) { return static_cast<int64_t>(step) * kStep; }
// Steps to seconds, for gates and lengths; one step is about 0.15 s.
double StepSec(int steps) { return static_cast<double>(steps * kStep) / kRate; }

// A pentatonic line over the hits: a seeded walk that lands on chord tones on
// beats and chord changes. Variants share the first bar; the last variant ends
// on the root.
std::vector<int> Melody(const std::vector<Hit>& hits, uint64_t seed, int variant, int lo, int hi,
                        bool endOnRoot) {
    // The range must hold at least one pentatonic note, because the walk below indexes the scale
    // without checking for an empty one.
    std::vector<int> scale = Scale(lo, hi);
    std::vector<int> out;
    // The first generator depends on the seed alone, so all variants draw the same moves for steps
    // 0 to 15, and their notes agree for as long as their patterns place the same hits. The second
    // also depends on the variant, so the second bar differs.
    engine::Random first(seed), second(seed + 977 * static_cast<uint64_t>(variant + 1));
    int idx = static_cast<int>(scale.size()) / 2;
    // The moves sum to zero, so the walk has no built-in drift up or down. The count must match
    // the 9 passed to Index.
    const int moves[] = {-2, -1, -1, 0, 1, 1, 2, -1, 1};
    for (size_t i = 0; i < hits.size(); ++i) {
        engine::Random& rng = hits[i].step < 16 ? first : second;
        // At either end of the range the clamp holds the walk in place instead of wrapping it
        // round.
        idx = std::clamp(idx + moves[rng.Index(9)], 0, static_cast<int>(scale.size()) - 1);
        int chord = ChordAt(hits[i].step);
        // The second test catches a chord change that falls between hits: after a hit on step 14,
        // one on step 18 is the first over the new chord and counts as strong although it is off
        // the beat.
        bool strong = hits[i].step % 4 == 0 || (i > 0 && ChordAt(hits[i - 1].step) != chord);
        if (strong && !InChord(scale[idx], chord)) {
            // Looks both ways for the nearest chord tone; a tie goes up. In the 64 to 81 scale, 74
            // over Am7 finds 76 above and 72 below, both one scale step away, and becomes 76. The
            // extra InChord tests reject a search that hit the end of the scale without finding
            // one. The walk goes on from the corrected note.
            int up = idx, down = idx;
            while (up < static_cast<int>(scale.size()) - 1 && !InChord(scale[up], chord)) ++up;
            while (down > 0 && !InChord(scale[down], chord)) --down;
            idx = (InChord(scale[up], chord) && (up - idx <= idx - down || !InChord(scale[down], chord))) ? up : down;
        }
        out.push_back(scale[idx]);
    }
    // Root here means A, pitch class 9, the root of the chord the loop starts over on, not of the
    // G chord sounding at the end. The nearest A replaces the last note: 76 becomes 81 rather than
    // 69. A range without an A leaves the line as it was.
    if (endOnRoot && !out.empty()) {
        int best = -1;
        for (int m : scale)
            if (m % 12 == 9 && (best < 0 || std::abs(m - out.back()) < std::abs(best - out.back()))) best = m;
        if (best >= 0) out.back() = best;
    }
    return out;
}

// Any variant other than 0 or 1 gets the third pattern.
const char* Pick(int variant, const char* a, const char* b, const char* c) {
    return variant == 0 ? a : variant == 1 ? b : c;
}

// --- drums -------------------------------------------------------------------------

void Drums(Stereo& s, int flavor, int v, uint64_t seed) {
    if (flavor == 0) {
        // Each drum is rendered once and mixed in at every hit; only gain and pan are chosen when
        // it is added.
        Mono kick = Kick(52, 0.16, 2.6, 0.35), snare = Snare(190, 0.12, 0.9f, seed);
        for (const Hit& h : Hits(Pick(v, "x...x...x...x...x...x...x...x...", "x...x...x..xx...x...x...x..x.x..",
                                      "x...x...x...x...x...x...x.x.x...")))
            s.Add(At(h.step), kick, 1.0f, 0);
        const char* sn = Pick(v, "....x.......x.......x.......x...", "....x.......x..o....x.......x.o.",
                              "....x.......x.......x...x.x.oooo");
        int n = 0;
        for (const Hit& h : Hits(sn)) {
            // The counter moves only on an 'o', so the four that close variant 2 swell through
            // 0.35, 0.45, 0.55 and 0.65.
            float g = h.c == 'o' ? 0.35f + 0.1f * static_cast<float>(n++) : 0.8f;
            s.Add(At(h.step), snare, g, 0.1f);
        }
    } else if (flavor == 1) {
        Mono kick = Kick(58, 0.12, 3.2, 0.5), snare = Snare(230, 0.09, 1.1f, seed + 1);
        for (const Hit& h : Hits(Pick(v, "x.........x.x...x.........x.....", "x.x.......x.x...x.x.......x.....",
                                      "x.........x.x...x.........x.x...")))
            s.Add(At(h.step), kick, 1.0f, 0);
        // Here the 'o' hits stay at one low level, with no swell.
        for (const Hit& h : Hits(Pick(v, "....x..o....x..o....x..o....x...", "....x..o....x.o.....x..o....x..o",
                                      "....x..o....x.......x..o.x.oxoxx")))
            s.Add(At(h.step), snare, h.c == 'o' ? 0.3f : 0.85f, -0.1f);
    } else {
        Mono kick = Kick(44, 0.42, 1.8, 0.15), clap = Clap(0.09, seed + 2), rim = Rim(0.02);
        for (const Hit& h : Hits(Pick(v, "x.........x.....x.....x...x.....", "x.....x...x.....x.......x.x.....",
                                      "x.........x.....x.....x.x.x.x...")))
            s.Add(At(h.step), kick, 1.0f, 0);
        // The clap falls on steps 8 and 24, once a bar, where the first kit's snare plays twice a
        // bar; this gives a half-time feel.
        for (const Hit& h : Hits(Pick(v, "........x...............x.......", "........x...............x.......",
                                      "........x...............x...x.x.")))
            s.Add(At(h.step), clap, 0.8f, 0.15f);
        for (const Hit& h : Hits(Pick(v, "...x.......x.......x.......x....", "..x..x.....x..x....x..x.....x...",
                                      "...x.......x.......x..x.x......."))) {
            s.Add(At(h.step), rim, 0.3f, -0.4f);
        }
    }
}

void Hats(Stereo& s, int flavor, int v, uint64_t seed) {
    if (flavor == 0) {
        Mono closed = HiHat(0.035, 7500, seed), open = HiHat(0.16, 6500, seed + 1);
        for (const Hit& h : Hits(Pick(v, "x.a.x.a.x.a.x.o.x.a.x.a.x.a.x.o.", "xxaxxxaxxxaxxxoxxxaxxxaxxxaxxxo.",
                                      "x.axx.axx.axx.o.x.axx.axxoaxo.o."))) {
            // 'a' is an accent: the same closed hat as 'x', only louder.
            if (h.c == 'o') s.Add(At(h.step), open, 0.55f, 0.3f);
            else s.Add(At(h.step), closed, h.c == 'a' ? 0.8f : 0.45f, 0.3f);
        }
    } else if (flavor == 1) {
        Mono shake = Shaker(StepSec(1) * 0.95, seed), tamb = HiHat(0.09, 9000, seed + 3);
        for (const Hit& h : Hits(Pick(v, "xxaxtxaxxxaxtxaxxxaxtxaxxxaxtxax", "x.axt.axx.axt.axx.axt.axx.axtxax",
                                      "xxaxtxaxxxaxtxaxxxaxtxaxtxatttat"))) {
            // There is no else on purpose of the sound: a 't' step plays the tambourine on top of
            // the shaker, so the shaker's pulse is not broken.
            if (h.c == 't') s.Add(At(h.step), tamb, 0.5f, 0.4f);
            s.Add(At(h.step), shake, h.c == 'a' ? 0.9f : 0.5f, -0.35f);
        }
    } else {
        Mono hi = Conga(330, 0.09), lo = Conga(220, 0.12), bell = Cowbell(0.06);
        for (const Hit& h : Hits(Pick(v, "c..h.l.hc..h.lh.c..h.l.hc..hl.h.", "c.hh.l.hc..h.lhlc.hh.l.hc..h.lhl",
                                      "c..h.l.hc..h.lh.c.hhl.hhc.lhlhll"))) {
            // Letters other than 'c' and 'h' play the low conga.
            if (h.c == 'c') s.Add(At(h.step), bell, 0.35f, 0.5f);
            else s.Add(At(h.step), h.c == 'h' ? hi : lo, 0.8f, h.c == 'h' ? -0.45f : -0.15f);
        }
    }
}

// --- bass ----------------------------------------------------------------------------

int BassNote(char c, int chord) {
    // Every letter is relative to the chord's root, and all results stay pentatonic. 'p' takes the
    // next pentatonic tone above the root: 45 gives 48, 48 gives 50, 43 gives 45.
    int r = kRoot[chord];
    switch (c) {
        case 'o': return r + 12;
        case 'f': return r + 7;
        case 'p': {
            int m = r + 1;
            while (!InPentatonic(m)) ++m;
            return m;
        }
        default: return r;
    }
}

// The seed is not used: the notes follow entirely from the pattern letters and the chord.
void Bass(Stereo& s, int flavor, int v, uint64_t) {
    if (flavor == 0) {
        int prev = 0;
        for (const Hit& h : Hits(Pick(v, "r-.rr-.or-.rr-.or-.rr-.fr-.rr-.o", "r-.rr-.or-.ro-.fr-.rr-.or-.rf-po",
                                      "r--rr-.or--or-pfr--rr-.or-.ofppo"))) {
            // The same letter moves with the harmony: 'r' is 45 on step 0, 48 on step 16 and 43 on
            // step 24.
            const int midi = BassNote(h.c, ChordAt(h.step));
            // Slides only into leaps, from the note before.
            Tone t{.wave = Wave::Saw, .midi = double(midi),
                   .glideFrom = prev && std::abs(prev - midi) > 5 ? prev : 0.0, .glideTime = 0.03, .cutoff = 280,
                   .cutoffEnv = 1700, .cutoffDecay = 0.1, .q = 1.3, .gate = StepSec(h.len) * 0.85, .attack = 0.003,
                   .decay = 0.15, .release = 0.04, .sustain = 0.6f, .sub = 0.5f};
            // Updated only after the tone is set up; any earlier and the glide would start from
            // the note itself.
            prev = midi;
            s.Add(At(h.step), RenderTone(t), 0.8f, 0);
        }
    } else if (flavor == 1) {
        for (const Hit& h : Hits(Pick(v, "r..r..o.r.r..f..r..r..o.r.r..o..", "r..r..o.r.ro.f..r..r..o.r.r.pfo.",
                                      "r.rr..o.r.r..fo.r..r.oo.r.rpfop."))) {
            // The gate is fixed at 1.4 steps, about 0.21 s, whatever the hit's length, so a note
            // overlaps one on the very next step.
            Fm f{.midi = double(BassNote(h.c, ChordAt(h.step))), .ratio = 1, .index = 3.5, .indexEnd = 0.6,
                 .indexDecay = 0.07, .gate = StepSec(1) * 1.4, .decay = 0.25, .release = 0.06, .sustain = 0.5f};
            s.Add(At(h.step), RenderFm(f), 0.8f, 0);
        }
    } else {
        int prev = 0;
        for (const Hit& h : Hits(Pick(v, "r-------r-----o-r-------r-----o-", "r-----r-r-----o-r-----r-r---o-o-",
                                      "r-------r---o-o-r-------r-o-o-fo"))) {
            const int midi = BassNote(h.c, ChordAt(h.step));
            // Unlike the saw bass, this one slides into every change of pitch, however small; only
            // the first note and repeats start without a slide.
            Tone t{.wave = Wave::Triangle, .midi = double(midi), .glideFrom = prev && prev != midi ? prev : 0.0,
                   .glideTime = 0.06, .cutoff = 900, .gate = StepSec(h.len) * 0.92, .attack = 0.008, .decay = 0.4,
                   .release = 0.06, .sustain = 0.8f, .sub = 0.8f};
            prev = midi;
            s.Add(At(h.step), RenderTone(t), 0.9f, 0);
        }
    }
}

// --- chords ----------------------------------------------------------------------------

void Chords(Stereo& s, int flavor, int v, uint64_t) {
    // Variant 2 raises the top note of the pad and the keys by an octave, so Am7's 67 becomes 79.
    // The plucks do not use it.
    const int lift = v == 2 ? 12 : 0;
    if (flavor == 0) {
        // Warm pad: two detuned saws per note, spread left and right.
        const char* p = Pick(v, "x---------------x-------x-------", "x-----x---------x-----x-x-----x-",
                             "x---------------x-------x-------");
        for (const Hit& h : Hits(p)) {
            int chord = ChordAt(h.step);
            for (int k = 0; k < 4; ++k) {
                // Gate and release add up to the hit's length, so a chord has faded when its hit
                // ends. The shortest pad hit, two steps, leaves a gate of about 0.181 s, just
                // enough for the 0.18 s attack.
                Tone t{.wave = Wave::Saw, .midi = double(kVoicing[chord][k] + (k == 3 ? lift : 0)), .detune = 9,
                       .cutoff = v == 2 ? 1800.0 : 1200.0, .cutoffEnv = 600, .cutoffDecay = 1.0, .q = 0.7,
                       .gate = StepSec(h.len) - 0.12, .attack = 0.18, .decay = 0.6, .release = 0.12, .sustain = 0.8f};
                s.Add(At(h.step), RenderTone(t), 0.3f, k % 2 ? 0.55f : -0.55f);
            }
        }
    } else if (flavor == 1) {
        const char* p = Pick(v, "..x...x...x...x...x...x...x...x.", "..x..x..x...x.x...x..x..x...x.x.",
                             "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.");
        int n = 0;
        for (const Hit& h : Hits(p)) {
            int chord = ChordAt(h.step);
            // Shared by the stabs and the arpeggio. The gate is fixed, so the hit's length plays
            // no part.
            auto pluck = [&](int midi, float gain, float pan) {
                Tone t{.wave = Wave::Pulse25, .midi = double(midi), .cutoff = 500, .cutoffEnv = 3500,
                       .cutoffDecay = 0.06, .q = 1.0, .gate = 0.06, .attack = 0.002, .decay = 0.08, .release = 0.1,
                       .sustain = 0.2f};
                s.Add(At(h.step), RenderTone(t), gain, pan);
            };
            if (v == 2) {  // arpeggio up and down the chord
                static const int order[] = {0, 1, 2, 3, 2, 1};
                // The count runs on across chord changes, so the six-note figure does not restart
                // with a new chord. Hit 16 gives 16 % 6 = 4, index 2, and plays 64 + 12 = 76 over
                // C6.
                int k = order[n++ % 6];
                pluck(kVoicing[chord][k] + 12, 0.5f, k % 2 ? 0.4f : -0.4f);
            } else {
                // Spreads the four notes evenly, at pans -0.45, -0.15, 0.15 and 0.45.
                for (int k = 0; k < 4; ++k) pluck(kVoicing[chord][k] + 12, 0.3f, -0.45f + 0.3f * k);
            }
        }
    } else {
        const char* p = Pick(v, "x-----x-..x-----x-----x-..x-x-..", "x-..x-..x-..x-x-x-..x-..x-..x-x-",
                             "x-----x-..x-----x-----x-x-x-x-..");
        for (const Hit& h : Hits(p)) {
            int chord = ChordAt(h.step);
            for (int k = 0; k < 4; ++k) {
                // The gate follows the hit's length here, so the '-' holds in the patterns are
                // heard as longer chords.
                Fm f{.midi = double(kVoicing[chord][k] + (k == 3 ? lift : 0)), .ratio = 1, .index = 1.8,
                     .indexEnd = 0.3, .indexDecay = 0.25, .gate = StepSec(h.len) * 0.9, .attack = 0.002, .decay = 0.7,
                     .release = 0.15, .sustain = 0.35f, .ratio2 = 14, .index2 = 0.7};
                s.Add(At(h.step), RenderFm(f), 0.3f, -0.5f + 0.33f * k);
            }
        }
    }
}

// --- lead ----------------------------------------------------------------------------

void Lead(Stereo& s, int flavor, int v, uint64_t seed) {
    // With 18 dances over seven roles, lead, vocal and fx get only flavors 0 and 1, so these three
    // have two branches where the other roles have three.
    if (flavor == 0) {
        auto hits = Hits(Pick(v, "x-x-x---x-.xx---x-x-x---x-------", "x-x-x---x-.xx---x-x-x-x-x-x-----",
                              "x-x-x---x-.xx---x-xxx-x-x-------"));
        // Melody returns one note per hit, in the same order, so one index serves both lists.
        auto notes = Melody(hits, seed, v, 64, 81, v == 2);
        int prev = 0;
        for (size_t i = 0; i < hits.size(); ++i) {
            Tone t{.wave = Wave::Square, .midi = double(notes[i]), .glideFrom = double(prev), .glideTime = 0.035,
                   .vibratoCents = 18, .vibratoDelay = 0.12, .cutoff = 1800, .cutoffEnv = 2200, .cutoffDecay = 0.15,
                   .gate = StepSec(hits[i].len) * 0.9, .attack = 0.006, .decay = 0.2, .release = 0.06,
                   .sustain = 0.75f};
            prev = notes[i];
            s.Add(At(hits[i].step), RenderTone(t), 0.55f, 0.15f);
        }
    } else {
        auto hits = Hits(Pick(v, "x.x.x..xx.x.x...x.x.x..xx.x.x...", "x.xx.x.xx.x.x...x.xx.x.xx.x.xx..",
                              "x.x.x..xx.x.x...x.x.xxxxx.x.x..."));
        auto notes = Melody(hits, seed, v, 69, 88, v == 2);
        for (size_t i = 0; i < hits.size(); ++i) {
            // With no sustain and a short fixed gate, each note is a struck tone that dies away by
            // itself; the pattern only sets when it starts.
            Fm f{.midi = double(notes[i]), .ratio = 3.5, .index = 2.2, .indexEnd = 0.1, .indexDecay = 0.06,
                 .gate = 0.05, .attack = 0.001, .decay = 0.3, .release = 0.35, .sustain = 0.0f};
            s.Add(At(hits[i].step), RenderFm(f), 0.6f, i % 2 ? 0.35f : -0.1f);
        }
    }
}

// --- vocal ----------------------------------------------------------------------------

void Vocal(Stereo& s, int flavor, int v, uint64_t seed) {
    if (flavor == 0) {
        auto hits = Hits(Pick(v, "x-------x-------x-------x-------", "x---x---x-------x---x---x-------",
                              "x-------x---x---x-------x-x-x---"));
        auto notes = Melody(hits, seed, v, 60, 74, v == 2);
        for (size_t i = 0; i < hits.size(); ++i) {
            // Every second note opens from one vowel to the other while it is held. The gate
            // leaves room for the 0.1 s release inside the hit.
            Voice vo{.midi = double(notes[i]), .from = kOo, .to = i % 2 ? kOh : kOo, .morph = 0.4,
                     .gate = StepSec(hits[i].len) - 0.1, .attack = 0.06, .release = 0.1};
            s.Add(At(hits[i].step), RenderVoice(vo), 0.6f, -0.25f);
            // A second voice a chord tone below, for a little choir.
            int chord = ChordAt(hits[i].step);
            // Starts three semitones down, so the voices are never closer than that, and stops at
            // the first chord tone: 69 over Am7 tries 66 and 65 and settles on 64. Neighbouring
            // chord tones are at most five semitones apart, so one is found before the limit of
            // nine.
            int low = notes[i] - 3;
            while (low > notes[i] - 9 && !InChord(low, chord)) --low;
            // The same voice is reused with only pitch and vibrato changed, so both singers share
            // vowels and timing. This has to come after the upper voice is rendered.
            vo.midi = low;
            vo.vibratoCents = 20;
            s.Add(At(hits[i].step), RenderVoice(vo), 0.45f, 0.25f);
        }
    } else {
        auto hits = Hits(Pick(v, "x..x..x...x.x...x..x..x...x.x...", "x..x..x.x.x.x...x..x..x.x.x.xx..",
                              "x..x..x...x.x...x.xx.xx.x.xxx..."));
        auto notes = Melody(hits, seed, v, 60, 74, v == 2);
        for (size_t i = 0; i < hits.size(); ++i) {
            // Short chops with a fixed gate; every third note, from index 2 on, moves to a
            // different vowel.
            Voice vo{.midi = double(notes[i]), .from = kOh, .to = i % 3 == 2 ? kAh : kOh, .morph = 0.08,
                     .gate = StepSec(1) * 0.9, .attack = 0.005, .release = 0.06, .vibratoCents = 0, .plosive = true};
            s.Add(At(hits[i].step), RenderVoice(vo), 0.7f, i % 2 ? 0.2f : -0.2f);
        }
    }
}

// --- effects ---------------------------------------------------------------------------

void Fx(Stereo& s, int flavor, int v, uint64_t seed) {
    Mono zapDown = Zap(2400, 180, 0.16, Wave::Square), zapUp = Zap(220, 2600, 0.14, Wave::Saw);
    Mono pew = Zap(3200, 600, 0.09, Wave::Sine);
    if (flavor == 0) {
        // The side switches every eight steps: steps 0 to 7 and 16 to 23 are panned one way, the
        // rest the other.
        for (const Hit& h : Hits(Pick(v, "......z.......p.......z.......p.", "..u...z...u...p...u...z...u.p.p.",
                                      "......z.......p.................")))
            s.Add(At(h.step), h.c == 'z' ? zapDown : h.c == 'u' ? zapUp : pew, 0.6f, h.step % 16 < 8 ? -0.6f : 0.6f);
        if (v == 1) {
            Mono whoosh = NoiseBurst(0.5, 2500, 1.2, seed);
            s.Add(At(0), whoosh, 0.5f, -0.3f);
            s.Add(At(16), whoosh, 0.5f, 0.3f);
        }
        // Starts at the second bar and lasts 15 steps plus 0.05 s, so it peaks just after step 31
        // begins, shortly before the loop comes round.
        if (v == 2) s.Add(At(16), Riser(StepSec(15) + 0.05, 200, 3000, seed + 5), 0.7f, 0, At(32));
    } else {
        Mono clap = Clap(0.08, seed);
        for (const Hit& h : Hits(Pick(v, "....c.......c.......c.......c.c.", "....c..u....c.......c..u....c.cz",
                                      "....c.......c.......c...c.c.cccc"))) {
            if (h.c == 'c') s.Add(At(h.step), clap, 0.8f, 0.2f);
            else s.Add(At(h.step), h.c == 'u' ? zapUp : zapDown, 0.5f, -0.5f);
        }
        // Eleven steps from step 20 reach step 31 again, the same end point as the other flavor's
        // riser.
        if (v == 2) s.Add(At(20), Riser(StepSec(11) + 0.05, 300, 2500, seed + 9), 0.5f, -0.2f, At(32));
        else s.Add(At(8), pew, 0.4f, 0.6f);
    }
}

}  // namespace

// Turns a dance number into a role and a flavor and lets that role's renderer mix into one loop:
// dance 9 is bass, flavor 1; dance 17 is chords, flavor 2. Dances run from 0 to 17.
Stereo RenderDance(int dance, int variant) {
    Stereo s(kLoop);
    const int flavor = DanceFlavor(dance);
    // The variant is left out, so a dance's three clips share their seed and sound related. The
    // renderers add at most 2,931 to it, less than the 7,919 between dances, so no two dances end
    // up on the same seed.
    const uint64_t seed = 1000 + static_cast<uint64_t>(dance) * 7919;
    switch (DanceRole(dance)) {
        case Role::Drums: Drums(s, flavor, variant, seed); break;
        case Role::Hats: Hats(s, flavor, variant, seed); break;
        case Role::Bass: Bass(s, flavor, variant, seed); break;
        case Role::Chords: Chords(s, flavor, variant, seed); break;
        case Role::Lead: Lead(s, flavor, variant, seed); break;
        case Role::Vocal: Vocal(s, flavor, variant, seed); break;
        case Role::Fx: Fx(s, flavor, variant, seed); break;
    }
    // Gains up to here only balance the sounds within a clip; Finish in the clip library fades the
    // edges and sets the final level.
    return s;
}

}  // namespace content::music

// The play-script verbs.
//
// Sections:
//   argument checks   shared by the rows
//   input             wait, frames, tap, drag, hold, touch, swipe, pinch, key
//   services          ad, consent, network, pause, resume, expect-event
//   expectations      expect-scene/-screen/-popup/-panel/-active/-inactive/-text/-pref/-log/-on-beat
//   output            screenshot, dump, record-mix
//   the table         one row per verb; the help lists them in this order
#include "app/script/ScriptVerbs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/GameSession.h"
#include "app/script/ObjectDump.h"
#include "app/script/ObjectPath.h"
#include "app/script/ScriptRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/input/Input.h"
#include "game/core/UIManager.h"
#include "game/mixbeat/GameMixBeatPanel.h"
#include "game/mixbeat/SoundBase.h"
#include "game/mixbeat/SoundButtonUI.h"
#include "game/mixbeat/SoundSlotTheme.h"
#include "game/mixbeat/ThemeManager.h"
#include "platform/controls/PlatformControls.h"

namespace app {

namespace {

using Args = std::vector<std::string>;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// ---- argument checks --------------------------------------------------------

// Plain decimal numbers only: no hex, no nan or inf, nothing after them.
bool IsDecimal(const std::string& s) {
    // One cursor walks the string through sign, digits, fraction and exponent, and the text passes
    // only if it ends up at the very end. So "-1.5e3", ".5" and "5." pass, while "1.5x" stops at
    // the x and fails.
    size_t i = 0, n = s.size();
    auto digits = [&] {
        size_t from = i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
    size_t whole = digits(), frac = 0;
    if (i < n && s[i] == '.') {
        ++i;
        frac = digits();
    }
    // Digits are needed on at least one side of the point, which refuses "", "-" and ".".
    if (whole + frac == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
        if (digits() == 0) return false;
    }
    return i == n;
}

// One numeric argument: its name in messages and the values it may take.
struct NumberArg {
    // Both bounds are allowed values. `whole` also refuses fractions, but "1e3" still counts as a
    // whole number, because the value is tested and not its spelling.
    const char* name;
    double lo, hi;
    bool whole = false;
};

std::string CheckNumber(const std::string& v, const NumberArg& want) {
    // Text that is not a plain decimal becomes NaN and fails the isfinite test below, so bad text
    // and values out of range share one message. A number too large for a double, such as 1e999,
    // turns into infinity and is refused the same way.
    const double d = IsDecimal(v) ? std::strtod(v.c_str(), nullptr) : std::nan("");
    if (std::isfinite(d) && d >= want.lo && d <= want.hi && (!want.whole || d == std::floor(d))) return "";
    return fmt::format("{} must be {} from {} to {}, got '{}'", want.name, want.whole ? "a whole number" : "a number",
                       want.lo, want.hi, v);
}

// Checks args[from...] against `want` in order (optional trailing ones may
// be absent).
std::string NeedNumbers(const Args& a, size_t from, std::initializer_list<NumberArg> want) {
    // `from` skips leading arguments that are not numbers, such as the two paths of a drag. The
    // bounds are matched by position, so their order in the table must be the order of the
    // arguments.
    size_t i = from;
    for (const NumberArg& w : want) {
        // Absent optional arguments end the check without an error; the parser has already made
        // sure that the required ones are there.
        if (i >= a.size()) break;
        if (std::string e = CheckNumber(a[i++], w); !e.empty()) return e;
    }
    return "";
}

constexpr NumberArg kSeconds{"SECONDS", 0, 3600};
// Gestures get a tighter limit than plain waits, yet share the name SECONDS in messages.
constexpr NumberArg kGesture{"SECONDS", 0, 60};
constexpr double kFar = 100000;  // canvas units; well beyond any screen
constexpr NumberArg kX{"X", -kFar, kFar}, kY{"Y", -kFar, kFar};

// Returns an empty string for a match, as the checks in the table do for valid arguments.
// Otherwise the options are joined into the message, as in "expected on|off, got 'yes'".
std::string OneOf(const std::string& v, std::initializer_list<const char*> options) {
    std::string list;
    for (const char* o : options) {
        if (v == o) return "";
        list += list.empty() ? o : std::string("|") + o;
    }
    return "expected " + list + ", got '" + v + "'";
}

// ---- input ------------------------------------------------------------------

engine::Vec2 ScreenAt(const ScriptCommand& c, size_t i) {
    // Takes two neighbouring arguments as x and y, so a swipe reads its start at index 0 and its
    // end at index 2. Points are given on the reference canvas and converted to the screen here.
    return engine::Input::ReferenceToScreen({float(c.number(i)), float(c.number(i + 1))});
}

bool Wait(ScriptRunner& run, const ScriptCommand& c, std::string&) {
    // A wait shorter than half a frame rounds to no frame at all: 0.005 s at a step of 0.02 s
    // advances nothing.
    run.Frames(run.FramesFor(c.number(0)));
    return true;
}

bool Frames(ScriptRunner& run, const ScriptCommand& c, std::string&) {
    // The table's check allows whole numbers up to 1e7 only, so the cast to int loses nothing.
    run.Frames(static_cast<int>(c.number(0)));
    return true;
}

bool Tap(ScriptRunner& run, const ScriptCommand& c, std::string& error) {
    engine::Vec2 p;
    if (!run.PointOf(c.args[0], p, error)) return false;
    // Zero seconds still keeps the pointer down for one frame, so a tap takes two frames with the
    // one after the release.
    run.Hold(p, 0);
    return true;
}

bool Drag(ScriptRunner& run, const ScriptCommand& c, std::string& error) {
    engine::Vec2 from, to;
    // Both points are found before the press. The glide therefore ends where the second object was
    // at the start, even if it moves while the drag runs.
    if (!run.PointOf(c.args[0], from, error) || !run.PointOf(c.args[1], to, error)) return false;
    // The default time applies only when the argument is absent; a written 0 is kept, and Glide
    // then makes the move in a single frame.
    run.Glide(from, to, c.args.size() > 2 ? static_cast<float>(c.number(2)) : 0.3f, c.args.size() > 3 ? c.number(3) : 0);
    return true;
}

bool Hold(ScriptRunner& run, const ScriptCommand& c, std::string& error) {
    engine::Vec2 p;
    if (!run.PointOf(c.args[0], p, error)) return false;
    run.Hold(p, c.number(1));
    return true;
}

bool Touch(ScriptRunner& run, const ScriptCommand& c, std::string&) {
    run.Hold(ScreenAt(c, 0), 0);
    return true;
}

bool Swipe(ScriptRunner& run, const ScriptCommand& c, std::string&) {
    run.Glide(ScreenAt(c, 0), ScreenAt(c, 2), c.args.size() > 4 ? static_cast<float>(c.number(4)) : 0.3f,
              c.args.size() > 5 ? c.number(5) : 0);
    return true;
}

bool Pinch(ScriptRunner& run, const ScriptCommand& c, std::string& error) {
    // The logarithm to base 1.1 turns the factor into wheel notches: 1.21 gives 2, 1 gives 0, and
    // 0.5 gives about -7.3, a turn the other way. It has no value at 0 or below, hence the test
    // first.
    double f = c.number(0);
    if (f <= 0) {
        error = "FACTOR must be above 0";
        return false;
    }
    // One wheel notch stands for a 10 % pinch.
    engine::InputFeed::AddWheel(static_cast<float>(std::log(f) / std::log(1.1)));
    run.Frames(1);
    return true;
}

bool Key(ScriptRunner& run, const ScriptCommand&, std::string&) {
    engine::InputFeed::SetBackPressed();
    // One frame is run so that the game can act on the key before the next command looks at the
    // result.
    run.Frames(1);
    return true;
}

// ---- services ---------------------------------------------------------------

bool Ad(ScriptRunner& run, const ScriptCommand& c, std::string& error) {
    auto controls = platform::PlatformControls::Running();
    const std::string& what = c.args[0];
    // Asking and acting are one call: each try attempts the action itself, and its result says
    // whether it took effect. Anything but close and reward means fail, which holds because the
    // table admits just these three words.
    auto answer = [&] {
        return controls && (what == "close"    ? controls->AdClose()
                            : what == "reward" ? controls->AdReward()
                                               : controls->AdFail());
    };
    // An ad shows after a load of random length: wait for it as a player
    // would, instead of expecting it at a fixed moment.
    const int limit = static_cast<int>(5.0f / run.step());
    // The first try comes before any frame is run, so an ad that is already up is answered at
    // once. After that there is one try per frame; at a step of 0.02 s the limit is 250 tries.
    // Once the script's frame limit is reached, Frames returns without advancing, the loop soon
    // runs out, and RunAll sees the cut before it would report the error.
    bool ok = answer();
    for (int waited = 0; !ok && waited < limit; ++waited) {
        run.Frames(1);
        ok = answer();
    }
    if (!ok) {
        error = "no ad showed within 5 s";
        return false;
    }
    // Gives the game a frame to take in the answer before the next command.
    run.Frames(1);
    return true;
}

bool Consent(ScriptRunner& run, const ScriptCommand& c, std::string& error) {
    auto controls = platform::PlatformControls::Running();
    const int limit = static_cast<int>(5.0f / run.step());
    // Unlike the ad, the form can be asked whether it is showing, so the loop only waits and the
    // answer is given once, below. Without platform controls the loop is skipped and the command
    // fails at once.
    for (int waited = 0; controls && !controls->ConsentFormShowing() && waited < limit; ++waited) run.Frames(1);
    if (!controls || !controls->ConsentAnswer(c.args[0] == "accept")) {
        error = "the consent form did not show within 5 s";
        return false;
    }
    run.Frames(1);
    return true;
}

bool Network(ScriptRunner&, const ScriptCommand& c, std::string&) {
    if (auto controls = platform::PlatformControls::Running()) controls->SetNetwork(c.args[0] == "on");
    return true;
}

// The app leaves the foreground (pause) or comes back (resume), as on a phone.
bool Pause(ScriptRunner& run, const ScriptCommand&, std::string& error) {
    // SetInBackground's result decides the outcome: a false one is reported as a pause while
    // already in the background, so pause and resume have to alternate.
    if (!run.game().SetInBackground(true)) {
        error = "the app is already in the background";
        return false;
    }
    run.Frames(1);
    return true;
}

bool Resume(ScriptRunner& run, const ScriptCommand&, std::string& error) {
    if (!run.game().SetInBackground(false)) {
        error = "the app is not in the background (no 'pause' before)";
        return false;
    }
    run.Frames(1);
    return true;
}

bool ExpectEvent(ScriptRunner&, const ScriptCommand& c, std::string& error) {
    const Args& a = c.args;
    std::vector<std::pair<std::string, std::string>> params;
    // Index 0 is the event name and pairs start at 1, so NAME K1 V1 K2 V2 gives (K1, V1) and (K2,
    // V2). The table's check requires an odd argument count, so no key is left without a value
    // here.
    for (size_t i = 1; i + 1 < a.size(); i += 2) params.emplace_back(a[i], a[i + 1]);
    auto controls = platform::PlatformControls::Running();
    if (!controls || !controls->ExpectEvent(a[0], params)) {
        error = "no analytics event " + Quote(a[0]) + (params.empty() ? "" : " with those parameters");
        return false;
    }
    return true;
}

// ---- expectations -------------------------------------------------------------

bool CanvasGroupVisible(engine::Object* o) {
    // Walks from the object up to its root, since one group at alpha 0 hides everything below it.
    // The alphas are not multiplied: any value above 0 in each group counts as visible.
    for (engine::Object* p = o; p; p = p->parent())
        if (auto* g = p->GetComponent<engine::CanvasGroup>())
            if (g->alpha <= 0) return false;
    return true;
}

// One visible match is enough; unlike the path verbs, several objects of the same name are no
// error here.
bool ShowingByName(const std::string& cls) {
    for (engine::Object* o : ActiveObjectsAt(cls))
        if (CanvasGroupVisible(o)) return true;
    return false;
}

bool ExpectScene(ScriptRunner&, const ScriptCommand& c, std::string& error) {
    const std::string& now = engine::SceneManager::ActiveSceneName();
    if (now == c.args[0]) return true;
    error = "the active scene is " + Quote(now) + ", not " + Quote(c.args[0]);
    return false;
}

// The scene's screen manager knows best; without one, go by object name.
bool ExpectShowing(const std::string& cls, bool popup, std::string& error) {
    // With a screen manager `popup` chooses what is asked for. Without one it changes only the
    // wording of the error.
    bool showing = UIManager::Current() ? UIManager::IsShowingByName(cls, popup) : ShowingByName(cls);
    if (showing) return true;
    error = std::string(popup ? "popup " : "screen ") + Quote(cls) + " is not showing";
    return false;
}

bool ExpectScreen(ScriptRunner&, const ScriptCommand& c, std::string& error) {
    return ExpectShowing(c.args[0], false, error);
}

bool ExpectPopup(ScriptRunner&, const ScriptCommand& c, std::string& error) {
    return ExpectShowing(c.args[0], true, error);
}

// A pop-in panel counts as shown once its fade has ended (alpha exactly 1).
bool ExpectPanel(ScriptRunner&, const ScriptCommand& c, std::string& error) {
    const std::string& name = c.args[0];
    const bool wantShown = c.args[1] == "shown";
    // `any` separates a panel that is missing from one that is hidden, so "hidden" still fails
    // when the scene has no panel of that name, for instance after a spelling mistake. When
    // several panels share the name, one that is showing makes `shown` true.
    bool any = false, shown = false;
    for (const auto& ref : Pylo::Runtime::PyloPanel::_panelUIs) {
        Pylo::Runtime::PyloPanel* p = ref.Get();
        // The list can hold references that no longer lead to a panel, so the pointer is tested
        // before its name is read.
        if (!p || p->gameObject()->name != name) continue;
        any = true;
        if (p->gameObject()->activeInHierarchy() && p->IsShowing()) shown = true;
    }
    if (!any) {
        error = "no panel " + Quote(name) + " in the scene";
        return false;
    }
    if (shown == wantShown) return true;
    error = "panel " + Quote(name) + (shown ? " is showing" : " is not showing");
    return false;
}

// Every singing spot of the stage (a special dance keeps its own period) is
// exactly as far into its clip as the beat grid is into the cycle, or, right
// at a cycle start, still on the clip of the cycle before.
bool ExpectOnBeat(ScriptRunner&, const ScriptCommand&, std::string& error) {
    ThemeManager* theme = engine::FindObjectOfType<ThemeManager>();
    if (!theme || !theme->clock().running()) {
        error = "nothing sings on the stage";
        return false;
    }
    const BeatClock& clock = theme->clock();
    // A sounding spot with its index, counted from 0, which the error message names. The position
    // is filled in later, so that all of them are read in one go.
    struct Voice {
        size_t slot;
        engine::AudioSource* source;
        int64_t position = 0;
    };
    std::vector<Voice> voices;
    for (size_t i = 0; i < theme->SoundSlots().size(); ++i) {
        SoundSlotTheme* slot = theme->SoundSlots()[i].Get();
        SoundBase* base = slot ? slot->soundBase.Get() : nullptr;
        // Empty, inactive and specially looping spots are left out, as are sources that are not
        // playing below. They have no place on the beat grid to be compared with.
        if (!base || !base->gameObject()->activeInHierarchy() || base->IsLoopSpecial()) continue;
        engine::AudioSource* a = base->audioSource.Get();
        if (a && a->isPlaying()) voices.push_back({i, a});
    }
    if (voices.empty()) {
        error = "no spot of the stage sings on the beat";
        return false;
    }
    // One reading of every position between two equal mixer frames: a window's
    // audio thread may render in between.
    engine::Mixer& mixer = voices.front().source->mixer();
    // The first voice's mixer serves as the clock for all of them.
    int64_t frame = 0;
    for (int tries = 0; tries < 100; ++tries) {
        frame = mixer.FramesRendered();
        for (Voice& v : voices) v.position = v.source->timeSamples();
        // If the count moved from, say, 48000 to 48512 while the positions were read, they may
        // belong to different moments, so the reading is repeated. After 100 tries the last one is
        // used as it is.
        if (mixer.FramesRendered() == frame) break;
    }
    const int64_t k = clock.CycleAt(frame);
    // Say cycle 3 starts at frame 300000 and cycle 2 at 200000. At frame 300100 `into` is 100 and
    // `intoPrevious` is 100100, and a voice may be at either position.
    const int64_t into = frame - clock.CycleStart(k), intoPrevious = frame - clock.CycleStart(k - 1);
    for (const Voice& v : voices) {
        // The comparison is exact to the sample, with no tolerance. Cycle 0 has no cycle before
        // it, so there only `into` counts.
        if (v.position == into || (k > 0 && v.position == intoPrevious)) continue;
        error = fmt::format("spot {} is {} samples into its clip, the beat {} into cycle {}", v.slot, v.position, into, k);
        return false;
    }
    return true;
}

bool ExpectActive(ScriptRunner&, const ScriptCommand& c, std::string& error) {
    engine::Object* o = nullptr;
    // The object itself is not needed. Several matches fail as well as none, and the error from
    // the lookup already lists the candidates.
    return ResolveObjectPath(c.args[0], o, error);
}

bool ExpectInactive(ScriptRunner&, const ScriptCommand& c, std::string& error) {
    auto found = ActiveObjectsAt(c.args[0]);
    // An empty list covers a hidden object as well as a path that names nothing at all.
    if (found.empty()) return true;
    error = Quote(c.args[0]) + " is active:" + ListObjectPaths(found);
    return false;
}

bool ExpectText(ScriptRunner&, const ScriptCommand& c, std::string& error) {
    engine::Object* o = nullptr;
    if (!ResolveObjectPath(c.args[0], o, error)) return false;
    auto* t = o->GetComponent<engine::Text>();
    // The object's own label comes first, then one among its children, so a script can name a
    // button instead of the text inside it.
    if (!t) t = o->GetComponentInChildren<engine::Text>();
    if (!t) {
        error = Quote(o->Path()) + " has no label";
        return false;
    }
    const std::string& want = c.args[1];
    // Either the stored text or the visible one may match; the error quotes the visible one.
    if (t->text == want || t->VisibleText() == want) return true;
    error = Quote(o->Path()) + " shows \"" + t->VisibleText() + "\", not \"" + want + "\"";
    return false;
}

bool ExpectPref(ScriptRunner&, const ScriptCommand& c, std::string& error) {
    const std::string &type = c.args[0], &key = c.args[1], &want = c.args[2];
    auto& prefs = engine::Prefs::Current();
    // Tested first, so that a getter's fallback for a missing key is never taken for a stored
    // value.
    if (!prefs.HasKey(key)) {
        error = "no preference " + Quote(key);
        return false;
    }
    std::string have;
    bool match;
    if (type == "int") {
        have = std::to_string(prefs.GetInt(key));
        // Compared as text, so the script has to write the number the way std::to_string does, as
        // in 7 or -12.
        match = have == want;
    } else if (type == "float") {
        float v = prefs.GetFloat(key);
        std::ostringstream s;
        // The stream's shortened form goes into the message only; the comparison below uses the
        // full value.
        s << v;
        have = s.str();
        // The tolerance grows with the stored value: about 0.00025 for 250, and a fixed 0.000001
        // for values of size 1 and below.
        match = std::fabs(v - std::strtof(want.c_str(), nullptr)) <= 1e-6f * std::max(1.0f, std::fabs(v));
    } else {
        have = prefs.GetString(key);
        match = have == want;
    }
    if (match) return true;
    error = "preference " + Quote(key) + " is " + Quote(have) + ", not " + Quote(want);
    return false;
}

bool ExpectLog(ScriptRunner& run, const ScriptCommand& c, std::string& error) {
    if (run.log().Contains(c.args[0])) return true;
    error = "no log line contains \"" + c.args[0] + "\"";
    return false;
}

// ---- output -------------------------------------------------------------------

bool Screenshot(ScriptRunner& run, const ScriptCommand& c, std::string& error) {
    // The message names the resolved path and not the script's own word, which shows the folder
    // that was tried.
    const std::string path = run.OutputPath(c.args[0]);
    if (run.game().WriteScreenshot(path)) return true;
    error = "cannot write " + Quote(path);
    return false;
}

bool Dump(ScriptRunner& run, const ScriptCommand& c, std::string& error) {
    const std::string path = run.OutputPath(c.args[0]);
    if (WriteObjectDump(path)) return true;
    error = "cannot write " + Quote(path);
    return false;
}

bool RecordMix(ScriptRunner& run, const ScriptCommand& c, std::string& error) {
    const int cycles = static_cast<int>(c.number(0));
    GameMixBeatPanel* panel = engine::FindObjectOfType<GameMixBeatPanel>();
    if (!panel) {
        error = "record-mix: not on the beat-mixing stage";
        return false;
    }
    const std::string path = run.OutputPath(c.args[1]);
    // A true result only means that recording has begun; the file is judged after the loop below.
    if (!panel->StartRecording(cycles, path)) {
        error = "record-mix: nothing sings on the stage, or a recording runs";
        return false;
    }
    // The cycles play out as they would for the player, then the file is written.
    const int limit = run.FramesFor(5.0f * (static_cast<float>(cycles) + 1.0f));
    // The limit allows 5 s for each cycle and 5 s more: 8 cycles may take 45 s, or 2250 frames at
    // a step of 0.02 s. It keeps the script from hanging if the recorder never stops.
    for (int f = 0; f < limit && panel->recorder().recording(); ++f) run.Frames(1);
    // The loop also ends when time runs out or the recorder stops early, so only the state Done
    // counts as success.
    if (panel->recorder().state() == MixRecorder::State::Done) return true;
    error = "record-mix: " + Quote(path) + " was not written";
    return false;
}

}  // namespace

// ---- the table ------------------------------------------------------------------

const std::vector<ScriptVerb>& ScriptVerbs() {
    constexpr size_t kAny = ScriptVerb::kAnyCount;
    // Each row holds name, usage, help, smallest and largest argument count, check and handler, in
    // that order. The parser, the runner and the help text all read this one table, so a new verb
    // needs only a handler and a row. It is built on the first call and never changes afterwards,
    // which keeps pointers to its rows valid.
    static const std::vector<ScriptVerb> verbs = {
        {"wait", "SECONDS", "let SECONDS of real time pass, in frames of the fixed step", 1, 1,
         [](const Args& a) { return NeedNumbers(a, 0, {kSeconds}); }, Wait},
        {"frames", "N", "advance N frames", 1, 1, [](const Args& a) { return NeedNumbers(a, 0, {{"N", 0, 1e7, true}}); }, Frames},
        {"tap", "PATH", "press and release on the centre of the object", 1, 1, nullptr, Tap},
        {"drag", "PATH PATH [SECONDS] [HOLD]",
         "press on the first (keeping still HOLD seconds first), move to the second over the time (0.3 s), release", 2,
         4, [](const Args& a) { return NeedNumbers(a, 2, {kGesture, {"HOLD", 0, 60}}); }, Drag},
        {"hold", "PATH SECONDS", "press on the object, keep still, release", 2, 2,
         [](const Args& a) { return NeedNumbers(a, 1, {kGesture}); }, Hold},
        {"touch", "X Y", "press and release at a point of the 1080 x 1920 canvas", 2, 2,
         [](const Args& a) { return NeedNumbers(a, 0, {kX, kY}); }, Touch},
        {"swipe", "X1 Y1 X2 Y2 [SECONDS] [HOLD]",
         "drag between two canvas points over the time (0.3 s), keeping still HOLD seconds first", 4, 6,
         [](const Args& a) {
             // Four coordinates are required and the last two values are optional. With four
             // arguments the check ends after Y2.
             return NeedNumbers(a, 0, {{"X1", -kFar, kFar}, {"Y1", -kFar, kFar}, {"X2", -kFar, kFar},
                                       {"Y2", -kFar, kFar}, kGesture, {"HOLD", 0, 60}});
         },
         Swipe},
        {"pinch", "FACTOR", "pinch the view by FACTOR (above 0)", 1, 1,
         [](const Args& a) { return NeedNumbers(a, 0, {{"FACTOR", 0.01, 100}}); }, Pinch},
        {"key", "back", "the device back key", 1, 1, [](const Args& a) { return OneOf(a[0], {"back"}); }, Key},
        {"ad", "close|reward|fail", "what the player does with the ad showing (waiting up to 5 s for one)", 1, 1,
         [](const Args& a) { return OneOf(a[0], {"close", "reward", "fail"}); }, Ad},
        {"consent", "accept|deny", "answer the consent form, waiting up to 5 s for it to show", 1, 1,
         [](const Args& a) { return OneOf(a[0], {"accept", "deny"}); }, Consent},
        {"network", "on|off", "switch reachability", 1, 1, [](const Args& a) { return OneOf(a[0], {"on", "off"}); },
         Network},
        {"pause", "", "the app leaves the foreground, as on a phone (the window's minimise and focus loss do the same)",
         0, 0, nullptr, Pause},
        {"resume", "", "the app comes back to the foreground", 0, 0, nullptr, Resume},
        {"expect-scene", "NAME", "the active scene", 1, 1, nullptr, ExpectScene},
        {"expect-screen", "CLASS", "that screen is showing", 1, 1, nullptr, ExpectScreen},
        {"expect-popup", "CLASS", "that popup is showing", 1, 1, nullptr, ExpectPopup},
        {"expect-panel", "CLASS shown|hidden", "that pop-in panel has finished popping in, or is not up", 2, 2,
         [](const Args& a) { return OneOf(a[1], {"shown", "hidden"}); }, ExpectPanel},
        {"expect-on-beat", "", "every singing spot of the stage is exactly where the beat grid is", 0, 0, nullptr,
         ExpectOnBeat},
        {"expect-active", "PATH", "exactly one active object matches the path", 1, 1, nullptr, ExpectActive},
        {"expect-inactive", "PATH", "no active object matches the path", 1, 1, nullptr, ExpectInactive},
        {"expect-text", "PATH \"TEXT\"", "the text shown by the object's label", 2, 2, nullptr, ExpectText},
        {"expect-pref", "int|float|string KEY VALUE", "a value in the preference store", 3, 3,
         [](const Args& a) {
             // The type is checked first because it decides how VALUE is checked; the key is free
             // text.
             if (std::string e = OneOf(a[0], {"int", "float", "string"}); !e.empty()) return e;
             // Checking starts at index 2, behind the type and the key. The bounds are those of a
             // 32-bit signed integer.
             if (a[0] == "int") return NeedNumbers(a, 2, {{"VALUE", -2147483648.0, 2147483647.0, true}});
             if (a[0] == "float") return NeedNumbers(a, 2, {{"VALUE", -3.4e38, 3.4e38}});
             return std::string();
         },
         ExpectPref},
        {"expect-log", "\"TEXT\"", "a log line containing the text was written", 1, 1, nullptr, ExpectLog},
        {"expect-event", "NAME [KEY VALUE]...", "an analytics line with that event (and parameters) was written", 1,
         kAny,
         [](const Args& a) {
             // The event name plus whole pairs makes an odd count: 1, 3, 5 and so on. An even
             // count means that a key has no value.
             return a.size() % 2 == 1 ? std::string() : std::string("parameters come in KEY VALUE pairs");
         },
         ExpectEvent},
        {"screenshot", "FILE.png", "write the screen now", 1, 1, nullptr, Screenshot},
        {"dump", "FILE.json", "write the active object tree (components, texts, rects, playing sounds)", 1, 1,
         nullptr, Dump},
        {"record-mix", "CYCLES FILE.wav", "on the beat-mixing stage, record the next CYCLES loop cycles as played", 2, 2,
         [](const Args& a) { return NeedNumbers(a, 0, {{"CYCLES", 1, 1000, true}}); },
         RecordMix},
    };
    return verbs;
}

// The name must match exactly, including case. The result points into the static table, so callers
// may keep it but must not free it, and they have to test for null when the verb is unknown.
const ScriptVerb* FindScriptVerb(std::string_view name) {
    const auto& verbs = ScriptVerbs();
    auto it = std::find_if(verbs.begin(), verbs.end(), [&](const ScriptVerb& v) { return v.name == name; });
    return it == verbs.end() ? nullptr : &*it;
}

std::string ScriptHelpText() {
    // The first pass builds the left column and finds its widest entry, which has to be known
    // before a line can be padded.
    std::vector<std::string> heads;
    size_t width = 0;
    for (const ScriptVerb& v : ScriptVerbs()) {
        heads.push_back(std::string(v.name) + " " + std::string(v.usage));
        width = std::max(width, heads.back().size());
    }
    std::string out =
        "play script (--script FILE): one command a line, '#' starts a comment, \"double quotes\" keep blanks.\n"
        "PATH names an object by the end of its path among active objects (ScreenInGame/tfBtnNext).\n";
    // Two blanks follow the widest head, and shorter ones get more: at a width of 30, a head of 6
    // characters is followed by 26. The heads were collected in table order, so the same index
    // finds the matching help text.
    for (size_t i = 0; i < heads.size(); ++i)
        out += "  " + heads[i] + std::string(width + 2 - heads[i].size(), ' ') + std::string(ScriptVerbs()[i].help) +
               "\n";
    return out;
}

}  // namespace app

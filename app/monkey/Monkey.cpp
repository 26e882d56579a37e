// Sections:
//   targets      live objects a finger can act on, from the dump tree
//   events       the weighted draw of the next event and its playing
//   the run      Play, the per-event checks, Finish
#include "app/monkey/Monkey.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "app/GameSession.h"
#include "app/monkey/FrameWatchdog.h"
#include "app/script/ObjectDump.h"
#include "app/script/ScriptRunner.h"
#include "app/script/ScriptVerbs.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/input/Input.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DataUser.h"
#include "platform/Platform.h"
#include "platform/controls/PlatformControls.h"

namespace app {

namespace {
constexpr auto kHangLimit = std::chrono::milliseconds(2000);

// A screen hidden behind a group that lets touches through (or fades it out
// of sight) still has its buttons active: they are not a finger's to reach.
bool Live(const engine::Object* o) {
    const engine::CanvasGroup::Effect e = engine::CanvasGroup::For(o);
    return e.blocksRaycasts && e.interactable && e.alpha > 0.05f;
}

// The share of touches aimed at what leads on (below) when any shows.
constexpr double kPurposeShare = 0.7;

// What a player who means to get on taps most: the build steps' next and
// done buttons and part cards, the result screen's ways on, the ways to the
// collection and its delete button, the yes of a confirm dialog and the
// close of a popup. Without them random taps rarely finish a build or delete
// a monster. They keep their weight however often they are touched, since
// the same button leads on at every step.
struct Favoured {
    const char* fragment;  // a part of the object's path
    double weight;         // 0: none, whatever a later line says
};
// The first line whose fragment is in the path holds.
constexpr Favoured kFavoured[] = {
    {"tfBtnNext", 14},
    {"tfBtnDone", 14},
    {"btnYes", 12},
    {"btnDelete", 8},
    {"/goLock", 0},  // a locked part asks for coins or an ad: rarely the way on
    {"/ItemIcon[", 2},
    {"/Steps/Step", 3},  // the part list itself: drags from it scroll to more parts
    {"btnMixMonster", 4},
    {"btnCollection", 4},
    {"btnInfo", 6},
    {"btnMap", 4},
    {"BuildCharacterManager", 6},  // the party map's card stack: drags put monsters on the map
    {"/tfCard", 1.5},
    {"btnClose", 3},
};

double FavourOf(const std::string& path) {
    for (const Favoured& f : kFavoured)
        if (path.find(f.fragment) != std::string::npos) return f.weight;
    return 0;
}

// Ways out of a half-done build or a popup, touched less often so that play
// stays long enough to finish what it started (they are still reached).
constexpr const char* kWaysOut[] = {"btnHome", "goHome", "btnReplay", "btnSetting", "btnHideUI"};
constexpr double kWayOutDamping = 0.2;

double DampingOf(const std::string& path) {
    for (const char* f : kWaysOut)
        if (path.find(f) != std::string::npos) return kWayOutDamping;
    return 1;
}

struct Found {
    engine::Object* object;
    std::string path;
    engine::Vec2 screen;
};

// The objects `dump` marks with a touch point, walked the way it walks them
// (active objects of every loaded scene) without building the whole tree.
void Collect(engine::Object* o, const std::string& parent, std::vector<Found>& out) {
    const std::string path = parent.empty() ? o->name : parent + "/" + o->name;
    engine::Vec2 at;
    if (TouchPointOf(o, at) && Live(o)) out.push_back({o, path, at});
    for (auto& c : o->children())
        if (c->activeSelf()) Collect(c.get(), path, out);
}

bool IsOrHolds(const engine::Object* o, const engine::Object* hit) {
    for (const engine::Object* h = hit; h; h = h->parent())
        if (h == o) return true;
    return false;
}

// Whether a finger at the object's point lands on it (or a picture of its
// own) rather than on something over it: a card scrolled out of its list's
// mask, or a button under a popup's veil, is not reachable. Below the
// interface, the party map hands a touch to any collider under it (by its
// own priority), so there any of them counts.
bool Reachable(engine::Object* o, engine::Vec2 screen, const std::vector<engine::UIDrawItem>& items) {
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screen, items)) {
        if (IsOrHolds(o, hit.gameObject)) return true;
        if (hit.graphic) return false;
    }
    return false;
}
}  // namespace

// The engine's generator starts seed + 1 one draw behind seed, so runs over
// seeds 1, 2, 3... would play nearly the same events; the first draw of each
// seed is a start far from its neighbours'.
Monkey::Monkey(GameSession& game, float step)
    : game_(game), step_(step), rng_(engine::Random(game.options().seed.value_or(1)).Next(), "monkey") {}

// ---- targets ----------------------------------------------------------------

std::vector<Monkey::Target> Monkey::Targets() const {
    // Nothing moves while targets are chosen: the screen is laid out and its
    // graphics listed once here, not again for every object and every point.
    const std::vector<engine::UIDrawItem> items = engine::UISystem::CollectAll();
    std::vector<Found> found;
    for (engine::Scene* scene : engine::World::Get().Scenes())
        for (auto& root : scene->roots())
            if (root->activeSelf()) Collect(root.get(), "", found);
    std::vector<Target> out;
    for (const Found& f : found) {
        engine::Vec2 ref = engine::Input::ScreenToReference(f.screen);
        // Off-screen objects are not a finger's to touch.
        if (ref.x < 0 || ref.y < 0 || ref.x > 1080 || ref.y > 1920) continue;
        if (!Reachable(f.object, f.screen, items)) continue;
        out.push_back({f.path, ref});
    }
    return out;
}

engine::Vec2 Monkey::RandomPoint() { return {rng_.RangeF(0, 1080), rng_.RangeF(0, 1920)}; }

std::string Monkey::Num(double v) const { return fmt::format("{:.2f}", v); }

// ---- events -------------------------------------------------------------------

bool Monkey::Do(ScriptRunner& run, const std::string& verb, std::vector<std::string> args) {
    ScriptCommand c;
    c.verb = verb;
    c.args = std::move(args);
    std::string line = fmt::format("frame {} {}:", frames_, trail_.scene());
    line += " " + verb;
    for (const std::string& a : c.args) line += " " + a;
    trail_.Add(line);
    ++events_;
    // The watchdog times the game's frames, not the choosing of the event.
    if (watchdog_) watchdog_->Beat();
    const ScriptVerb* v = FindScriptVerb(verb);
    std::string why;
    if (!v || !v->handler(run, c, why)) {
        failure_ = line + ": " + why;
        return false;
    }
    return true;
}

bool Monkey::NextEvent(ScriptRunner& run) {
    platform::Platform* phone = platform::Platform::Get();
    auto controls = platform::PlatformControls::Running();
    if (controls && controls->ConsentFormShowing()) return Do(run, "consent", {rng_.Chance(0.8) ? "accept" : "deny"});
    const bool adShowing = phone && phone->adScreen().FullScreen().has_value();
    const std::vector<Target> targets = Targets();
    const bool any = !targets.empty();
    // Objects touched less often are likelier, so play goes on to what a
    // step newly offers instead of circling the first buttons seen. Part of
    // the touches go to the objects a player who means to get on would tap.
    double freshSum = 0, favourSum = 0;
    std::vector<double> fresh, favour;
    for (const Target& t : targets) {
        freshSum += fresh.emplace_back(DampingOf(t.path) / (1.0 + touched_[t.path]));
        favourSum += favour.emplace_back(FavourOf(t.path));
    }
    auto pick = [&]() -> const Target& {
        const bool purpose = favourSum > 0 && rng_.Chance(kPurposeShare);
        const std::vector<double>& weights = purpose ? favour : fresh;
        double r = rng_.Range(0, purpose ? favourSum : freshSum);
        size_t i = 0;
        while (i + 1 < targets.size() && (weights[i] <= 0 || r >= weights[i])) r -= weights[i++];
        ++touched_[targets[i].path];
        return targets[i];
    };
    auto at = [&](engine::Vec2 p) { return std::vector<std::string>{Num(p.x), Num(p.y)}; };

    struct Choice {
        double weight;
        std::function<bool()> play;
    };
    const Choice choices[] = {
        {any ? 40.0 : 0.0, [&] {
             const Target& t = pick();
             return Do(run, "touch", at(t.at));
         }},
        {any ? 6.0 : 0.0, [&] {
             const Target& t = pick();
             auto a = at(t.at);
             a.push_back(Num(rng_.Range(0.3, 1.5)));
             return Do(run, "swipe", {a[0], a[1], a[0], a[1], Num(0), a[2]});
         }},
        {any ? 10.0 : 0.0, [&] {
             const Target& from = pick();
             const engine::Vec2 to = rng_.Chance(0.5) ? pick().at : RandomPoint();
             return Do(run, "swipe", {Num(from.at.x), Num(from.at.y), Num(to.x), Num(to.y), Num(rng_.Range(0.1, 0.8)),
                                      Num(rng_.Chance(0.5) ? rng_.Range(0, 0.8) : 0)});
         }},
        {6.0, [&] { return Do(run, "touch", at(RandomPoint())); }},
        {5.0, [&] {
             const engine::Vec2 a = RandomPoint(), b = RandomPoint();
             return Do(run, "swipe", {Num(a.x), Num(a.y), Num(b.x), Num(b.y), Num(rng_.Range(0.05, 0.6))});
         }},
        {3.0, [&] { return Do(run, "pinch", {Num(rng_.Range(0.6, 1.6))}); }},
        {4.0, [&] { return Do(run, "key", {"back"}); }},
        {10.0, [&] { return Do(run, "wait", {Num(rng_.Range(0.05, 1.5))}); }},
        {2.0, [&] {
             return Do(run, "pause", {}) && Do(run, "wait", {Num(rng_.Range(0.1, 3))}) && Do(run, "resume", {});
         }},
        // The network comes back soon after it went: most play is online.
        {networkOff_ ? 20.0 : 2.0, [&] {
             networkOff_ = !networkOff_;
             return Do(run, "network", {networkOff_ ? "off" : "on"});
         }},
        {adShowing ? 30.0 : 0.0, [&] {
             const char* answers[] = {"close", "reward", "fail"};
             return Do(run, "ad", {answers[rng_.Index(3)]});
         }},
    };
    double total = 0;
    for (const Choice& c : choices) total += c.weight;
    double r = rng_.Range(0, total);
    for (const Choice& c : choices) {
        if (c.weight <= 0) continue;
        if (r < c.weight) return c.play();
        r -= c.weight;
    }
    return Do(run, "wait", {Num(0.1)});
}

// ---- the run ------------------------------------------------------------------

void Monkey::AfterEvent() {
    const CatalogueSet* cat = CatalogueLoader::Loaded();
    engine::Prefs& prefs = engine::Prefs::Current();
    if (!cat) return;
    StoreState now;
    std::string why;
    if (!StoreCheck::Read(prefs, *cat, now, why)) {
        failure_ = "the store in memory: " + why;
        return;
    }
    if (!now.problems.empty()) {
        failure_ = "the store in memory:\n" + now.problems;
        return;
    }
    // The list counts from the first user record (a fresh one holds the
    // built-in monsters, which no build made).
    if (!haveBefore_ && now.hasUser) {
        before_ = now;
        haveBefore_ = true;
        builds_ = deletes_ = builtIns_ = 0;
    }
    if (now.hasUser && !prefs.dirty() && now.monsters.size() != lastFlushedMonsters_) {
        lastFlushedMonsters_ = now.monsters.size();
        std::printf("monkey: flushed monsters %zu\n", lastFlushedMonsters_);
        std::fflush(stdout);
    }
}

bool Monkey::Play() {
    const long long target = static_cast<long long>(game_.options().monkey) * 60;
    // Thousands of events would bury the report; the sinks still see every line.
    engine::Log::SetEnabled(false);
    FrameWatchdog watchdog(trail_, kHangLimit);
    watchdog_ = &watchdog;
    const int sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
        if (line.find(DataUser::kMonsterAddedLine) != std::string_view::npos) ++builds_;
        if (line.find(DataUser::kMonsterDeletedLine) != std::string_view::npos) ++deletes_;
        if (line.find(DataUser::kBuiltInAddedLine) != std::string_view::npos) ++builtIns_;
    });
    ScriptRunner run(game_, step_);
    run.afterFrame = [&] {
        ++frames_;
        watchdog.Beat();
        const std::string& scene = engine::SceneManager::ActiveSceneName();
        if (scenes_.insert(scene).second || scene != trail_.scene()) trail_.SetScene(scene);
    };
    trail_.SetScene(engine::SceneManager::ActiveSceneName());
    AfterEvent();
    while (failure_.empty() && frames_ < target && !game_.quitRequested()) {
        if (!NextEvent(run)) break;
        AfterEvent();
    }
    engine::Log::RemoveSink(sink);
    watchdog_ = nullptr;
    if (!failure_.empty()) {
        std::fprintf(stderr, "wobble: monkey: %s\nthe last events:\n%s", failure_.c_str(), trail_.Text().c_str());
        return false;
    }
    return true;
}

int Monkey::Finish() {
    const CatalogueSet* cat = CatalogueLoader::Loaded();
    StoreState after;
    std::string why, problems;
    if (!cat) {
        problems = "no catalogues loaded\n";
    } else if (!StoreCheck::ReadFolder(game_.options().dataDir, *cat, after, why)) {
        problems = why + "\n";
    } else {
        problems = after.problems;
        if (haveBefore_ && !after.hasUser) problems += "the user record is gone\n";
        if (haveBefore_) problems += StoreCheck::MonsterChanges(before_, after, builds_ + builtIns_, deletes_);
    }
    std::string scenes;
    for (const std::string& s : scenes_) scenes += (scenes.empty() ? "" : ",") + s;
    std::printf("monkey: events %lld, scenes %zu (%s), builds %d, deletes %d, frames %lld\n", events_, scenes_.size(),
                scenes.c_str(), builds_, deletes_, frames_);
    if (problems.empty()) return 0;
    std::fprintf(stderr, "wobble: monkey: the saved game breaks its rules:\n%sthe last events:\n%s", problems.c_str(),
                 trail_.Text().c_str());
    return kBrokenStoreExitCode;
}

}  // namespace app

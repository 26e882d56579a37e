#include "app/script/ScriptRunner.h"

#include <cmath>
#include <sstream>

#include "app/GameSession.h"
#include "app/script/ObjectDump.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/input/Input.h"
#include "game/core/UIManager.h"
#include "platform/Platform.h"

namespace app {

namespace {
constexpr int kFinger = 0;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

std::vector<engine::Object*> MatchingPaths(const std::string& path, bool includeInactive) {
    return engine::World::Get().FindObjectsByPath(path, includeInactive);
}

std::string ListPaths(const std::vector<engine::Object*>& objs, size_t most = 12) {
    std::string out;
    for (size_t i = 0; i < objs.size() && i < most; ++i) out += "\n    " + objs[i]->Path();
    if (objs.size() > most) out += "\n    ... " + std::to_string(objs.size() - most) + " more";
    return out;
}

// Objects whose own name ends the path, or contains its last segment, to
// help whoever wrote a path that matches nothing.
std::vector<engine::Object*> NearMisses(const std::string& path) {
    std::string last = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    std::vector<engine::Object*> out;
    for (engine::Object* o : MatchingPaths(last, true)) out.push_back(o);
    if (!out.empty()) return out;
    for (engine::Scene* s : engine::World::Get().Scenes())
        for (auto& r : s->roots()) {
            std::vector<engine::Object*> stack{r.get()};
            while (!stack.empty()) {
                engine::Object* o = stack.back();
                stack.pop_back();
                if (o->name.find(last) != std::string::npos) out.push_back(o);
                for (auto& c : o->children()) stack.push_back(c.get());
            }
        }
    return out;
}

bool CanvasGroupVisible(engine::Object* o) {
    for (engine::Object* p = o; p; p = p->parent())
        if (auto* g = p->GetComponent<engine::CanvasGroup>())
            if (g->alpha <= 0) return false;
    return true;
}

bool ShowingByName(const std::string& cls) {
    for (engine::Object* o : MatchingPaths(cls, false))
        if (CanvasGroupVisible(o)) return true;
    return false;
}
}  // namespace

ScriptRunner::ScriptRunner(GameSession& game, float step) : game_(game), step_(step) {}

bool ScriptRunner::Load(const std::string& text, std::string& error) {
    ScriptParse p = ParsePlayScript(text);
    if (!p.ok()) {
        error = p.error;
        return false;
    }
    commands_ = std::move(p.commands);
    return true;
}

bool ScriptRunner::RunAll(std::string& error) {
    for (const ScriptCommand& c : commands_) {
        std::string why;
        if (!Run(c, why)) {
            error = "line " + std::to_string(c.line) + ": " + c.verb + ": " + why;
            return false;
        }
        if (game_.quitRequested()) break;
    }
    return true;
}

void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        game_.Step(step_);
        if (afterFrame) afterFrame();
    }
}

bool ScriptRunner::Resolve(const std::string& path, engine::Object*& out, std::string& error) {
    auto found = MatchingPaths(path, false);
    if (found.size() == 1) {
        out = found[0];
        return true;
    }
    if (found.empty()) {
        auto near = NearMisses(path);
        error = "no active object matches " + Quote(path);
        if (!near.empty()) error += "; candidates:" + ListPaths(near);
    } else {
        error = Quote(path) + " is ambiguous; it matches:" + ListPaths(found);
    }
    return false;
}

bool ScriptRunner::PointOf(const std::string& path, engine::Vec2& screen, std::string& error) {
    engine::Object* o = nullptr;
    if (!Resolve(path, o, error)) return false;
    if (!engine::EventSystem::ScreenPointOf(o, screen)) {
        error = Quote(o->Path()) + " has neither a rectangle nor a collider to touch";
        return false;
    }
    return true;
}

void ScriptRunner::Press(engine::Vec2 at) { engine::InputFeed::PushTouch(kFinger, engine::TouchPhase::Began, at); }
void ScriptRunner::MoveTo(engine::Vec2 at) { engine::InputFeed::PushTouch(kFinger, engine::TouchPhase::Moved, at); }
void ScriptRunner::Release(engine::Vec2 at) { engine::InputFeed::PushTouch(kFinger, engine::TouchPhase::Ended, at); }

void ScriptRunner::Glide(engine::Vec2 from, engine::Vec2 to, float seconds) {
    Press(from);
    Frames(1);
    int steps = std::max(1, static_cast<int>(std::lround(seconds / step_)));
    for (int i = 1; i <= steps; ++i) {
        MoveTo(engine::Vec2::Lerp(from, to, float(i) / float(steps)));
        Frames(1);
    }
    Release(to);
    Frames(1);
}

bool ScriptRunner::Run(const ScriptCommand& c, std::string& error) {
    const auto& a = c.args;
    auto* platform = platform::Platform::Get();
    if (c.verb == "wait") {
        Frames(static_cast<int>(std::lround(c.number(0) / step_)));
    } else if (c.verb == "frames") {
        Frames(static_cast<int>(c.number(0)));
    } else if (c.verb == "tap") {
        engine::Vec2 p;
        if (!PointOf(a[0], p, error)) return false;
        Press(p);
        Frames(1);
        Release(p);
        Frames(1);
    } else if (c.verb == "drag") {
        engine::Vec2 from, to;
        if (!PointOf(a[0], from, error) || !PointOf(a[1], to, error)) return false;
        Glide(from, to, a.size() > 2 ? static_cast<float>(c.number(2)) : 0.3f);
    } else if (c.verb == "hold") {
        engine::Vec2 p;
        if (!PointOf(a[0], p, error)) return false;
        Press(p);
        Frames(std::max(1, static_cast<int>(std::lround(c.number(1) / step_))));
        Release(p);
        Frames(1);
    } else if (c.verb == "touch") {
        engine::Vec2 p = engine::Input::ReferenceToScreen({float(c.number(0)), float(c.number(1))});
        Press(p);
        Frames(1);
        Release(p);
        Frames(1);
    } else if (c.verb == "swipe") {
        engine::Vec2 from = engine::Input::ReferenceToScreen({float(c.number(0)), float(c.number(1))});
        engine::Vec2 to = engine::Input::ReferenceToScreen({float(c.number(2)), float(c.number(3))});
        Glide(from, to, a.size() > 4 ? static_cast<float>(c.number(4)) : 0.3f);
    } else if (c.verb == "pinch") {
        double f = c.number(0);
        if (f <= 0) {
            error = "FACTOR must be above 0";
            return false;
        }
        // One wheel notch stands for a 10 % pinch.
        engine::InputFeed::AddWheel(static_cast<float>(std::log(f) / std::log(1.1)));
        Frames(1);
    } else if (c.verb == "key") {
        engine::InputFeed::SetBackPressed();
        Frames(1);
    } else if (c.verb == "ad") {
        bool ok = platform && (a[0] == "close" ? platform->AdClose()
                               : a[0] == "reward" ? platform->AdReward()
                                                  : platform->AdFail());
        if (!ok) {
            error = "no ad is showing";
            return false;
        }
        Frames(1);
    } else if (c.verb == "consent") {
        int waited = 0;
        const int limit = static_cast<int>(5.0f / step_);
        while (platform && !platform->ConsentFormShowing() && waited < limit) {
            Frames(1);
            ++waited;
        }
        if (!platform || !platform->ConsentAnswer(a[0] == "accept")) {
            error = "the consent form did not show within 5 s";
            return false;
        }
        Frames(1);
    } else if (c.verb == "network") {
        if (platform) platform->SetNetwork(a[0] == "on");
    } else if (c.verb == "expect-scene") {
        const std::string& now = engine::SceneManager::ActiveSceneName();
        if (now != a[0]) {
            error = "the active scene is " + Quote(now) + ", not " + Quote(a[0]);
            return false;
        }
    } else if (c.verb == "expect-screen" || c.verb == "expect-popup") {
        bool screen = c.verb == "expect-screen";
        // The scene's screen manager knows best; without one, go by object name.
        bool showing = UIManager::Current() ? UIManager::IsShowingByName(a[0], !screen) : ShowingByName(a[0]);
        if (!showing) {
            error = std::string(screen ? "screen " : "popup ") + Quote(a[0]) + " is not showing";
            return false;
        }
    } else if (c.verb == "expect-active") {
        engine::Object* o = nullptr;
        if (!Resolve(a[0], o, error)) return false;
    } else if (c.verb == "expect-inactive") {
        auto found = MatchingPaths(a[0], false);
        if (!found.empty()) {
            error = Quote(a[0]) + " is active:" + ListPaths(found);
            return false;
        }
    } else if (c.verb == "expect-text") {
        engine::Object* o = nullptr;
        if (!Resolve(a[0], o, error)) return false;
        auto* t = o->GetComponent<engine::Text>();
        if (!t) t = o->GetComponentInChildren<engine::Text>();
        if (!t) {
            error = Quote(o->Path()) + " has no label";
            return false;
        }
        if (t->text != a[1] && t->VisibleText() != a[1]) {
            error = Quote(o->Path()) + " shows \"" + t->VisibleText() + "\", not \"" + a[1] + "\"";
            return false;
        }
    } else if (c.verb == "expect-pref") {
        auto& prefs = engine::Prefs::Current();
        if (!prefs.HasKey(a[1])) {
            error = "no preference " + Quote(a[1]);
            return false;
        }
        std::string have;
        bool match;
        if (a[0] == "int") {
            have = std::to_string(prefs.GetInt(a[1]));
            match = have == a[2];
        } else if (a[0] == "float") {
            float v = prefs.GetFloat(a[1]);
            std::ostringstream s;
            s << v;
            have = s.str();
            match = std::fabs(v - std::stof(a[2])) <= 1e-6f * std::max(1.0f, std::fabs(v));
        } else {
            have = prefs.GetString(a[1]);
            match = have == a[2];
        }
        if (!match) {
            error = "preference " + Quote(a[1]) + " is " + Quote(have) + ", not " + Quote(a[2]);
            return false;
        }
    } else if (c.verb == "expect-log") {
        if (!log_.Contains(a[0])) {
            error = "no log line contains \"" + a[0] + "\"";
            return false;
        }
    } else if (c.verb == "expect-event") {
        std::vector<std::pair<std::string, std::string>> params;
        for (size_t i = 1; i + 1 < a.size(); i += 2) params.emplace_back(a[i], a[i + 1]);
        if (!platform || !platform->ExpectEvent(a[0], params)) {
            error = "no analytics event " + Quote(a[0]) + (params.empty() ? "" : " with those parameters");
            return false;
        }
    } else if (c.verb == "screenshot") {
        if (!game_.WriteScreenshot(a[0])) {
            error = "cannot write " + Quote(a[0]);
            return false;
        }
    } else if (c.verb == "dump") {
        if (!WriteObjectDump(a[0])) {
            error = "cannot write " + Quote(a[0]);
            return false;
        }
    } else {
        error = "not supported";
        return false;
    }
    return true;
}

}  // namespace app

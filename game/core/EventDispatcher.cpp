/*
 * Keeps one chain of shared callbacks per event id in a map owned by a single component, which the
 * static reference points at. Registering appends to a chain, and posting calls a copy of it
 * before returning. Removal compares callback pointers, so a listener must keep the EventCallback
 * it registered in order to take it off again. The extension functions forward to the same
 * instance and create it when there is none.
 */
#include "game/core/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Object.h"

const char* EventIDName(EventID id) {
    switch (id) {
        case EventID::None: return "None";
        case EventID::RefeshTopping: return "RefeshTopping";
        case EventID::SelectHead: return "SelectHead";
        case EventID::SelectEye: return "SelectEye";
        case EventID::SelectMouth: return "SelectMouth";
        case EventID::SelectAcc: return "SelectAcc";
        case EventID::SelectBody: return "SelectBody";
        case EventID::SelectDance: return "SelectDance";
        case EventID::ActiveUI: return "ActiveUI";
        case EventID::ActiveButtonUnlockMap: return "ActiveButtonUnlockMap";
        case EventID::SelectItemCollection: return "SelectItemCollection";
        case EventID::ChangeRewardValue: return "ChangeRewardValue";
        case EventID::UnlockItemByCoin: return "UnlockItemByCoin";
        case EventID::UnlockItemByAds: return "UnlockItemByAds";
        case EventID::CheckAvailableUnlockMap: return "CheckAvailableUnlockMap";
        case EventID::ActiveMoney: return "ActiveMoney";
        case EventID::TutorialSelect: return "TutorialSelect";
        case EventID::TutorialDrag: return "TutorialDrag";
        case EventID::TutorialDelete: return "TutorialDelete";
    }
    return "Unknown";
}

// Each call allocates a new shared pointer, so two callbacks made from the same function compare
// unequal and cannot stand in for each other in RemoveListener.
EventCallback MakeEventCallback(std::function<void(const std::any&)> fn) {
    return std::make_shared<const std::function<void(const std::any&)>>(std::move(fn));
}

// A call made after the bus was destroyed builds a new, empty one; HasInstance tests for a bus
// without that side effect.
EventDispatcher* EventDispatcher::Instance() {
    if (!s_instance) {
        engine::Object* o = engine::Object::Create("Singleton - EventDispatcher");
        s_instance = o->AddComponent<EventDispatcher>();
    }
    return s_instance.Get();
}

bool EventDispatcher::HasInstance() { return static_cast<bool>(s_instance); }

void EventDispatcher::Awake() {
    if (s_instance && s_instance.Get() != this) {
        engine::Destroy(gameObject());  // a second bus never lives
        return;
    }
    s_instance = this;
}

// A duplicate that Awake turned away also ends up here, and it must leave the live bus registered,
// hence the identity test.
void EventDispatcher::OnDestroy() {
    if (s_instance.Get() == this) {
        ClearAllListener();
        s_instance.Reset();
    }
}

// Nothing filters duplicates: a callback registered twice runs twice per post and needs two
// removals.
void EventDispatcher::RegisterListener(EventID eventID, const EventCallback& callback) {
    _listeners[eventID].push_back(callback);
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
    auto it = _listeners.find(eventID);
    if (it == _listeners.end()) return;
    auto& chain = it->second;
    // Searching from the back removes the latest of several equal registrations. A reverse
    // iterator's base() lies one past its element, so in [A, B, A] the match is the last A,
    // next(last) is B, and its base() is index 2, the A to erase.
    auto last = std::find(chain.rbegin(), chain.rend(), callback);
    if (last != chain.rend()) chain.erase(std::next(last).base());
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
    auto it = _listeners.find(eventID);
    if (it == _listeners.end()) return;
    // RemoveListener can leave an empty chain behind; the next post of that id drops the entry.
    if (it->second.empty()) {
        _listeners.erase(it);
        return;
    }
    // The chain as it stands now: changes made by listeners count from the next post.
    std::vector<EventCallback> chain = it->second;
    // The copied pointers also keep a callback alive if it removes itself while it runs.
    for (auto& cb : chain)
        if (cb && *cb) (*cb)(param);
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

void EventDispatcherExtension::RegisterListener(const engine::Component*, EventID eventID,
                                                const EventCallback& callback) {
    EventDispatcher::Instance()->RegisterListener(eventID, callback);
}
void EventDispatcherExtension::RemoveListener(const engine::Component*, EventID eventID,
                                              const EventCallback& callback) {
    EventDispatcher::Instance()->RemoveListener(eventID, callback);
}
void EventDispatcherExtension::PostEvent(const engine::Component*, EventID eventID, const std::any& param) {
    EventDispatcher::Instance()->PostEvent(eventID, param);
}

// The scene's event bus: listeners register a callback per EventID, posters
// raise an id with one optional argument, delivered at once in registration
// order. The bus makes itself on first use and dies with its scene.
//
// Arguments travel as std::any; each id carries one type (see the table in
// EventID.h's users): the picked ItemIcon* for the Select ids, bool for
// ActiveUI/ActiveButtonUnlockMap/ActiveMoney/TutorialDrag, float for
// ChangeRewardValue, SelectInfo for TutorialSelect, nothing for the rest.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/EventID.h"

// A callback with identity, so the same one can be removed later.
using EventCallback = std::shared_ptr<const std::function<void(const std::any&)>>;
EventCallback MakeEventCallback(std::function<void(const std::any&)> fn);

class EventDispatcher : public engine::Component {
public:
    static EventDispatcher* Instance();
    static bool HasInstance();

    void Awake() override;
    void OnDestroy() override;

    void RegisterListener(EventID eventID, const EventCallback& callback);
    void RemoveListener(EventID eventID, const EventCallback& callback);
    void PostEvent(EventID eventID, const std::any& param = {});
    void ClearAllListener();

    // Tests: number of entries (ids with a chain, possibly empty).
    size_t entryCount() const { return _listeners.size(); }
    bool hasEntry(EventID id) const { return _listeners.count(id) > 0; }

private:
    static inline engine::Ref<EventDispatcher> s_instance;
    std::map<EventID, std::vector<EventCallback>> _listeners;
};

// The component-side shorthands; the listener argument is not used by the bus.
class EventDispatcherExtension {
public:
    static void RegisterListener(const engine::Component* listener, EventID eventID, const EventCallback& callback);
    static void RemoveListener(const engine::Component* listener, EventID eventID, const EventCallback& callback);
    static void PostEvent(const engine::Component* listener, EventID eventID, const std::any& param = {});
};

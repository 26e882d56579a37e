#include "game/core/TextAnim.h"

#include "engine/core/Object.h"

void TextAnim::Awake() { _tmp = gameObject()->GetComponent<engine::Text>(); }

void TextAnim::Start() { StartCoroutine(Cycle()); }

engine::Routine TextAnim::Cycle() {
    // Nothing to cycle through: leave the label as it is.
    if (_contents.empty()) co_return;
    while (true) {
        if (_id < 0 || _id >= static_cast<int>(_contents.size())) _id = 0;
        if (engine::Text* t = _tmp.Get()) t->SetText(_contents[_id]);
        _id = (_id + 1) % static_cast<int>(_contents.size());
        // A zero interval still gives each text a frame.
        if (_timeInterval > 0) co_await engine::Wait::Seconds(_timeInterval);
        else co_await engine::Wait::NextFrame();
    }
}

/*
 * Passes step changes on to the marker that carries the step, found by a search through the list.
 * Empty references are skipped throughout, so the bar may have gaps.
 */
#include "game/builder/ProgressControl.h"

void ProgressControl::Init() {
    for (auto& m : progressContents)
        if (m) {
            m->ActiveStep(false);
            m->SetCompleteStep(false);
        }
}

void ProgressControl::OnReset() {
    for (auto& m : progressContents)
        if (m) m->OnReset();
}

ProgressContent* ProgressControl::Marker(::step s) const {
    for (auto& m : progressContents)
        if (m && m->step == s) return m.Get();
    return nullptr;
}

void ProgressControl::ActiveStep(::step s, bool isActive) {
    if (auto* m = Marker(s)) m->ActiveStep(isActive);
}

void ProgressControl::ActiveComleteStep(::step s, bool isActive) {
    if (auto* m = Marker(s)) m->SetCompleteStep(isActive);
}

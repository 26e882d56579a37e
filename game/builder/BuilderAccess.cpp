/*
 * Logs a warning in place of a popup the scene lacks.
 */
#include "game/builder/BuilderAccess.h"

#include "engine/core/Log.h"

namespace builder {

void PopupMissing(const std::string& popup) {
    engine::Log::Warning("Popup " + popup + " is not in this scene; the button does nothing");
}

}  // namespace builder

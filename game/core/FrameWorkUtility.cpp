/*
 * Turns a caught exception into one error line in the engine log.
 */
#include "game/core/FrameWorkUtility.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

void FrameWorkUtility::Log(const std::exception& excep) {
    engine::Log::Error(fmt::format("[Exception]{0}", excep.what()));
}

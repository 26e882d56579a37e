/*
 * Maps each DecodeError to a fixed phrase; these are string literals, so callers never free them.
 */
#include "engine/serial/RecordCodec.h"

namespace engine {

const char* DecodeErrorText(DecodeError e) {
    switch (e) {
        case DecodeError::None: return "ok";
        case DecodeError::Empty: return "empty text";
        case DecodeError::Base64: return "not valid Base64";
        case DecodeError::Utf8: return "not valid UTF-8";
        case DecodeError::Json: return "not valid JSON";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

}  // namespace engine

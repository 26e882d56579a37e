#include "engine/serial/RecordCodec.h"

namespace engine {

std::string& RecordScratch() {
    thread_local std::string scratch;
    // A record far larger than usual does not pin its buffer for the rest of the run.
    if (scratch.capacity() > (size_t{8} << 20)) std::string().swap(scratch);
    return scratch;
}

const char* DecodeErrorText(DecodeError e) {
    switch (e) {
        case DecodeError::None: return "ok";
        case DecodeError::Empty: return "empty text";
        case DecodeError::Base64: return "not valid Base64";
        case DecodeError::Utf8: return "not valid UTF-8";
        case DecodeError::Json: return "not valid JSON";
    }
    return "unknown";
}

}  // namespace engine

// The one stored form of a save record: compact JSON, as UTF-8 bytes, as
// standard Base64 text.
#pragma once

#include <string>
#include <string_view>

#include "engine/serial/Base64.h"
#include "engine/serial/RecordEncoder.h"
#include "engine/serial/RecordJson.h"
#include "engine/serial/Utf8.h"

namespace engine {

// Through the calling thread's encoder, which keeps the texts of values
// that repeat from save to save (RecordEncoder.h).
template <class T>
std::string EncodeRecord(const T& record) {
    return RecordEncoder::ForThisThread().Encode(record);
}

// Why a stored text could not be read back.
enum class DecodeError { None, Empty, Base64, Utf8, Json };
const char* DecodeErrorText(DecodeError e);

// Decodes `text` into `record` (which keeps its values for absent fields).
// An empty text is DecodeError::Empty: no record, and no fault either.
template <class T>
DecodeError DecodeRecord(std::string_view text, T& record) {
    if (text.empty()) return DecodeError::Empty;
    auto bytes = Base64Decode(text);
    if (!bytes) return DecodeError::Base64;
    if (!IsValidUtf8(*bytes)) return DecodeError::Utf8;
    if (!ReadJson(*bytes, record)) return DecodeError::Json;
    return DecodeError::None;
}

}  // namespace engine

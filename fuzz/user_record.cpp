// The save record decoder, Base64 -> UTF-8 -> JSON -> DataSaveUser: any
// text must decode or be refused with a reason, and a decoded record must
// encode to a text that decodes to the same record. The game's encoder keeps
// monsters' texts from one input to the next; what it writes must be what an
// encoder keeping nothing writes, as one text or in pieces.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/serial/RecordCodec.h"
#include "game/data/DataSaveUser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool wrapped : {false, true}) {
        // As stored, and with the input taken as the JSON itself, so the
        // fuzzer reaches the reader without having to learn Base64.
        const std::string input = wrapped ? engine::Base64Encode(text) : std::string(text);
        DataSaveUser record;
        if (engine::DecodeRecord(input, record) != engine::DecodeError::None) continue;
        const std::string again = engine::EncodeRecord(record);
        if (engine::RecordEncoder(false).Encode(record) != again) std::abort();
        if (engine::RecordEncoder::ForThisThread().EncodeToPieces(record).Join() != again) std::abort();
        DataSaveUser back;
        if (engine::DecodeRecord(again, back) != engine::DecodeError::None) std::abort();
        if (engine::EncodeRecord(back) != again) std::abort();
    }
    return 0;
}

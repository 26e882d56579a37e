// PNG writing and reading with no outside library, so screenshots and the
// art dump work on every build. Writes 8-bit RGBA (straight alpha, as PNG
// stores it) compressed with LZ77 + fixed Huffman deflate; reads 8-bit
// grey, grey+alpha, RGB, RGBA and palette images that are not interlaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Bitmap.h"

namespace engine {

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

// zlib stream of data (deflate, fixed Huffman codes).
std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size);
// Inflates a zlib stream; nothing when it is corrupt, its checksum fails or it
// would inflate to more than `limit` bytes (when the size is known, pass it:
// the output is then made once at that size).
std::optional<std::vector<uint8_t>> ZlibDecompress(const uint8_t* data, size_t size, size_t limit = SIZE_MAX);

std::vector<uint8_t> EncodePng(const Bitmap& bmp);
// A premultiplied bitmap, or nothing for a file this reader does not handle
// (the reason goes to error when given).
std::optional<Bitmap> DecodePng(const uint8_t* data, size_t size, std::string* error = nullptr);

// Writes atomically enough for tools: false (and a log line) on failure.
bool WritePng(const std::string& path, const Bitmap& bmp);
std::optional<Bitmap> ReadPng(const std::string& path, std::string* error = nullptr);

}  // namespace engine

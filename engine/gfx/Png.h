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

// The same stream written piece by piece, holding only the last window of
// the data: a full-screen picture is compressed row by row.
class ZlibWriter {
public:
    ZlibWriter();
    void Write(const uint8_t* data, size_t size);
    // The whole stream; the writer is spent.
    std::vector<uint8_t> Finish();

private:
    static constexpr int kWindow = 32768, kHashBits = 15;
    void Compress(bool final);

    std::vector<uint8_t> out_;
    uint32_t acc_ = 0;  // bits not yet whole bytes
    int n_ = 0;
    std::vector<int32_t> head_, prev_;
    std::vector<uint8_t> buf_;
    size_t base_ = 0;   // stream position of buf_[0]
    size_t next_ = 0;   // next position to code
    size_t total_ = 0;  // bytes written
    uint32_t adler_ = 1;
};
// Inflates a zlib stream; nothing when it is corrupt, its checksum fails or it
// would inflate to more than `limit` bytes (when the size is known, pass it:
// the output is then made once at that size).
std::optional<std::vector<uint8_t>> ZlibDecompress(const uint8_t* data, size_t size, size_t limit = SIZE_MAX);

// A PNG file made a few rows at a time, so a picture drawn in bands is
// never whole in memory: the very bytes EncodePng makes of the same rows.
class PngRowWriter {
public:
    PngRowWriter(int width, int height);
    // The next `count` rows, top first, premultiplied as in a Bitmap; rows
    // past the height are left out.
    void Add(const Pixel* pixels, int count);
    // The whole file; the writer is spent.
    std::vector<uint8_t> Finish();

private:
    void AddRow(const Pixel* row);

    int width_, height_;
    size_t stride_;
    int added_ = 0;
    std::vector<uint8_t> rows_[2];  // this row and the one above, straight alpha
    std::vector<uint8_t> cand_[5];  // the row under each filter
    ZlibWriter z_;
};

std::vector<uint8_t> EncodePng(const Bitmap& bmp);
// A premultiplied bitmap, or nothing for a file this reader does not handle
// (the reason goes to error when given).
std::optional<Bitmap> DecodePng(const uint8_t* data, size_t size, std::string* error = nullptr);

// Writes atomically enough for tools: false (and a log line) on failure.
bool WritePng(const std::string& path, const Bitmap& bmp);
// The same for a file already encoded.
bool WritePng(const std::string& path, const std::vector<uint8_t>& png);
std::optional<Bitmap> ReadPng(const std::string& path, std::string* error = nullptr);

}  // namespace engine

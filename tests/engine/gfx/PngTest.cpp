#include "engine/gfx/Png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

Bitmap Pattern(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t a = uint8_t((x * 37 + y * 11) % 256);
            // Premultiplied, so colour never exceeds alpha.
            b.At(x, y) = a == 0 ? 0 : PackPixel(uint8_t(a * (x % 3) / 2), uint8_t(a * ((y / 4) % 2)), a, a);
        }
    return b;
}

TEST(Png, RoundTripKeepsPixels) {
    for (auto [w, h] : {std::pair{1, 1}, {7, 5}, {64, 48}}) {
        Bitmap src = Pattern(w, h);
        auto png = EncodePng(src);
        std::string err;
        auto back = DecodePng(png.data(), png.size(), &err);
        ASSERT_TRUE(back) << err;
        ASSERT_EQ(back->width, w);
        ASSERT_EQ(back->height, h);
        // Premultiplied -> straight -> premultiplied loses at most one step.
        for (size_t i = 0; i < src.pixels.size(); ++i)
            for (int s = 0; s < 32; s += 8)
                ASSERT_NEAR(int((back->pixels[i] >> s) & 0xFF), int((src.pixels[i] >> s) & 0xFF), 1) << i;
    }
}

TEST(Png, FlatArtCompressesWell) {
    Bitmap flat(256, 256, PackPixel(40, 30, 60, 255));
    EXPECT_LT(EncodePng(flat).size(), 4000u);  // raw would be 256 KiB
}

TEST(Png, FileIsReadableByOtherTools) {
    // A folder of this run's own: checkouts testing at once share the temp folder.
    std::string made = (std::filesystem::temp_directory_path() / "wobble_png_XXXXXX").string();
    ASSERT_NE(mkdtemp(made.data()), nullptr);
    const std::filesystem::path dir = made;
    std::string path = (dir / "p.png").string();
    ASSERT_TRUE(WritePng(path, Pattern(30, 20)));
    auto back = ReadPng(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 30);
    if (std::system("command -v identify >/dev/null 2>&1") == 0) {
        std::string cmd = "identify -format '%w %h %[channels]' '" + path + "' > '" + path + ".txt' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        FILE* f = std::fopen((path + ".txt").c_str(), "r");
        char buf[64] = {};
        ASSERT_TRUE(f && std::fgets(buf, sizeof buf, f));
        std::fclose(f);
        EXPECT_EQ(std::string(buf).substr(0, 5), "30 20");
    }
    std::filesystem::remove_all(dir);
}

TEST(Png, WritersOfOnePathAtOnceAllSucceed) {
    auto dir = std::filesystem::temp_directory_path() / ("wobble_png_race_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    const Bitmap bmp = Pattern(16, 16);
    std::atomic<int> failed{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&] {
            for (int i = 0; i < 40; ++i)
                if (!WritePng(path, bmp)) ++failed;
        });
    for (auto& t : writers) t.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_TRUE(ReadPng(path));
    std::filesystem::remove_all(dir);
}

TEST(Png, DecodesForeignDeflateAndRejectsDamage) {
    // A zlib stream with dynamic Huffman codes, made by another compressor.
    const uint8_t dyn[] = {0x78,0xda,0x2d,0x90,0x81,0x11,0xc0,0x30,0x08,0x02,0x57,0x71,0x35,0x40,0xf7,0x5f,0xa1,0x40,0x9a,0xbb,0xb4,0x9e,0x22,0xbe,0x01,0x38,0xc0,0xd0,0x77,0x04,0xe0,0xf2,0x01,0x9d,0x95,0xb4,0x0e,0x5c,0x00,0x45,0x9d,0x6f,0xf2,0x49,0xb1,0x72,0x47,0x16,0x53,0xe9,0x10,0x79,0xa8,0xba,0x71,0x24,0xae,0x6a,0x6d,0x77,0xe9,0x13,0x2f,0x89,0xd7,0xb1,0x2e,0x4e,0xa6,0x24,0x8a,0xa3,0x4f,0x4c,0x6c,0xc1,0xdf,0x94,0xd8,0xd8,0x6d,0x1c,0x9b,0x6d,0xc1,0x26,0x1b,0x16,0x45,0x83,0x09,0xeb,0x5e,0xa7,0xa1,0x3a,0x05,0xd6,0x03,0xdf,0x1a,0x59,0xe2,0x47,0xca,0x6f,0x8a,0x7f,0xae,0xcc,0x9f,0xac,0xf8,0xa6,0x08,0x52,0x88,0x8b,0x51,0x94,0xcd,0x0c,0x0e,0xf3,0x08,0x28,0x94,0xde,0x52,0x1b,0x6f,0xb6,0xd7,0xbb,0x55,0xdd,0x47,0x0a,0xc6,0xdd,0x3f,0xcb,0x67,0x6d,0x98,0x27,0x53,0xb0,0x74,0xf3,0x90,0xe7,0xba,0x57,0x18,0x5d,0x7d,0xef,0xfc,0x93,0x6a,0xec,0x3d,0x1f,0xfa,0x4d,0x92,0x5b};
    auto out = ZlibDecompress(dyn, sizeof dyn);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->size(), 400u);
    EXPECT_EQ(Crc32(out->data(), out->size()), 973655265u);

    std::vector<uint8_t> bad(dyn, dyn + sizeof dyn);
    bad[bad.size() - 1] ^= 1;  // checksum
    EXPECT_FALSE(ZlibDecompress(bad.data(), bad.size()));
    bad.assign(dyn, dyn + 20);  // truncated
    EXPECT_FALSE(ZlibDecompress(bad.data(), bad.size()));

    auto png = EncodePng(Pattern(8, 8));
    std::string err;
    auto cut = png;
    cut.resize(png.size() / 2);
    EXPECT_FALSE(DecodePng(cut.data(), cut.size(), &err));
    auto flipped = png;
    flipped[40] ^= 0x55;  // inside the image data: chunk checksum catches it
    EXPECT_FALSE(DecodePng(flipped.data(), flipped.size(), &err));
    EXPECT_FALSE(err.empty());
    const uint8_t notPng[] = {1, 2, 3};
    EXPECT_FALSE(DecodePng(notPng, sizeof notPng));
    // A header of a huge picture over a few bytes of data is refused.
    auto huge = png;
    const uint8_t size16000[8] = {0, 0, 0x3E, 0x80, 0, 0, 0x3E, 0x80};
    std::copy(std::begin(size16000), std::end(size16000), huge.begin() + 16);
    const uint32_t crc = Crc32(huge.data() + 12, 17);
    for (int k = 0; k < 4; ++k) huge[29 + k] = uint8_t(crc >> (24 - 8 * k));
    err.clear();
    EXPECT_FALSE(DecodePng(huge.data(), huge.size(), &err));
    EXPECT_EQ(err, "image data has the wrong length");
}

TEST(Png, Checksums) {
    const uint8_t abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(Crc32(abc, 3), 0x352441C2u);
    EXPECT_EQ(Adler32(abc, 3), 0x024D0127u);
}

TEST(Png, EveryPremultipliedPixelComesBackExactly) {
    // Straight alpha in the file, premultiplied in memory: the way there and
    // back must lose nothing, or a picture read from disk would differ from
    // the one drawn.
    Bitmap all(256, 256);
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c) {
            const uint8_t v = uint8_t(std::min(c, a));
            all.At(c, a) = PackPixel(v, uint8_t(a - v), uint8_t(v / 2), uint8_t(a));
        }
    const std::vector<uint8_t> png = EncodePng(all);
    std::string error;
    auto back = DecodePng(png.data(), png.size(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pixels, all.pixels);
}

TEST(Png, InflatesStoredBlocksAndStopsAtTheLimit) {
    // One stored block of five bytes, then the Adler-32 of "hello".
    const uint8_t stored[] = {0x78, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e', 'l', 'l', 'o',
                              0x06, 0x2C, 0x02, 0x15};
    auto out = ZlibDecompress(stored, sizeof stored);
    ASSERT_TRUE(out);
    EXPECT_EQ(std::string(out->begin(), out->end()), "hello");
    EXPECT_TRUE(ZlibDecompress(stored, sizeof stored, 5));
    EXPECT_FALSE(ZlibDecompress(stored, sizeof stored, 4));

    std::vector<uint8_t> big(100000, 7);
    std::vector<uint8_t> z = ZlibCompress(big.data(), big.size());
    EXPECT_TRUE(ZlibDecompress(z.data(), z.size(), big.size()));
    EXPECT_FALSE(ZlibDecompress(z.data(), z.size(), big.size() - 1));
}

// A PNG file as another tool may write it: any colour type, rows filtered
// with None, Sub and Up in turn, the image data split over `idatChunks`.
struct ForeignPng {
    const char* what;
    int ctype, channels, w, h, idatChunks;
};

void PutBe32(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
}

void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
    PutBe32(png, uint32_t(body.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    PutBe32(png, Crc32(png.data() + start, png.size() - start));
}

uint8_t Premul(uint8_t c, uint8_t a) { return uint8_t((c * a + 127) / 255); }

// Every colour type and shape lands on the pixels it stands for: one-pixel
// wide rows, rows whose filter byte sits where a pixel goes, several chunks.
TEST(Png, ReadsEveryColourTypeAndShape) {
    const ForeignPng cases[] = {
        {"grey, one column", 0, 1, 1, 4, 1},      {"grey", 0, 1, 6, 5, 1},
        {"grey and alpha", 4, 2, 5, 3, 2},        {"grey and alpha, one column", 4, 2, 1, 3, 1},
        {"rgb, one column", 2, 3, 1, 5, 1},       {"rgb", 2, 3, 7, 4, 3},
        {"palette with alpha", 3, 1, 6, 4, 1},    {"palette, one pixel", 3, 1, 1, 1, 1},
        {"rgba, one pixel", 6, 4, 1, 1, 1},       {"rgba, one column", 6, 4, 1, 6, 1},
        {"rgba", 6, 4, 9, 5, 4},
    };
    // Sixteen palette entries, the first ten with their own alpha.
    std::vector<uint8_t> palette, trns;
    for (int i = 0; i < 16; ++i) palette.insert(palette.end(), {uint8_t(i * 15), uint8_t(255 - i * 9), uint8_t(i * i)});
    for (int i = 0; i < 10; ++i) trns.push_back(uint8_t(i * 28));
    for (const ForeignPng& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t stride = size_t(c.w) * c.channels;
        auto value = [&](int x, int y, int k) {
            const int v = x * 53 + y * 29 + k * 71 + 11;
            return uint8_t(c.ctype == 3 ? v % 16 : v % 256);
        };
        std::vector<uint8_t> filtered;
        for (int y = 0; y < c.h; ++y) {
            const uint8_t filter = uint8_t(y % 3);  // None, Sub, Up
            filtered.push_back(filter);
            for (size_t i = 0; i < stride; ++i) {
                const int x = int(i) / c.channels, k = int(i) % c.channels;
                const uint8_t left = i >= size_t(c.channels) ? value(x - 1, y, k) : 0;
                const uint8_t up = y > 0 ? value(x, y - 1, k) : 0;
                const uint8_t raw = value(x, y, k);
                filtered.push_back(uint8_t(raw - (filter == 1 ? left : filter == 2 ? up : 0)));
            }
        }
        const std::vector<uint8_t> z = ZlibCompress(filtered.data(), filtered.size());
        std::vector<uint8_t> png = {137, 80, 78, 71, 13, 10, 26, 10};
        std::vector<uint8_t> ihdr;
        PutBe32(ihdr, uint32_t(c.w));
        PutBe32(ihdr, uint32_t(c.h));
        ihdr.insert(ihdr.end(), {8, uint8_t(c.ctype), 0, 0, 0});
        PutChunk(png, "IHDR", ihdr);
        if (c.ctype == 3) {
            PutChunk(png, "PLTE", palette);
            PutChunk(png, "tRNS", trns);
        }
        const size_t piece = (z.size() + c.idatChunks - 1) / c.idatChunks;
        for (size_t at = 0; at < z.size(); at += piece)
            PutChunk(png, "IDAT", {z.begin() + std::ptrdiff_t(at), z.begin() + std::ptrdiff_t(std::min(z.size(), at + piece))});
        PutChunk(png, "IEND", {});

        std::string error;
        auto back = DecodePng(png.data(), png.size(), &error);
        ASSERT_TRUE(back) << error;
        ASSERT_EQ(back->width, c.w);
        ASSERT_EQ(back->height, c.h);
        ASSERT_EQ(back->pixels.size(), size_t(c.w) * c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                uint8_t r, g, b, a = 255;
                const uint8_t v0 = value(x, y, 0);
                switch (c.ctype) {
                    case 0: r = g = b = v0; break;
                    case 4: r = g = b = v0; a = value(x, y, 1); break;
                    case 3:
                        r = palette[v0 * 3], g = palette[v0 * 3 + 1], b = palette[v0 * 3 + 2];
                        if (v0 < trns.size()) a = trns[v0];
                        break;
                    default:
                        r = v0, g = value(x, y, 1), b = value(x, y, 2);
                        if (c.channels == 4) a = value(x, y, 3);
                }
                ASSERT_EQ(back->At(x, y), PackPixel(Premul(r, a), Premul(g, a), Premul(b, a), a)) << x << "," << y;
            }
    }
}

// Fed any number of rows at a time, the row writer makes the very file of
// the whole picture; rows past the height are left out.
TEST(Png, RowWriterMakesTheWholePicturesFileInAnyBands) {
    const Bitmap picture = Pattern(23, 41);
    const std::vector<uint8_t> whole = EncodePng(picture);
    for (int rows : {1, 5, 40, 41, 100}) {
        PngRowWriter writer(picture.width, picture.height);
        for (int top = 0; top < picture.height; top += rows)
            writer.Add(picture.Row(top), std::min(rows, picture.height - top));
        writer.Add(picture.Row(0), 3);  // one band too many
        EXPECT_EQ(writer.Finish(), whole) << "bands of " << rows;
    }
}

// Streamed in any pieces, the writer makes the very bytes of the whole-buffer
// compressor, also past the part of the window it lets go of.
TEST(Png, ZlibWriterMatchesTheWholeStreamInAnyPieces) {
    std::vector<uint8_t> data(700000);
    uint32_t x = 12345;
    for (size_t i = 0; i < data.size(); ++i) {
        x = x * 1103515245u + 12345u;
        // Runs, repeats near and far (some just inside the window) and noise.
        const size_t back = (x >> 8) % 3 == 0 ? 32767 : (x >> 12) % 300 + 1;
        data[i] = i > back && (x >> 20) % 4 ? data[i - back] : uint8_t(x >> 24);
    }
    const std::vector<uint8_t> whole = ZlibCompress(data.data(), data.size());
    for (size_t piece : {size_t(1), size_t(7), size_t(4321), size_t(200000), data.size()}) {
        ZlibWriter z;
        const size_t n = piece == 1 ? 5000 : data.size();  // bytewise only over a short stream
        for (size_t at = 0; at < n; at += piece) z.Write(data.data() + at, std::min(piece, n - at));
        const std::vector<uint8_t> streamed = z.Finish();
        if (n == data.size()) {
            EXPECT_EQ(streamed, whole) << "pieces of " << piece;
        } else {
            EXPECT_EQ(streamed, ZlibCompress(data.data(), n)) << "pieces of " << piece;
        }
    }
    auto back = ZlibDecompress(whole.data(), whole.size(), data.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, data);
}

}  // namespace
}  // namespace engine

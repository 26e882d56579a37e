#include "engine/gfx/Png.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

// ---- checksums ---------------------------------------------------------------

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (size > 0) {
        size_t n = std::min<size_t>(size, 5552);  // largest run without overflow
        size -= n;
        while (n--) {
            a += *data++;
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

namespace {

constexpr uint16_t kLenBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097,
                                    6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// ---- deflate (writer) ----------------------------------------------------------

struct BitWriter {
    std::vector<uint8_t>& out;
    uint32_t acc = 0;
    int n = 0;
    void Bits(uint32_t v, int count) {  // LSB first
        acc |= v << n;
        n += count;
        while (n >= 8) {
            out.push_back(uint8_t(acc));
            acc >>= 8;
            n -= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void Code(uint32_t code, int len) {
        uint32_t r = 0;
        for (int i = 0; i < len; ++i) r |= ((code >> i) & 1) << (len - 1 - i);
        Bits(r, len);
    }
    void Flush() {
        if (n > 0) out.push_back(uint8_t(acc));
        acc = 0;
        n = 0;
    }
};

void FixedLiteral(BitWriter& w, int sym) {
    if (sym < 144) w.Code(0x30 + sym, 8);
    else if (sym < 256) w.Code(0x190 + sym - 144, 9);
    else if (sym < 280) w.Code(sym - 256, 7);
    else w.Code(0xC0 + sym - 280, 8);
}

void FixedMatch(BitWriter& w, int len, int dist) {
    int li = 28;
    while (kLenBase[li] > len) --li;
    FixedLiteral(w, 257 + li);
    if (kLenExtra[li]) w.Bits(len - kLenBase[li], kLenExtra[li]);
    int di = 29;
    while (kDistBase[di] > dist) --di;
    w.Code(di, 5);
    if (kDistExtra[di]) w.Bits(dist - kDistBase[di], kDistExtra[di]);
}

}  // namespace

// Positions are counted from the start of the stream; buf_ holds them from
// base_ on, at least the last window's worth before the next one to code.
ZlibWriter::ZlibWriter() : out_{0x78, 0x01}, head_(size_t(1) << kHashBits, -1), prev_(kWindow, -1) {
    BitWriter w{out_};
    w.Bits(1, 1);  // final block
    w.Bits(1, 2);  // fixed Huffman
    acc_ = w.acc;
    n_ = w.n;
}

void ZlibWriter::Write(const uint8_t* data, size_t size) {
    adler_ = Adler32(data, size, adler_);
    buf_.insert(buf_.end(), data, data + size);
    total_ += size;
    Compress(false);
    // Let go of what no later repeat can reach, in large steps.
    const size_t keepFrom = next_ > size_t(kWindow) ? next_ - kWindow : 0;
    if (keepFrom - base_ >= size_t(4) * kWindow) {
        buf_.erase(buf_.begin(), buf_.begin() + std::ptrdiff_t(keepFrom - base_));
        base_ = keepFrom;
    }
}

std::vector<uint8_t> ZlibWriter::Finish() {
    Compress(true);
    BitWriter w{out_, acc_, n_};
    FixedLiteral(w, 256);
    w.Flush();
    for (int s = 24; s >= 0; s -= 8) out_.push_back(uint8_t(adler_ >> s));
    return std::move(out_);
}

// Until the end is known, a position is coded only when the longest match and
// every position it inserts lie inside what has come: the bytes are then the
// same as when the whole stream is coded at once.
void ZlibWriter::Compress(bool final) {
    constexpr int kMaxChain = 24;
    constexpr size_t kLookahead = 261;
    const size_t size = total_;
    const uint8_t* buf = buf_.data();
    auto at = [&](size_t i) { return buf + (i - base_); };  // a stream position's byte
    BitWriter w{out_, acc_, n_};
    auto hash = [&](size_t i) {
        const uint8_t* p = at(i);
        return ((uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]) * 2654435761u) >> (32 - kHashBits);
    };
    auto insert = [&](size_t i) {
        if (i + 2 >= size) return;
        uint32_t h = hash(i);
        prev_[i & (kWindow - 1)] = head_[h];
        head_[h] = int32_t(i);
    };
    size_t i = next_;
    while (i < size && (final || i + kLookahead <= size)) {
        int bestLen = 0, bestDist = 0;
        if (i + 2 < size) {
            int32_t cand = head_[hash(i)];
            size_t maxLen = std::min<size_t>(258, size - i);
            for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain) {
                size_t dist = i - size_t(cand);
                if (dist > kWindow - 1 || dist == 0) break;
                const uint8_t* a = at(size_t(cand));
                const uint8_t* b = at(i);
                size_t l = 0;
                while (l < maxLen && a[l] == b[l]) ++l;
                if (int(l) > bestLen) {
                    bestLen = int(l);
                    bestDist = int(dist);
                    if (l == maxLen) break;
                }
                int32_t nx = prev_[cand & (kWindow - 1)];
                if (nx >= cand) break;
                cand = nx;
            }
        }
        if (bestLen >= 3) {
            FixedMatch(w, bestLen, bestDist);
            for (int k = 0; k < bestLen; ++k) insert(i + k);
            i += bestLen;
        } else {
            FixedLiteral(w, *at(i));
            insert(i);
            ++i;
        }
    }
    next_ = i;
    acc_ = w.acc;
    n_ = w.n;
}

std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size) {
    ZlibWriter z;
    z.Write(data, size);
    return z.Finish();
}

// ---- inflate (reader) ------------------------------------------------------------

namespace {

// Bits come least significant first from a 64-bit buffer. Past the end of
// the data the buffer fills with zero bits; consuming one of those marks the
// stream bad, so a cut-short stream is caught without a check per byte.
struct BitReader {
    const uint8_t* p;
    size_t size, pos = 0;
    uint64_t acc = 0;
    int n = 0;     // bits in acc
    int fake = 0;  // of those, zero bits past the end (the top ones)
    bool bad = false;

    void Refill() {
        while (n <= 56) {
            if (pos < size) acc |= uint64_t(p[pos++]) << n;
            else fake += 8;
            n += 8;
        }
    }
    uint32_t Peek(int count) {
        if (n < count) Refill();
        return uint32_t(acc & ((uint64_t(1) << count) - 1));
    }
    void Consume(int count) {
        acc >>= count;
        n -= count;
        if (n < fake) bad = true;
    }
    uint32_t Bits(int count) {
        if (count == 0) return 0;
        uint32_t v = Peek(count);
        Consume(count);
        return v;
    }
    // To the next whole byte, handing the bytes read ahead back to the data.
    void AlignToByte() {
        Consume(n % 8);
        pos -= size_t((n - fake) / 8);
        acc = 0;
        n = fake = 0;
    }
};

struct Huffman {
    // Codes up to kFast bits are found in one look-up: (symbol << 4) | length,
    // 0 for a longer code (then decoded bit by bit from count and symbol).
    static constexpr int kFast = 10;
    uint16_t fast[1 << kFast] = {};
    uint16_t count[16] = {};
    std::vector<uint16_t> symbol;

    bool Build(const uint8_t* lengths, int n) {
        symbol.assign(n, 0);
        std::fill(std::begin(count), std::end(count), 0);
        for (int i = 0; i < n; ++i) count[lengths[i]]++;
        count[0] = 0;
        int left = 1;
        for (int len = 1; len < 16; ++len) {
            left <<= 1;
            left -= count[len];
            if (left < 0) return false;  // over-subscribed
        }
        uint16_t offs[16] = {};
        for (int len = 1; len < 15; ++len) offs[len + 1] = offs[len] + count[len];
        for (int i = 0; i < n; ++i)
            if (lengths[i]) symbol[offs[lengths[i]]++] = uint16_t(i);
        std::fill(std::begin(fast), std::end(fast), 0);
        uint32_t next[16] = {};
        for (int len = 1, code = 0; len < 16; ++len) {
            code = (code + count[len - 1]) << 1;
            next[len] = uint32_t(code);
        }
        for (int i = 0; i < n; ++i) {
            const int len = lengths[i];
            if (!len) continue;
            const uint32_t code = next[len]++;
            if (len > kFast) continue;
            uint32_t rev = 0;  // the stream holds Huffman codes most significant bit first
            for (int b = 0; b < len; ++b) rev |= ((code >> b) & 1) << (len - 1 - b);
            for (uint32_t j = rev; j < (1u << kFast); j += 1u << len) fast[j] = uint16_t(i << 4 | len);
        }
        return true;
    }
    int Decode(BitReader& br) const {
        if (uint16_t e = fast[br.Peek(kFast)]) {
            br.Consume(e & 15);
            return br.bad ? -1 : e >> 4;
        }
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            code |= int(br.Bits(1));
            if (br.bad) return -1;
            int c = count[len];
            if (code - c < first) return symbol[index + (code - first)];
            index += c;
            first += c;
            first <<= 1;
            code <<= 1;
        }
        return -1;
    }
};

// The inflated bytes so far: in a vector grown in large steps, or in a
// buffer of the caller's that holds `limit` bytes.
struct Output {
    std::vector<uint8_t>* grown;  // null: a fixed buffer
    uint8_t* buf;
    size_t room;  // bytes buf holds
    size_t n = 0;
    size_t limit;
    bool Room(size_t k) {
        if (n + k > limit) return false;
        if (n + k > room) {
            grown->resize(std::min(limit, std::max(room * 2, n + k + 4096)));
            buf = grown->data();
            room = grown->size();
        }
        return true;
    }
};

bool InflateBlock(BitReader& br, Output& out, const Huffman& lit, const Huffman& dist) {
    for (;;) {
        int sym = lit.Decode(br);
        if (sym < 0) return false;
        if (sym < 256) {
            if (!out.Room(1)) return false;
            out.buf[out.n++] = uint8_t(sym);
        } else if (sym == 256) {
            return true;
        } else {
            sym -= 257;
            if (sym >= 29) return false;
            size_t len = kLenBase[sym] + br.Bits(kLenExtra[sym]);
            int ds = dist.Decode(br);
            if (ds < 0 || ds >= 30) return false;
            size_t d = kDistBase[ds] + br.Bits(kDistExtra[ds]);
            if (br.bad || d > out.n || !out.Room(len)) return false;
            uint8_t* to = out.buf + out.n;
            const uint8_t* from = to - d;
            if (d >= len) std::memcpy(to, from, len);
            else for (size_t k = 0; k < len; ++k) to[k] = from[k];  // overlapping: repeats the last d bytes
            out.n += len;
        }
    }
}

// Inflates into `out`; false when the stream is corrupt, too long for the
// output or its checksum fails.
bool Inflate(const uint8_t* data, size_t size, Output& out) {
    if (size < 6 || (data[0] & 0x0F) != 8 || ((data[0] << 8) | data[1]) % 31 != 0 || (data[1] & 0x20))
        return false;
    BitReader br{data + 2, size - 6};
    for (bool last = false; !last;) {
        last = br.Bits(1);
        int type = int(br.Bits(2));
        if (br.bad) return false;
        if (type == 0) {
            br.AlignToByte();
            if (br.pos + 4 > br.size) return false;
            uint16_t len = uint16_t(br.p[br.pos] | br.p[br.pos + 1] << 8);
            uint16_t nlen = uint16_t(br.p[br.pos + 2] | br.p[br.pos + 3] << 8);
            br.pos += 4;
            if (uint16_t(~nlen) != len || br.pos + len > br.size || !out.Room(len)) return false;
            if (len) std::memcpy(out.buf + out.n, br.p + br.pos, len);
            out.n += len;
            br.pos += len;
        } else if (type == 1) {
            static const auto fixed = [] {
                std::pair<Huffman, Huffman> h;
                uint8_t l[288];
                for (int i = 0; i < 288; ++i) l[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
                h.first.Build(l, 288);
                uint8_t d[30];
                std::fill(std::begin(d), std::end(d), 5);
                h.second.Build(d, 30);
                return h;
            }();
            if (!InflateBlock(br, out, fixed.first, fixed.second)) return false;
        } else if (type == 2) {
            int hlit = int(br.Bits(5)) + 257, hdist = int(br.Bits(5)) + 1, hclen = int(br.Bits(4)) + 4;
            static const uint8_t order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
            uint8_t cl[19] = {};
            for (int i = 0; i < hclen; ++i) cl[order[i]] = uint8_t(br.Bits(3));
            Huffman clh;
            if (br.bad || !clh.Build(cl, 19)) return false;
            uint8_t lens[320] = {};
            for (int i = 0; i < hlit + hdist;) {
                int sym = clh.Decode(br);
                if (sym < 0) return false;
                if (sym < 16) {
                    lens[i++] = uint8_t(sym);
                    continue;
                }
                int rep = 0;
                uint8_t val = 0;
                if (sym == 16) {
                    if (i == 0) return false;
                    val = lens[i - 1];
                    rep = 3 + int(br.Bits(2));
                } else if (sym == 17) rep = 3 + int(br.Bits(3));
                else rep = 11 + int(br.Bits(7));
                if (br.bad || i + rep > hlit + hdist) return false;
                while (rep--) lens[i++] = val;
            }
            Huffman lit, dist;
            if (!lit.Build(lens, hlit) || !dist.Build(lens + hlit, hdist)) return false;
            if (!InflateBlock(br, out, lit, dist)) return false;
        } else {
            return false;
        }
    }
    const uint8_t* t = data + size - 4;
    uint32_t want = uint32_t(t[0]) << 24 | uint32_t(t[1]) << 16 | uint32_t(t[2]) << 8 | t[3];
    return Adler32(out.buf, out.n) == want;
}

}  // namespace

std::optional<std::vector<uint8_t>> ZlibDecompress(const uint8_t* data, size_t size, size_t limit) {
    std::vector<uint8_t> bytes;
    // Deflate cannot inflate more than about 1032 to 1, so a made-up size
    // in a header cannot make a huge buffer up front.
    if (limit != SIZE_MAX) bytes.resize(std::min(limit, size * 1032 + 65536));
    Output out{&bytes, bytes.data(), bytes.size(), 0, limit};
    if (!Inflate(data, size, out)) return std::nullopt;
    bytes.resize(out.n);
    return bytes;
}

// ---- PNG ---------------------------------------------------------------------------

namespace {

void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
}
uint32_t Get32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
    Put32(png, uint32_t(body.size()));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, Crc32(png.data() + start, png.size() - start));
}

inline uint8_t Paeth(int a, int b, int c) {
    // p - a, p - b and p - c for p = a + b - c, without forming p (selects, not branches).
    int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    int ab = pb < pa ? b : a;
    return uint8_t(pc < std::min(pa, pb) ? c : ab);
}

constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

}  // namespace

PngRowWriter::PngRowWriter(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), stride_(size_t(width_) * 4) {
    // Straight (not premultiplied) rows are made one at a time, with the row
    // above kept for the filters: a full-screen picture needs no second copy.
    for (auto& r : rows_) r.resize(stride_);
    for (auto& c : cand_) c.resize(stride_);
}

void PngRowWriter::Add(const Pixel* pixels, int count) {
    for (int k = 0; k < count && added_ < height_; ++k, ++added_) AddRow(pixels + size_t(k) * size_t(width_));
}

void PngRowWriter::AddRow(const Pixel* in) {
    const int y = added_;
    uint8_t* row = rows_[y & 1].data();
    uint8_t* o = row;
    for (int x = 0; x < width_; ++x, o += 4) {
        Pixel p = PixelA(in[x]) == 0 ? 0 : in[x];
        uint8_t a = PixelA(p);
        o[0] = a ? uint8_t(std::min(255, (PixelR(p) * 255 + a / 2) / a)) : 0;
        o[1] = a ? uint8_t(std::min(255, (PixelG(p) * 255 + a / 2) / a)) : 0;
        o[2] = a ? uint8_t(std::min(255, (PixelB(p) * 255 + a / 2) / a)) : 0;
        o[3] = a;
    }
    // Per row, the filter with the smallest sum of magnitudes (the usual
    // heuristic), compressed as it is made.
    const uint8_t* cur = row;
    const uint8_t* up = y > 0 ? rows_[(y - 1) & 1].data() : nullptr;
    for (size_t i = 0; i < stride_; ++i) {
        int a = i >= 4 ? cur[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
        cand_[0][i] = cur[i];
        cand_[1][i] = uint8_t(cur[i] - a);
        cand_[2][i] = uint8_t(cur[i] - b);
        cand_[3][i] = uint8_t(cur[i] - ((a + b) >> 1));
        cand_[4][i] = uint8_t(cur[i] - Paeth(a, b, c));
    }
    int best = 0;
    long bestSum = -1;
    for (int f = 0; f < 5; ++f) {
        long s = 0;
        for (uint8_t v : cand_[f]) s += v < 128 ? v : 256 - v;
        if (bestSum < 0 || s < bestSum) bestSum = s, best = f;
    }
    const uint8_t filter = uint8_t(best);
    z_.Write(&filter, 1);
    z_.Write(cand_[best].data(), stride_);
}

std::vector<uint8_t> PngRowWriter::Finish() {
    std::vector<uint8_t> png(std::begin(kSignature), std::end(kSignature));
    std::vector<uint8_t> ihdr;
    Put32(ihdr, uint32_t(width_));
    Put32(ihdr, uint32_t(height_));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bit, RGBA, deflate, adaptive, no interlace
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z_.Finish());
    Chunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> EncodePng(const Bitmap& bmp) {
    PngRowWriter png(bmp.width, bmp.height);
    png.Add(bmp.pixels.data(), bmp.height);
    return png.Finish();
}

std::optional<Bitmap> DecodePng(const uint8_t* data, size_t size, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<Bitmap> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return fail("not a PNG file");
    uint32_t w = 0, h = 0;
    int depth = 0, ctype = -1, interlace = 0;
    // The image data of a file with one IDAT chunk is read where it lies;
    // several chunks are joined first.
    const uint8_t* firstIdat = nullptr;
    size_t firstIdatSize = 0;
    int idatChunks = 0;
    std::vector<uint8_t> idat, palette, trns;
    for (size_t pos = 8; pos + 12 <= size;) {
        uint32_t len = Get32(data + pos);
        if (len > size - pos - 12) return fail("truncated chunk");
        const uint8_t* type = data + pos + 4;
        const uint8_t* body = data + pos + 8;
        if (Crc32(type, len + 4) != Get32(body + len)) return fail("chunk checksum mismatch");
        if (!std::memcmp(type, "IHDR", 4) && len >= 13) {
            w = Get32(body);
            h = Get32(body + 4);
            depth = body[8];
            ctype = body[9];
            interlace = body[12];
        } else if (!std::memcmp(type, "PLTE", 4)) {
            palette.assign(body, body + len);
        } else if (!std::memcmp(type, "tRNS", 4)) {
            trns.assign(body, body + len);
        } else if (!std::memcmp(type, "IDAT", 4)) {
            if (idatChunks++ == 0) {
                firstIdat = body;
                firstIdatSize = len;
            } else {
                if (idatChunks == 2) idat.assign(firstIdat, firstIdat + firstIdatSize);
                idat.insert(idat.end(), body, body + len);
            }
        } else if (!std::memcmp(type, "IEND", 4)) {
            break;
        }
        pos += 12 + len;
    }
    if (ctype < 0) return fail("missing header");
    if (depth != 8 || interlace != 0) return fail("only 8-bit, non-interlaced images are read");
    int channels = ctype == 0 ? 1 : ctype == 2 ? 3 : ctype == 3 ? 1 : ctype == 4 ? 2 : ctype == 6 ? 4 : 0;
    if (channels == 0) return fail("unknown colour type");
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return fail("bad image size");
    const size_t stride = size_t(w) * channels;
    const size_t inflatedSize = (stride + 1) * h;
    // Deflate cannot inflate more than about 1032 to 1: a header claiming a
    // picture its data cannot fill is refused before any room is made for it.
    const size_t idatSize = idatChunks > 1 ? idat.size() : firstIdatSize;
    if (inflatedSize > idatSize * 1032 + 65536) return fail("image data has the wrong length");
    // The rows are inflated, unfiltered and turned into pixels inside the
    // picture's own buffer, so a full-screen picture never needs a second
    // copy of itself. With four channels the filter bytes make the rows one
    // byte longer than the pixels: the buffer has room for them until the end.
    Bitmap bmp;
    bmp.width = int(w);
    bmp.height = int(h);
    const size_t pixels = size_t(w) * h;
    bmp.pixels.resize(std::max(pixels, (inflatedSize + sizeof(Pixel) - 1) / sizeof(Pixel)));
    uint8_t* rows = reinterpret_cast<uint8_t*>(bmp.pixels.data());
    Output out{nullptr, rows, inflatedSize, 0, inflatedSize};
    if (!Inflate(idatChunks > 1 ? idat.data() : firstIdat, idatSize, out))
        return fail("corrupt image data");
    if (out.n != inflatedSize) return fail("image data has the wrong length");
    // Rows are unfiltered in place: each row's filtered bytes become its
    // pixels, one filter loop per row (not a choice per byte).
    const size_t bpp = size_t(channels);
    for (uint32_t y = 0; y < h; ++y) {
        uint8_t* row = rows + y * (stride + 1);
        const int f = row[0];
        uint8_t* cur = row + 1;
        const uint8_t* up = y ? rows + (y - 1) * (stride + 1) + 1 : nullptr;
        switch (f) {
            case 0: break;
            case 1:
                for (size_t i = bpp; i < stride; ++i) cur[i] = uint8_t(cur[i] + cur[i - bpp]);
                break;
            case 2:
                if (up)
                    for (size_t i = 0; i < stride; ++i) cur[i] = uint8_t(cur[i] + up[i]);
                break;
            case 3:
                // The first pixel has no left neighbour; the first row has no row above.
                for (size_t i = 0; i < bpp; ++i) cur[i] = uint8_t(cur[i] + ((up ? up[i] : 0) >> 1));
                if (up)
                    for (size_t i = bpp; i < stride; ++i) cur[i] = uint8_t(cur[i] + ((cur[i - bpp] + up[i]) >> 1));
                else
                    for (size_t i = bpp; i < stride; ++i) cur[i] = uint8_t(cur[i] + (cur[i - bpp] >> 1));
                break;
            case 4:
                // Paeth of (left, 0, 0) is left, of (0, up, 0) is up.
                for (size_t i = 0; i < bpp; ++i) cur[i] = uint8_t(cur[i] + (up ? up[i] : 0));
                if (up)
                    for (size_t i = bpp; i < stride; ++i)
                        cur[i] = uint8_t(cur[i] + Paeth(cur[i - bpp], up[i], up[i - bpp]));
                else
                    for (size_t i = bpp; i < stride; ++i) cur[i] = uint8_t(cur[i] + cur[i - bpp]);
                break;
            default: return fail("unknown row filter");
        }
    }
    auto pm = [](uint8_t c, uint8_t a) { return uint8_t((c * a + 127) / 255); };
    Pixel* px = bmp.pixels.data();
    if (ctype == 6) {
        // A pixel is never written past the bytes it is made from (it starts
        // at y * 4w + 4x, they at y * (4w + 1) + 1 + 4x), so front to back
        // reads nothing already overwritten.
        for (uint32_t y = 0; y < h; ++y) {
            const uint8_t* s = rows + y * (stride + 1) + 1;
            Pixel* o = px + size_t(y) * w;
            for (uint32_t x = 0; x < w; ++x, s += 4) {
                const uint8_t r = s[0], g = s[1], b = s[2], a = s[3];
                o[x] = a == 255 ? PackPixel(r, g, b, 255) : PackPixel(pm(r, a), pm(g, a), pm(b, a), a);
            }
        }
    } else {
        // Fewer than four bytes a pixel: each pixel ends up at or past the
        // bytes it is made from, so back to front overwrites only bytes
        // already read (and the first pixel of a row at most its filter byte).
        for (uint32_t y = h; y-- > 0;) {
            Pixel* o = px + size_t(y) * w;
            for (uint32_t x = w; x-- > 0;) {
                const uint8_t* s = rows + y * (stride + 1) + 1 + size_t(x) * channels;
                uint8_t r, g, b, a = 255;
                switch (ctype) {
                    case 0: r = g = b = s[0]; break;
                    case 4: r = g = b = s[0]; a = s[1]; break;
                    case 2: r = s[0]; g = s[1]; b = s[2]; break;
                    default:
                        if (size_t(s[0]) * 3 + 2 >= palette.size()) return fail("palette index out of range");
                        r = palette[s[0] * 3]; g = palette[s[0] * 3 + 1]; b = palette[s[0] * 3 + 2];
                        if (s[0] < trns.size()) a = trns[s[0]];
                        break;
                }
                o[x] = PackPixel(pm(r, a), pm(g, a), pm(b, a), a);
            }
        }
    }
    bmp.pixels.resize(pixels);
    return bmp;
}

bool WritePng(const std::string& path, const Bitmap& bmp) { return WritePng(path, EncodePng(bmp)); }

bool WritePng(const std::string& path, const std::vector<uint8_t>& png) {
    // A temporary name of this writer alone: two runs that write one
    // screenshot path at once must not rename each other's file away.
    static std::atomic<unsigned> serial{0};
    std::string tmp = path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(serial++);
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f || !f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()))) {
            Log::Error("Could not write " + path);
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("Could not write " + path);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

std::optional<Bitmap> ReadPng(const std::string& path, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return DecodePng(bytes.data(), bytes.size(), error);
}

}  // namespace engine

#include "engine/gfx/BilinearRow.h"

#include "engine/gfx/PixelMath.h"

#include <algorithm>
#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define WOBBLE_WIDE_ROWS 1
#endif

namespace engine {

namespace {

int CpuLanes() {
#ifdef WOBBLE_WIDE_ROWS
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return 16;
    if (__builtin_cpu_supports("avx2")) return 8;
#endif
    return 1;
}

std::atomic<int> laneCap{16};

}  // namespace

int BilinearRow::Lanes() {
    static const int cpu = CpuLanes();
    return std::min(cpu, laneCap.load(std::memory_order_relaxed));
}

void BilinearRow::CapLanes(int lanes) { laneCap.store(lanes, std::memory_order_relaxed); }

void BilinearRow::Draw(Pixel* out, int n) const {
#ifdef WOBBLE_WIDE_ROWS
    // Lanes of 32-bit positions: the whole row and a step of sixteen
    // pixels must fit in them.
    constexpr int64_t kLimit = int64_t(1) << 30;
    const int64_t lastU = fu + du * (n - 1), lastV = fv + dv * (n - 1);
    const int lanes = n >= 8 ? Lanes() : 1;
    if (lanes >= 8 && std::max({fu, lastU, fv, lastV}) < kLimit && std::min({fu, lastU, fv, lastV}) > -kLimit &&
        du < kLimit / 8 && du > -kLimit / 8 && dv < kLimit / 8 && dv > -kLimit / 8) {
        DrawWide(out, n, lanes);
        return;
    }
#endif
    DrawPixelByPixel(out, n);
}

void BilinearRow::DrawPixelByPixel(Pixel* out, int n, int from) const { DrawSpan(out, from, n); }

void BilinearRow::DrawSpan(Pixel* out, int from, int to) const {
    int64_t u = fu + du * from, v = fv + dv * from;
    for (int x = from; x < to; ++x, u += du, v += dv) {
        const int ix = int(u >> 16), iy = int(v >> 16);
        const uint32_t wx = uint32_t((u >> 8) & 0xFF), wy = uint32_t((v >> 8) & 0xFF);
        Pixel p00, p01, p10, p11;
        if (unsigned(ix - cx0) < unsigned(cx1 - cx0) && unsigned(iy - cy0) < unsigned(cy1 - cy0)) {
            // Inside the region with a texel to the right and below: no clamping.
            const Pixel* ra = texels + size_t(iy) * size_t(stride) + ix;
            p00 = ra[0], p01 = ra[1], p10 = ra[stride], p11 = ra[stride + 1];
        } else {
            const int xa = std::clamp(ix, cx0, cx1), xb = std::clamp(ix + 1, cx0, cx1);
            const int ya = std::clamp(iy, cy0, cy1), yb = std::clamp(iy + 1, cy0, cy1);
            const Pixel* ra = texels + size_t(ya) * size_t(stride);
            const Pixel* rb = texels + size_t(yb) * size_t(stride);
            p00 = ra[xa], p01 = ra[xb], p10 = rb[xa], p11 = rb[xb];
        }
        if ((p00 | p01 | p10 | p11) == 0) continue;  // clear around a picture's shape
        Pixel s = Lerp8(Lerp8(p00, p01, wx), Lerp8(p10, p11, wx), wy);
        if (s == 0) continue;
        if (tinted)
            s = PackPixel(uint8_t((PixelR(s) * tr) >> 8), uint8_t((PixelG(s) * tg) >> 8), uint8_t((PixelB(s) * tb) >> 8),
                          uint8_t((PixelA(s) * ta) >> 8));
        out[x] = Over(s, out[x]);
    }
}

#ifdef WOBBLE_WIDE_ROWS

namespace {

// The scalar helpers in PixelMath.h, eight pixels at a time in 16-bit
// halves: every product stays below 65536 (255 * 256 at most), so the
// halves never carry into each other and give the packed helpers' bytes.

// Lerp8 with w and 256 - w in both halves of each pixel's word.
__attribute__((target("avx2"))) inline __m256i Lerp8x8(__m256i a, __m256i b, __m256i w, __m256i iw) {
    const __m256i m = _mm256_set1_epi32(0xFF00FF);
    const __m256i rb = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, m), iw),
                                                          _mm256_mullo_epi16(_mm256_and_si256(b, m), w)),
                                         8);
    const __m256i ag = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(a, 8), iw),
                                        _mm256_mullo_epi16(_mm256_srli_epi16(b, 8), w));
    return _mm256_or_si256(rb, _mm256_and_si256(ag, _mm256_set1_epi32(int(0xFF00FF00u))));
}

// MulLanes255 on 16-bit lanes: (t + (t >> 8)) >> 8 with t < 65536 is
// exactly the high half of t * 257.
__attribute__((target("avx2"))) inline __m256i MulLanes255x8(__m256i lanes, __m256i k) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(lanes, k), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x101));
}

__attribute__((target("avx2"))) inline __m256i Over8(__m256i src, __m256i dst) {
    // Each pixel's alpha in both of its halves.
    const __m256i alphas = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1,  //
                                            3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(255), _mm256_shuffle_epi8(src, alphas));
    const __m256i rb = MulLanes255x8(_mm256_and_si256(dst, _mm256_set1_epi32(0xFF00FF)), inv);
    const __m256i ag = _mm256_slli_epi16(MulLanes255x8(_mm256_srli_epi16(dst, 8), inv), 8);
    const __m256i blended = _mm256_add_epi32(src, _mm256_or_si256(rb, ag));
    // Fully clear sources leave the destination as it was.
    const __m256i clear = _mm256_cmpeq_epi32(_mm256_srli_epi32(src, 24), _mm256_setzero_si256());
    return _mm256_blendv_epi8(blended, dst, clear);
}

// Bits 8..15 of each 16.16 position (its fraction in 256ths) in both halves
// of the word.
__attribute__((target("avx2"))) inline __m256i Weights(__m256i pos) {
    const __m256i fraction = _mm256_setr_epi8(1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1,  //
                                              1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1);
    return _mm256_shuffle_epi8(pos, fraction);
}

// Two side-by-side texels as one 64-bit word per pixel, for pixels 0..7 at
// the given offsets: the left texels in `left` and the right in `right`,
// in pixel order. Pairs 0, 1, 4, 5 go in one register and 2, 3, 6, 7 in the
// other, so that one shuffle each parts them in order.
__attribute__((target("avx2"))) inline void LoadPairs(const int* base, const uint32_t* at, __m256i& left, __m256i& right) {
    auto pair = [base](uint32_t offset) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + offset)); };
    auto two = [&pair, base](uint32_t first, uint32_t second) {
        return _mm_castpd_si128(
            _mm_loadh_pd(_mm_castsi128_pd(pair(first)), reinterpret_cast<const double*>(base + second)));
    };
    const __m256 lo = _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(two(at[0], at[1])), two(at[4], at[5]), 1));
    const __m256 hi = _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(two(at[2], at[3])), two(at[6], at[7]), 1));
    left = _mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
    right = _mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
}

}  // namespace

void BilinearRow::DrawWide(Pixel* out, int n, int lanes) const {
    // The pixels whose four texels all lie inside the readable ones: one
    // stretch of the row, since positions move in a straight line. Those
    // before and after it read clamped texels and go one at a time.
    // Its ends are found by stepping in from each side: mostly a pixel or
    // two, and never more than the pixels that then go one at a time.
    const auto inside = [this](int x) {
        const int ix = int((fu + du * x) >> 16), iy = int((fv + dv * x) >> 16);
        return unsigned(ix - cx0) < unsigned(cx1 - cx0) && unsigned(iy - cy0) < unsigned(cy1 - cy0);
    };
    int a = 0, b = n;
    while (a < b && !inside(a)) ++a;
    while (b > a && !inside(b - 1)) --b;
    if (b <= a) {
        DrawSpan(out, 0, n);
        return;
    }
    DrawSpan(out, 0, a);
    DrawSpan(out, b, n);
    // A picture that is only moved or scaled keeps to one line of texels
    // along a row, and under two texels a pixel sixteen pixels read from
    // 32 side by side.
    if (lanes >= 16 && dv == 0 && du < int64_t(2) << 16 && du > -(int64_t(2) << 16))
        DrawAlongLine16(out, a, b);
    else if (lanes >= 16)
        DrawInside16(out, a, b);
    else
        DrawInside8(out, a, b);
}

__attribute__((target("avx2"))) void BilinearRow::DrawInside8(Pixel* out, int a, int b) const {
    const int* base = reinterpret_cast<const int*>(texels);
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(int(fu + du * a)), _mm256_mullo_epi32(steps, _mm256_set1_epi32(int(du))));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(int(fv + dv * a)), _mm256_mullo_epi32(steps, _mm256_set1_epi32(int(dv))));
    const __m256i stepU = _mm256_set1_epi32(int(du * 8)), stepV = _mm256_set1_epi32(int(dv * 8));
    const __m256i rowStride = _mm256_set1_epi32(stride);
    const __m256i full = _mm256_set1_epi16(256);
    // The tint as 16-bit factors for the (r, b) and (g, a) halves of each pixel.
    const __m256i tintRB = _mm256_set1_epi32(int(tr | tb << 16)), tintGA = _mm256_set1_epi32(int(tg | ta << 16));
    const __m256i m = _mm256_set1_epi32(0xFF00FF);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    const bool farSteps = std::max(du < 0 ? -du : du, dv < 0 ? -dv : dv) >= int64_t(2) << 16;
    alignas(32) Pixel tail[8] = {};
    for (int x = a; x < b; x += 8, u = _mm256_add_epi32(u, stepU), v = _mm256_add_epi32(v, stepV)) {
        const int count = std::min(8, b - x);
        // Past the row's end the lanes read the last pixel's texels again
        // and lay their results nowhere.
        const __m256i last = _mm256_set1_epi32(count - 1);
        const __m256i pu = count == 8 ? u : _mm256_add_epi32(_mm256_set1_epi32(int(fu + du * x)), _mm256_mullo_epi32(_mm256_min_epi32(steps, last), _mm256_set1_epi32(int(du))));
        const __m256i pv = count == 8 ? v : _mm256_add_epi32(_mm256_set1_epi32(int(fv + dv * x)), _mm256_mullo_epi32(_mm256_min_epi32(steps, last), _mm256_set1_epi32(int(dv))));
        // Each pixel's top-left texel, taken to the integer registers
        // straight from the vector (not through memory, which would hold
        // the loads back until the stores had gone).
        const __m256i off = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(pv, 16), rowStride), _mm256_srai_epi32(pu, 16));
        const __m128i offLo = _mm256_castsi256_si128(off), offHi = _mm256_extracti128_si256(off, 1);
        const uint64_t q0 = uint64_t(_mm_cvtsi128_si64(offLo)), q1 = uint64_t(_mm_extract_epi64(offLo, 1));
        const uint64_t q2 = uint64_t(_mm_cvtsi128_si64(offHi)), q3 = uint64_t(_mm_extract_epi64(offHi, 1));
        const uint32_t at[8] = {uint32_t(q0), uint32_t(q0 >> 32), uint32_t(q1), uint32_t(q1 >> 32),
                                uint32_t(q2), uint32_t(q2 >> 32), uint32_t(q3), uint32_t(q3 >> 32)};
        if (farSteps && x + 24 <= b) {
            // A shrunk picture reads new lines of texels at almost every
            // pixel: ask for those of the pixels two steps on while these
            // are on their way.
            const __m256i au = _mm256_add_epi32(u, _mm256_add_epi32(stepU, stepU));
            const __m256i av = _mm256_add_epi32(v, _mm256_add_epi32(stepV, stepV));
            alignas(32) int ahead[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(ahead),
                               _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(av, 16), rowStride), _mm256_srai_epi32(au, 16)));
            for (int k = 0; k < 8; ++k) {
                _mm_prefetch(reinterpret_cast<const char*>(base + ahead[k]), _MM_HINT_T0);
                _mm_prefetch(reinterpret_cast<const char*>(base + ahead[k] + stride), _MM_HINT_T0);
            }
        }
        __m256i p00, p01, p10, p11;
        LoadPairs(base, at, p00, p01);
        LoadPairs(base + stride, at, p10, p11);
        const __m256i any = _mm256_or_si256(_mm256_or_si256(p00, p01), _mm256_or_si256(p10, p11));
        if (_mm256_testz_si256(any, any)) continue;  // clear around a picture's shape
        const __m256i wx = Weights(u), wy = Weights(v);
        const __m256i iwx = _mm256_sub_epi16(full, wx);
        __m256i s = Lerp8x8(Lerp8x8(p00, p01, wx, iwx), Lerp8x8(p10, p11, wx, iwx), wy, _mm256_sub_epi16(full, wy));
        if (tinted) {
            const __m256i rb = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, m), tintRB), 8);
            const __m256i ga = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 8), tintGA), 8);
            s = _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
        }
        Pixel* o = out + x;
        if (count < 8) {
            // The row's last few pixels go through a whole-width copy.
            std::copy_n(o, count, tail);
            o = tail;
        }
        // Inside an opaque shape every source covers what is there.
        const __m256i laid = _mm256_testc_si256(s, opaque)
                                 ? s
                                 : Over8(s, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(o)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), laid);
        if (count < 8) std::copy_n(tail, count, out + x);
    }
}


// ---- sixteen at a time (AVX-512) ----------------------------------------

#define WOBBLE_AVX512 __attribute__((target("avx512f,avx512bw")))

// GCC 12's AVX-512 intrinsics start from a deliberately undefined register
// and warn about it wherever they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

WOBBLE_AVX512 inline __m512i Lerp16x16(__m512i a, __m512i b, __m512i w, __m512i iw) {
    const __m512i m = _mm512_set1_epi32(0xFF00FF);
    const __m512i rb = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_and_si512(a, m), iw),
                                                          _mm512_mullo_epi16(_mm512_and_si512(b, m), w)),
                                         8);
    const __m512i ag = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(a, 8), iw),
                                        _mm512_mullo_epi16(_mm512_srli_epi16(b, 8), w));
    // rb | (ag & 0xFF00FF00)
    return _mm512_ternarylogic_epi32(rb, ag, _mm512_set1_epi32(int(0xFF00FF00u)), 0xF8);
}

WOBBLE_AVX512 inline __m512i MulLanes255x16(__m512i lanes, __m512i k) {
    const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(lanes, k), _mm512_set1_epi16(0x80));
    return _mm512_mulhi_epu16(t, _mm512_set1_epi16(0x101));
}

// The 128-bit pattern `p` in every quarter of a register.
WOBBLE_AVX512 inline __m512i EveryQuarter(__m128i p) { return _mm512_broadcast_i32x4(p); }

WOBBLE_AVX512 inline __m512i Over16(__m512i src, __m512i dst) {
    const __m512i alphas = EveryQuarter(_mm_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1));
    const __m512i inv = _mm512_sub_epi16(_mm512_set1_epi16(255), _mm512_shuffle_epi8(src, alphas));
    const __m512i rb = MulLanes255x16(_mm512_and_si512(dst, _mm512_set1_epi32(0xFF00FF)), inv);
    const __m512i ag = _mm512_slli_epi16(MulLanes255x16(_mm512_srli_epi16(dst, 8), inv), 8);
    const __m512i blended = _mm512_add_epi32(src, _mm512_or_si512(rb, ag));
    // Fully clear sources leave the destination as it was.
    const __mmask16 clear = _mm512_cmplt_epu32_mask(src, _mm512_set1_epi32(0x01000000));
    return _mm512_mask_blend_epi32(clear, blended, dst);
}

WOBBLE_AVX512 inline __m512i Weights16(__m512i pos) {
    return _mm512_shuffle_epi8(pos, EveryQuarter(_mm_setr_epi8(1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1)));
}

// Texel pairs at eight offsets, in order, one 64-bit word each.
WOBBLE_AVX512 inline __m512i EightPairs(const int* base, const uint32_t* at) {
    __m128i two[4];
    for (int k = 0; k < 4; ++k)
        two[k] = _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + at[2 * k]))),
                                               reinterpret_cast<const double*>(base + at[2 * k + 1])));
    const __m256i lo = _mm256_inserti128_si256(_mm256_castsi128_si256(two[0]), two[1], 1);
    const __m256i hi = _mm256_inserti128_si256(_mm256_castsi128_si256(two[2]), two[3], 1);
    return _mm512_inserti64x4(_mm512_castsi256_si512(lo), hi, 1);
}

// LoadPairs for sixteen pixels.
WOBBLE_AVX512 inline void LoadPairs16(const int* base, const uint32_t* at, __m512i& left, __m512i& right) {
    const __m512i first = EightPairs(base, at), second = EightPairs(base, at + 8);
    const __m512i evens = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    left = _mm512_permutex2var_epi32(first, evens, second);
    right = _mm512_permutex2var_epi32(first, _mm512_add_epi32(evens, _mm512_set1_epi32(1)), second);
}

// The sixteen 32-bit lanes of `v` in the integer registers.
WOBBLE_AVX512 inline void Offsets16(__m512i v, uint32_t* at) {
    for (int q = 0; q < 4; ++q) {
        const __m128i part = q == 0 ? _mm512_castsi512_si128(v)
                           : q == 1 ? _mm512_extracti32x4_epi32(v, 1)
                           : q == 2 ? _mm512_extracti32x4_epi32(v, 2)
                                    : _mm512_extracti32x4_epi32(v, 3);
        const uint64_t a = uint64_t(_mm_cvtsi128_si64(part)), b = uint64_t(_mm_extract_epi64(part, 1));
        at[4 * q] = uint32_t(a), at[4 * q + 1] = uint32_t(a >> 32), at[4 * q + 2] = uint32_t(b), at[4 * q + 3] = uint32_t(b >> 32);
    }
}

}  // namespace

namespace {

// Sixteen pixels from their four texels each and their weights: blended,
// tinted and laid over o[0..16) where `live` says.
WOBBLE_AVX512 inline void BlendAndLay16(const BilinearRow& row, __m512i p00, __m512i p01, __m512i p10, __m512i p11,
                                        __m512i wx, __m512i wy, Pixel* o, __mmask16 live) {
    const __m512i any = _mm512_or_si512(_mm512_or_si512(p00, p01), _mm512_or_si512(p10, p11));
    if (_mm512_test_epi32_mask(any, any) == 0) return;  // clear around a picture's shape
    const __m512i full = _mm512_set1_epi16(256);
    const __m512i iwx = _mm512_sub_epi16(full, wx);
    __m512i s = Lerp16x16(Lerp16x16(p00, p01, wx, iwx), Lerp16x16(p10, p11, wx, iwx), wy, _mm512_sub_epi16(full, wy));
    if (row.tinted) {
        // The tint as 16-bit factors for the (r, b) and (g, a) halves of each pixel.
        const __m512i m = _mm512_set1_epi32(0xFF00FF);
        const __m512i tintRB = _mm512_set1_epi32(int(row.tr | row.tb << 16)), tintGA = _mm512_set1_epi32(int(row.tg | row.ta << 16));
        const __m512i rb = _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_and_si512(s, m), tintRB), 8);
        const __m512i ga = _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(s, 8), tintGA), 8);
        s = _mm512_or_si512(rb, _mm512_slli_epi16(ga, 8));
    }
    // Inside an opaque shape every source covers what is there.
    const __mmask16 covering = _mm512_cmpge_epu32_mask(s, _mm512_set1_epi32(int(0xFF000000u)));
    const __m512i laid = (covering & live) == live ? s : Over16(s, _mm512_maskz_loadu_epi32(live, o));
    _mm512_mask_storeu_epi32(o, live, laid);
}

}  // namespace

WOBBLE_AVX512 void BilinearRow::DrawInside16(Pixel* out, int a, int b) const {
    const int* base = reinterpret_cast<const int*>(texels);
    const __m512i steps = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m512i u = _mm512_add_epi32(_mm512_set1_epi32(int(fu + du * a)), _mm512_mullo_epi32(steps, _mm512_set1_epi32(int(du))));
    __m512i v = _mm512_add_epi32(_mm512_set1_epi32(int(fv + dv * a)), _mm512_mullo_epi32(steps, _mm512_set1_epi32(int(dv))));
    const __m512i stepU = _mm512_set1_epi32(int(du * 16)), stepV = _mm512_set1_epi32(int(dv * 16));
    const __m512i rowStride = _mm512_set1_epi32(stride);
    const bool farSteps = std::max(du < 0 ? -du : du, dv < 0 ? -dv : dv) >= int64_t(2) << 16;
    for (int x = a; x < b; x += 16, u = _mm512_add_epi32(u, stepU), v = _mm512_add_epi32(v, stepV)) {
        const int count = std::min(16, b - x);
        const __mmask16 live = __mmask16((1u << count) - 1);
        // Past the row's end the lanes read the last pixel's texels again
        // and lay their results nowhere.
        const __m512i pu = count == 16 ? u : _mm512_add_epi32(_mm512_set1_epi32(int(fu + du * x)), _mm512_mullo_epi32(_mm512_min_epi32(steps, _mm512_set1_epi32(count - 1)), _mm512_set1_epi32(int(du))));
        const __m512i pv = count == 16 ? v : _mm512_add_epi32(_mm512_set1_epi32(int(fv + dv * x)), _mm512_mullo_epi32(_mm512_min_epi32(steps, _mm512_set1_epi32(count - 1)), _mm512_set1_epi32(int(dv))));
        uint32_t at[16];
        Offsets16(_mm512_add_epi32(_mm512_mullo_epi32(_mm512_srai_epi32(pv, 16), rowStride), _mm512_srai_epi32(pu, 16)), at);
        if (farSteps && x + 48 <= b) {
            alignas(64) int ahead[16];
            _mm512_store_si512(ahead, _mm512_add_epi32(_mm512_mullo_epi32(_mm512_srai_epi32(_mm512_add_epi32(v, _mm512_add_epi32(stepV, stepV)), 16), rowStride),
                                                       _mm512_srai_epi32(_mm512_add_epi32(u, _mm512_add_epi32(stepU, stepU)), 16)));
            for (int k = 0; k < 16; ++k) {
                _mm_prefetch(reinterpret_cast<const char*>(base + ahead[k]), _MM_HINT_T0);
                _mm_prefetch(reinterpret_cast<const char*>(base + ahead[k] + stride), _MM_HINT_T0);
            }
        }
        __m512i p00, p01, p10, p11;
        LoadPairs16(base, at, p00, p01);
        LoadPairs16(base + stride, at, p10, p11);
        const __m512i wx = Weights16(u), wy = Weights16(v);
        BlendAndLay16(*this, p00, p01, p10, p11, wx, wy, out + x, live);
    }
}

WOBBLE_AVX512 void BilinearRow::DrawAlongLine16(Pixel* out, int a, int b) const {
    const __m512i steps = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m512i u = _mm512_add_epi32(_mm512_set1_epi32(int(fu + du * a)), _mm512_mullo_epi32(steps, _mm512_set1_epi32(int(du))));
    const __m512i stepU = _mm512_set1_epi32(int(du * 16));
    const __m512i one = _mm512_set1_epi32(1);
    // The one line of texels and its weight, the same for the whole row.
    const Pixel* line = texels + size_t(fv >> 16) * size_t(stride);
    const __m512i wy = _mm512_set1_epi32(int(((fv >> 8) & 0xFF) * 0x10001));
    // Past the last readable texel the picture's memory may end; before it
    // any texel may be read (those outside the readable ones are loaded
    // but never used).
    const size_t end = size_t(cy1) * size_t(stride) + size_t(cx1) + 1;
    for (int x = a; x < b; x += 16, u = _mm512_add_epi32(u, stepU)) {
        const int count = std::min(16, b - x);
        const __mmask16 live = __mmask16((1u << count) - 1);
        const __m512i pu = count == 16 ? u : _mm512_add_epi32(_mm512_set1_epi32(int(fu + du * x)), _mm512_mullo_epi32(_mm512_min_epi32(steps, _mm512_set1_epi32(count - 1)), _mm512_set1_epi32(int(du))));
        // The texels these pixels read: 32 from the leftmost of the first
        // and last pixel's columns, which reach one past the rightmost.
        const int first = int((fu + du * x) >> 16), last = int((fu + du * (x + count - 1)) >> 16);
        const int left = std::min(first, last);
        const Pixel* r0 = line + left;
        const Pixel* r1 = r0 + stride;
        __m512i lo0, hi0, lo1, hi1;
        if (size_t(r1 - texels) + 32 <= end) {
            lo0 = _mm512_loadu_si512(r0), hi0 = _mm512_loadu_si512(r0 + 16);
            lo1 = _mm512_loadu_si512(r1), hi1 = _mm512_loadu_si512(r1 + 16);
        } else {
            // By the picture's last texels the loads stop at the rightmost
            // one read (masked loads, which cost far more than whole ones).
            const int span = std::max(first, last) - left + 2;
            const __mmask16 lowMask = __mmask16(span >= 16 ? 0xFFFFu : (1u << span) - 1);
            const __mmask16 highMask = __mmask16(span <= 16 ? 0u : span >= 32 ? 0xFFFFu : (1u << (span - 16)) - 1);
            lo0 = _mm512_maskz_loadu_epi32(lowMask, r0), hi0 = _mm512_maskz_loadu_epi32(highMask, r0 + 16);
            lo1 = _mm512_maskz_loadu_epi32(lowMask, r1), hi1 = _mm512_maskz_loadu_epi32(highMask, r1 + 16);
        }
        const __m512i at = _mm512_sub_epi32(_mm512_srai_epi32(pu, 16), _mm512_set1_epi32(left));
        const __m512i next = _mm512_add_epi32(at, one);
        const __m512i p00 = _mm512_permutex2var_epi32(lo0, at, hi0), p01 = _mm512_permutex2var_epi32(lo0, next, hi0);
        const __m512i p10 = _mm512_permutex2var_epi32(lo1, at, hi1), p11 = _mm512_permutex2var_epi32(lo1, next, hi1);
        BlendAndLay16(*this, p00, p01, p10, p11, Weights16(u), wy, out + x, live);
    }
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#undef WOBBLE_AVX512

#endif

}  // namespace engine

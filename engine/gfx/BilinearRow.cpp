#include "engine/gfx/BilinearRow.h"

#include "engine/gfx/PixelMath.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define WOBBLE_WIDE_ROWS 1
#endif

namespace engine {

namespace {

#ifdef WOBBLE_WIDE_ROWS
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

void BilinearRow::Draw(Pixel* out, int n) const {
#ifdef WOBBLE_WIDE_ROWS
    // Eight lanes of 32-bit positions: the whole row must fit in them.
    constexpr int64_t kLimit = int64_t(1) << 30;
    const int64_t lastU = fu + du * (n - 1), lastV = fv + dv * (n - 1);
    if (n >= 8 && HasAvx2() && std::max({fu, lastU, fv, lastV}) < kLimit && std::min({fu, lastU, fv, lastV}) > -kLimit &&
        du < kLimit / 8 && du > -kLimit / 8 && dv < kLimit / 8 && dv > -kLimit / 8) {
        DrawWide(out, n);
        return;
    }
#endif
    DrawPixelByPixel(out, n);
}

void BilinearRow::DrawPixelByPixel(Pixel* out, int n, int from) const {
    int64_t u = fu + du * from, v = fv + dv * from;
    for (int x = from; x < n; ++x, u += du, v += dv) {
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

// The scalar helpers above, eight pixels at a time (the same integer steps).
__attribute__((target("avx2"))) inline __m256i Lerp8x8(__m256i a, __m256i b, __m256i w) {
    const __m256i m = _mm256_set1_epi32(0xFF00FF);
    const __m256i iw = _mm256_sub_epi32(_mm256_set1_epi32(256), w);
    __m256i rb = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_and_si256(a, m), iw), _mm256_mullo_epi32(_mm256_and_si256(b, m), w));
    rb = _mm256_and_si256(_mm256_srli_epi32(rb, 8), m);
    __m256i ag = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(a, 8), m), iw),
                                  _mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(b, 8), m), w));
    ag = _mm256_and_si256(ag, _mm256_set1_epi32(int(0xFF00FF00u)));
    return _mm256_or_si256(rb, ag);
}

__attribute__((target("avx2"))) inline __m256i MulLanes255x8(__m256i lanes, __m256i k) {
    const __m256i m = _mm256_set1_epi32(0xFF00FF);
    const __m256i t = _mm256_add_epi32(_mm256_mullo_epi32(lanes, k), _mm256_set1_epi32(0x800080));
    return _mm256_and_si256(_mm256_srli_epi32(_mm256_add_epi32(t, _mm256_and_si256(_mm256_srli_epi32(t, 8), m)), 8), m);
}

__attribute__((target("avx2"))) inline __m256i Over8(__m256i src, __m256i dst) {
    const __m256i m = _mm256_set1_epi32(0xFF00FF);
    const __m256i sa = _mm256_srli_epi32(src, 24);
    const __m256i inv = _mm256_sub_epi32(_mm256_set1_epi32(255), sa);
    const __m256i rb = MulLanes255x8(_mm256_and_si256(dst, m), inv);
    const __m256i ag = _mm256_slli_epi32(MulLanes255x8(_mm256_and_si256(_mm256_srli_epi32(dst, 8), m), inv), 8);
    const __m256i blended = _mm256_add_epi32(src, _mm256_or_si256(rb, ag));
    // Fully clear sources leave the destination as it was.
    const __m256i clear = _mm256_cmpeq_epi32(sa, _mm256_setzero_si256());
    return _mm256_blendv_epi8(blended, dst, clear);
}

// Eight pairs of side-by-side texels, each read as one 64-bit word (the
// CPU fetches half as many elements as with two gathers of single texels):
// the left texels in `left`, the right in `right`, in pixel order.
__attribute__((target("avx2"))) inline void GatherPairs(const int* base, __m256i at, __m256i& left, __m256i& right) {
    const auto* words = reinterpret_cast<const long long*>(base);
    const __m256 lo = _mm256_castsi256_ps(_mm256_i32gather_epi64(words, _mm256_castsi256_si128(at), 4));
    const __m256 hi = _mm256_castsi256_ps(_mm256_i32gather_epi64(words, _mm256_extracti128_si256(at, 1), 4));
    // lo holds l0 r0 l1 r1 | l2 r2 l3 r3, hi l4 r4 l5 r5 | l6 r6 l7 r7.
    const __m256i l = _mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));  // l0 l1 l4 l5 | l2 l3 l6 l7
    const __m256i r = _mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
    left = _mm256_permute4x64_epi64(l, _MM_SHUFFLE(3, 1, 2, 0));
    right = _mm256_permute4x64_epi64(r, _MM_SHUFFLE(3, 1, 2, 0));
}

}  // namespace

__attribute__((target("avx2"))) void BilinearRow::DrawWide(Pixel* out, int n) const {
    const int* base = reinterpret_cast<const int*>(texels);
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(int(fu)), _mm256_mullo_epi32(steps, _mm256_set1_epi32(int(du))));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(int(fv)), _mm256_mullo_epi32(steps, _mm256_set1_epi32(int(dv))));
    const __m256i stepU = _mm256_set1_epi32(int(du * 8)), stepV = _mm256_set1_epi32(int(dv * 8));
    const __m256i x0 = _mm256_set1_epi32(cx0), x1 = _mm256_set1_epi32(cx1);
    const __m256i y0 = _mm256_set1_epi32(cy0), y1 = _mm256_set1_epi32(cy1);
    const __m256i one = _mm256_set1_epi32(1), byte = _mm256_set1_epi32(0xFF), rowStride = _mm256_set1_epi32(stride);
    // The tint as 16-bit factors for the (r, b) and (g, a) halves of each pixel.
    const __m256i tintRB = _mm256_set1_epi32(int(tr | tb << 16)), tintGA = _mm256_set1_epi32(int(tg | ta << 16));
    const __m256i m = _mm256_set1_epi32(0xFF00FF);
    const bool farSteps = std::max(du < 0 ? -du : du, dv < 0 ? -dv : dv) >= int64_t(2) << 16;
    int x = 0;
    for (; x + 8 <= n; x += 8, u = _mm256_add_epi32(u, stepU), v = _mm256_add_epi32(v, stepV)) {
        const __m256i ix = _mm256_srai_epi32(u, 16), iy = _mm256_srai_epi32(v, 16);
        const __m256i xa = _mm256_min_epi32(_mm256_max_epi32(ix, x0), x1);
        const __m256i xb = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(ix, one), x0), x1);
        const __m256i ya = _mm256_mullo_epi32(_mm256_min_epi32(_mm256_max_epi32(iy, y0), y1), rowStride);
        const __m256i yb = _mm256_mullo_epi32(_mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(iy, one), y0), y1), rowStride);
        if (farSteps) {
            // A shrunk picture reads new lines of texels at almost every
            // pixel: ask for those of the pixels two steps on while these
            // are on their way.
            const __m256i au = _mm256_add_epi32(u, _mm256_add_epi32(stepU, stepU));
            const __m256i av = _mm256_add_epi32(v, _mm256_add_epi32(stepV, stepV));
            const __m256i ax = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(au, 16), x0), x1);
            const __m256i ay = _mm256_srai_epi32(av, 16);
            const __m256i top = _mm256_mullo_epi32(_mm256_min_epi32(_mm256_max_epi32(ay, y0), y1), rowStride);
            const __m256i below = _mm256_mullo_epi32(_mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(ay, one), y0), y1), rowStride);
            alignas(32) int at[16];
            _mm256_store_si256(reinterpret_cast<__m256i*>(at), _mm256_add_epi32(top, ax));
            _mm256_store_si256(reinterpret_cast<__m256i*>(at + 8), _mm256_add_epi32(below, ax));
            for (int k = 0; k < 16; ++k) _mm_prefetch(reinterpret_cast<const char*>(base + at[k]), _MM_HINT_T0);
        }
        __m256i p00, p01, p10, p11;
        // Every pixel's right texel readable beside its left one (away from
        // the readable edges): the pairs go as single reads.
        const __m256i paired = _mm256_andnot_si256(_mm256_cmpgt_epi32(x0, ix), _mm256_cmpgt_epi32(x1, ix));
        if (_mm256_movemask_epi8(paired) == -1) {
            GatherPairs(base, _mm256_add_epi32(ya, ix), p00, p01);
            GatherPairs(base, _mm256_add_epi32(yb, ix), p10, p11);
        } else {
            p00 = _mm256_i32gather_epi32(base, _mm256_add_epi32(ya, xa), 4);
            p01 = _mm256_i32gather_epi32(base, _mm256_add_epi32(ya, xb), 4);
            p10 = _mm256_i32gather_epi32(base, _mm256_add_epi32(yb, xa), 4);
            p11 = _mm256_i32gather_epi32(base, _mm256_add_epi32(yb, xb), 4);
        }
        const __m256i any = _mm256_or_si256(_mm256_or_si256(p00, p01), _mm256_or_si256(p10, p11));
        if (_mm256_testz_si256(any, any)) continue;  // clear around a picture's shape
        const __m256i wx = _mm256_and_si256(_mm256_srli_epi32(u, 8), byte);
        const __m256i wy = _mm256_and_si256(_mm256_srli_epi32(v, 8), byte);
        __m256i s = Lerp8x8(Lerp8x8(p00, p01, wx), Lerp8x8(p10, p11, wx), wy);
        if (tinted) {
            const __m256i rb = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, m), tintRB), 8);
            const __m256i ga = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(s, 8), m), tintGA), 8);
            s = _mm256_or_si256(rb, _mm256_slli_epi32(ga, 8));
        }
        Pixel* o = out + x;
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(o));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), Over8(s, dst));
    }
    DrawPixelByPixel(out, n, x);
}

#endif

}  // namespace engine

#include "gdi/coverage_blend.h"

#include <cstring>

#include "gdi/raster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define NUV_BLEND_EIGHTS 1
#endif

namespace platform::gdi {
namespace {

// Each pass below blends the columns [from, width rounded down to its step) of every row and
// returns where it stopped; the next, narrower one goes on from there. A pass with no columns
// left does not walk the rows.

std::size_t BlendEach(std::uint32_t* pixels, std::size_t pitch, const CoverageMask& mask,
                      std::size_t from, std::uint32_t color) {
    if (from == mask.width) {
        return from;
    }
    for (std::size_t y = 0; y < mask.rows; ++y) {
        std::uint32_t* row = pixels + y * pitch;
        const std::uint8_t* coverage = mask.first + y * mask.stride;
        for (std::size_t x = from; x < mask.width; ++x) {
            const unsigned alpha = coverage[x];
            if (alpha == 255) {
                row[x] = color;
            } else if (alpha != 0) {
                row[x] = Blend(row[x], color, alpha);
            }
        }
    }
    return mask.width;
}

#if defined(__SSE2__)

// Blend's rounding on eight 16-bit channels at once: every sum fits in 16 bits.
__m128i Mix(__m128i under, __m128i over, __m128i alpha) {
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    __m128i sums = _mm_add_epi16(_mm_mullo_epi16(over, alpha), _mm_mullo_epi16(under, rest));
    sums = _mm_add_epi16(sums, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(sums, _mm_srli_epi16(sums, 8)), 8);
}

// Four pixels at a time. Blending with full or no coverage gives the colour or the pixel
// itself, so the mix needs no branch; only the byte above the colour is Blend's own (zero)
// and a pixel without coverage keeps its own.
std::size_t BlendFours(std::uint32_t* pixels, std::size_t pitch, const CoverageMask& mask,
                       std::size_t from, std::uint32_t color) {
    const std::size_t to = from + (mask.width - from) / 4 * 4;
    if (to == from) {
        return from;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i colors = _mm_set1_epi32(static_cast<int>(color));
    const __m128i over = _mm_unpacklo_epi8(colors, zero);
    const __m128i colorBits = _mm_set1_epi32(0x00FFFFFF);
    for (std::size_t y = 0; y < mask.rows; ++y) {
        std::uint32_t* row = pixels + y * pitch;
        const std::uint8_t* coverage = mask.first + y * mask.stride;
        for (std::size_t x = from; x < to; x += 4) {
            std::uint32_t four = 0;
            std::memcpy(&four, coverage + x, sizeof four);
            if (four == 0) {
                continue;
            }
            auto* at = reinterpret_cast<__m128i*>(row + x);
            if (four == 0xFFFFFFFFu) {
                _mm_storeu_si128(at, colors);
                continue;
            }
            const __m128i under = _mm_loadu_si128(at);
            // Each coverage byte widened to the four channels of its pixel.
            const __m128i pairs =
                _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
            const __m128i perPixel = _mm_unpacklo_epi16(pairs, pairs);
            const __m128i low =
                Mix(_mm_unpacklo_epi8(under, zero), over, _mm_unpacklo_epi32(perPixel, perPixel));
            const __m128i high =
                Mix(_mm_unpackhi_epi8(under, zero), over, _mm_unpackhi_epi32(perPixel, perPixel));
            const __m128i mixed = _mm_and_si128(_mm_packus_epi16(low, high), colorBits);
            const __m128i uncovered = _mm_cmpeq_epi32(perPixel, zero);
            _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(uncovered, under),
                                              _mm_andnot_si128(uncovered, mixed)));
        }
    }
    return to;
}

#endif

#if defined(NUV_BLEND_EIGHTS)

__attribute__((target("avx2"))) __m256i MixEight(__m256i under, __m256i over, __m256i alpha) {
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    __m256i sums =
        _mm256_add_epi16(_mm256_mullo_epi16(over, alpha), _mm256_mullo_epi16(under, rest));
    sums = _mm256_add_epi16(sums, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(sums, _mm256_srli_epi16(sums, 8)), 8);
}

// As BlendFours, eight pixels at a time, on processors that have the wider registers. The
// wide unpacks work within each half, so each half's coverage is widened the same way.
__attribute__((target("avx2"))) std::size_t BlendEights(std::uint32_t* pixels, std::size_t pitch,
                                                        const CoverageMask& mask, std::size_t from,
                                                        std::uint32_t color) {
    const std::size_t to = from + (mask.width - from) / 8 * 8;
    if (to == from) {
        return from;
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i colors = _mm256_set1_epi32(static_cast<int>(color));
    const __m256i over = _mm256_unpacklo_epi8(colors, zero);
    const __m256i colorBits = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i twice = _mm256_set1_epi32(0x00010001);
    for (std::size_t y = 0; y < mask.rows; ++y) {
        std::uint32_t* row = pixels + y * pitch;
        const std::uint8_t* coverage = mask.first + y * mask.stride;
        for (std::size_t x = from; x < to; x += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, coverage + x, sizeof eight);
            if (eight == 0) {
                continue;
            }
            auto* at = reinterpret_cast<__m256i*>(row + x);
            if (eight == ~std::uint64_t{0}) {
                _mm256_storeu_si256(at, colors);
                continue;
            }
            const __m256i under = _mm256_loadu_si256(at);
            const __m256i perPixel =
                _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight)));
            const __m256i pairs = _mm256_mullo_epi32(perPixel, twice);
            const __m256i low = MixEight(_mm256_unpacklo_epi8(under, zero), over,
                                         _mm256_unpacklo_epi32(pairs, pairs));
            const __m256i high = MixEight(_mm256_unpackhi_epi8(under, zero), over,
                                          _mm256_unpackhi_epi32(pairs, pairs));
            const __m256i mixed = _mm256_and_si256(_mm256_packus_epi16(low, high), colorBits);
            const __m256i uncovered = _mm256_cmpeq_epi32(perPixel, zero);
            _mm256_storeu_si256(at, _mm256_blendv_epi8(mixed, under, uncovered));
        }
    }
    return to;
}

bool HasEights() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

#endif

}  // namespace

void BlendCoverage(std::uint32_t* pixels, std::size_t pitch, const CoverageMask& mask,
                   std::uint32_t color) {
    std::size_t done = 0;
#if defined(NUV_BLEND_EIGHTS)
    if (HasEights()) {
        done = BlendEights(pixels, pitch, mask, done, color);
    }
#endif
#if defined(__SSE2__)
    done = BlendFours(pixels, pitch, mask, done, color);
#endif
    BlendEach(pixels, pitch, mask, done, color);
}

}  // namespace platform::gdi

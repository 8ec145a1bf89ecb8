// Calls an x86 SIMD intrinsic, which clang-tidy reports where it builds for
// x86, as the checks tree does on the machines that run it.
#include <emmintrin.h>

__m128i sum(__m128i left, __m128i right)
{
    return _mm_add_epi32(left, right);
}

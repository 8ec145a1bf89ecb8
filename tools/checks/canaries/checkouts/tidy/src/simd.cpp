// Calls an x86 SIMD intrinsic.
#include <emmintrin.h>

__m128i sum(__m128i left, __m128i right)
{
    return _mm_add_epi32(left, right);
}

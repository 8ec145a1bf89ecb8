// The one x86 SIMD intrinsic that src/simd.cpp calls, declared as a system
// header does, so that the canary needs no x86 compiler.
#pragma once

typedef long long __m128i __attribute__((__vector_size__(16)));
__m128i _mm_add_epi32(__m128i left, __m128i right);

// WOBBLE_AVX2_CLONES before a hot loop's function builds it once for the
// baseline CPU and once for AVX2, the version picked when the program starts.
// Only on x86-64 with GCC: clang makes no versions of a template. Sanitizer
// builds keep one plain version, since their start-up runs before the
// version pickers could be instrumented.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define WOBBLE_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WOBBLE_AVX2_CLONES
#endif

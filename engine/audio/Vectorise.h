// For the few sample loops that are nearly all of the audio's time: built in
// AVX2 and baseline versions (engine/core/Avx2Clones.h), and with GCC's full
// vector cost model, whose cheap -O2 model leaves the 16-bit to float
// widening scalar.
#pragma once

#include "engine/core/Avx2Clones.h"

#if defined(__GNUC__) && !defined(__clang__)
#define AUDIO_VECTORISE WOBBLE_AVX2_CLONES __attribute__((optimize("vect-cost-model=dynamic")))
#else
#define AUDIO_VECTORISE WOBBLE_AVX2_CLONES
#endif

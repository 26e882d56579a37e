// For the few sample loops that are nearly all of the audio's time: built
// once for the baseline CPU and once for AVX2, picked when the program
// starts (x86-64 with GCC or clang), and with GCC's full vector cost model,
// whose cheap -O2 model leaves the 16-bit to float widening scalar.
// Sanitizer builds keep one plain version: their start-up runs before the
// version pickers could be instrumented.
#pragma once

#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#if defined(__has_feature)
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer) && !__has_feature(undefined_behavior_sanitizer)
#define AUDIO_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#else
#define AUDIO_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif
#endif
#ifndef AUDIO_CLONES
#define AUDIO_CLONES
#endif

#if defined(__GNUC__) && !defined(__clang__)
#define AUDIO_VECTORISE AUDIO_CLONES __attribute__((optimize("vect-cost-model=dynamic")))
#else
#define AUDIO_VECTORISE AUDIO_CLONES
#endif

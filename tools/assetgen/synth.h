#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/assetgen/file_io.h"
#include "tools/assetgen/noise.h"

// Sound synthesis: oscillators, envelopes, filters and buffer helpers at 44.1 kHz.
namespace assetgen {

using Samples = std::vector<float>;

constexpr float kRate = static_cast<float>(kSampleRate);
constexpr float kTwoPi = 6.28318530717958f;

inline int SampleCount(float seconds) { return static_cast<int>(seconds * kRate + 0.5f); }
inline float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

// A phase-accumulating oscillator; saw and pulse are band-limited with polyBLEP so that high notes
// do not alias.
class Oscillator {
public:
    explicit Oscillator(Wave wave, float phase = 0) : wave_(wave), phase_(phase) {}
    float Next(float hz);

private:
    Wave wave_;
    float phase_;  // in cycles, 0..1
};

// White noise from a seeded generator.
class Noise {
public:
    explicit Noise(uint64_t seed) : rng_(seed) {}
    float Next() { return rng_.Uniform() * 2 - 1; }

private:
    Rng rng_;
};

// Linear attack, exponential-ish decay to a sustain level, release after noteOff (all in seconds).
float Adsr(float t, float attack, float decay, float sustain, float release, float noteOff);
// 1 at t = 0 falling by e every tau seconds; a short linear attack avoids a click.
float Decay(float t, float tau, float attack = 0.002f);

// Zavalishin's state-variable filter: stable at any cutoff below Nyquist.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out Process(float x, float cutoffHz, float resonance);  // resonance 0 (none) .. ~0.95

private:
    float ic1_ = 0, ic2_ = 0;
};

// One-pole low-pass, cheap smoothing.
class OnePole {
public:
    float Process(float x, float cutoffHz);

private:
    float z_ = 0;
};

// Adds src into dst starting at sample offset (dst grows as needed).
void MixInto(Samples& dst, const Samples& src, int offset, float gain = 1);
// Scales so that the largest magnitude becomes peak.
void NormalizePeak(Samples& s, float peak);
// Gentle saturation for the mix bus.
void SoftClip(Samples& s, float drive);
// Short fades at both ends so a one-shot starts and stops at zero.
void FadeEnds(Samples& s, float fadeInSeconds, float fadeOutSeconds);
// Folds everything past loopLength back onto the start: the tails of notes and echoes that ring
// over the loop point sound at the beginning, as they would on a second pass.
void WrapTail(Samples& s, int loopLength);
// A feedback echo over a looping buffer, run until its state repeats across the loop point.
void LoopEcho(Samples& s, float delaySeconds, float feedback, float mix);

}  // namespace assetgen

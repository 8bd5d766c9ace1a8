/*
 * Generates and shapes float audio, one sample or one whole buffer at a time. Oscillators and
 * filters keep phase or integrator state between calls, so their samples have to be requested in
 * time order, while the envelopes depend on their arguments alone. The buffer helpers mix, scale,
 * fade or fold complete sample vectors in place.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// polyBLEP residual for a discontinuity at phase 0, dt the phase increment.
float PolyBlep(float t, float dt) {
    // Just after the jump the residual climbs from -1 to 0 over one step; just before it, from 0
    // to 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

float Oscillator::Next(float hz) {
    // The cap of half a cycle per sample lets a single subtraction wrap the phase below.
    const float dt = std::min(0.5f, hz / kRate);
    float v = 0;
    switch (wave_) {
        case Wave::Sine: v = std::sin(kTwoPi * phase_); break;
        case Wave::Triangle: v = 1 - 4 * std::abs(phase_ - 0.5f); break;
        // At phase 0 the residual is -1, so the output is 0, the midpoint of the jump from 1 to
        // -1.
        case Wave::Saw: v = 2 * phase_ - 1 - PolyBlep(phase_, dt); break;
        case Wave::Square:
        case Wave::Pulse25: {
            const float width = wave_ == Wave::Square ? 0.5f : 0.25f;
            v = phase_ < width ? 1.0f : -1.0f;
            v += PolyBlep(phase_, dt);
            // Moves the falling edge to phase 0 for PolyBlep: with width 0.25, phase 0.1 becomes
            // -0.15 and wraps to 0.85.
            float shifted = phase_ - width;
            if (shifted < 0) shifted += 1;
            v -= PolyBlep(shifted, dt);
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1) phase_ -= 1;
    return v;
}

float Adsr(float t, float attack, float decay, float sustain, float release, float noteOff) {
    auto held = [&](float u) {
        if (u < attack) return u / attack;
        // After decay seconds exp(-3), about 5%, of the gap to sustain is left.
        const float d = (u - attack) / std::max(decay, 1e-4f);
        return sustain + (1 - sustain) * std::exp(-3 * d);
    };
    if (t < 0) return 0;
    if (t < noteOff) return held(t);
    const float r = (t - noteOff) / std::max(release, 1e-4f);
    // Release starts from the level reached at noteOff, even in mid-attack: attack 0.1 and noteOff
    // 0.05 release from 0.5.
    return r >= 1 ? 0 : held(noteOff) * (1 - r) * (1 - r);
}

float Decay(float t, float tau, float attack) {
    if (t < 0) return 0;
    const float a = t < attack ? t / attack : 1.0f;
    return a * std::exp(-t / tau);
}

Svf::Out Svf::Process(float x, float cutoffHz, float resonance) {
    // Staying below half the sample rate keeps the tangent finite and positive.
    const float fc = std::clamp(cutoffHz, 10.0f, kRate * 0.45f);
    const float g = std::tan(3.14159265f * fc / kRate);
    const float k = 2 - 2 * std::clamp(resonance, 0.0f, 0.98f);
    const float a1 = 1 / (1 + g * (g + k));
    const float a2 = g * a1, a3 = g * a2;
    const float v3 = x - ic2_;
    const float v1 = a1 * ic1_ + a2 * v3;
    const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
}

float OnePole::Process(float x, float cutoffHz) {
    const float a = 1 - std::exp(-kTwoPi * cutoffHz / kRate);
    z_ += a * (x - z_);
    return z_;
}

void MixInto(Samples& dst, const Samples& src, int offset, float gain) {
    if (offset < 0) return;
    if (dst.size() < src.size() + offset) dst.resize(src.size() + offset, 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[i + offset] += src[i] * gain;
}

void NormalizePeak(Samples& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    // Silence stays as it is; scaling it would divide by zero.
    if (m <= 0) return;
    const float k = peak / m;
    for (float& v : s) v *= k;
}

void SoftClip(Samples& s, float drive) {
    const float norm = std::tanh(drive);
    for (float& v : s) v = std::tanh(v * drive) / norm;
}

void FadeEnds(Samples& s, float fadeInSeconds, float fadeOutSeconds) {
    const int in = std::min(static_cast<int>(s.size()), SampleCount(fadeInSeconds));
    const int out = std::min(static_cast<int>(s.size()), SampleCount(fadeOutSeconds));
    for (int i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

void WrapTail(Samples& s, int loopLength) {
    // With loopLength 100, sample 250 is added to sample 50. The targets lie below loopLength, so
    // the tail being read is not altered.
    for (size_t i = loopLength; i < s.size(); ++i) s[i % loopLength] += s[i];
    s.resize(loopLength);
}

void LoopEcho(Samples& s, float delaySeconds, float feedback, float mix) {
    const int n = static_cast<int>(s.size());
    const int d = std::max(1, SampleCount(delaySeconds));
    Samples wet(n, 0.0f);
    // Each pass adds one more trip around the loop; feedback^passes is far below a sample step.
    for (int pass = 0; pass < 8; ++pass)
        for (int i = 0; i < n; ++i) wet[i] = s[(i - d % n + n) % n] + feedback * wet[(i - d % n + n) % n];
    for (int i = 0; i < n; ++i) s[i] += mix * wet[i];
}

}  // namespace assetgen

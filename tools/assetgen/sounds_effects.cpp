// Sound effects. Each is a small recipe of tones, noise, envelopes and filters, normalised and
// then set to a level that balances with the volume the game plays it at. Looping effects are
// built from whole periods (or end in silence) so that the end joins the start without a step.
#include <cmath>
#include <functional>
#include <string>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

using Voice = std::function<float(float t)>;  // one sample at time t (seconds)

Samples Render(float seconds, const Voice& voice) {
    Samples s(SampleCount(seconds));
    for (size_t i = 0; i < s.size(); ++i) s[i] = voice(i / kRate);
    return s;
}

// A looping effect: the voice runs for two periods (time wrapping at the loop length) and the
// second is kept, so every oscillator and filter is already in its steady state at the join.
Samples RenderLoop(float seconds, const Voice& voice) {
    const int n = SampleCount(seconds);
    Samples s(n);
    for (int i = 0; i < 2 * n; ++i) {
        const float v = voice((i % n) / kRate);
        if (i >= n) s[i - n] = v;
    }
    return s;
}

// Peak-normalises, applies the balance level and fades the ends of a one-shot.
Samples Finish(Samples s, float level, bool oneShot = true) {
    if (oneShot) FadeEnds(s, 0.001f, 0.01f);
    NormalizePeak(s, 0.9f * level);
    return s;
}

// An exponential sweep from f0 to f1 over `seconds`, evaluated at t.
float Sweep(float f0, float f1, float seconds, float t) { return f0 * std::pow(f1 / f0, std::min(t / seconds, 1.0f)); }

// --- doors and items ------------------------------------------------------------------------------

Samples Unlock() {
    Oscillator thump(Wave::Sine), bell1(Wave::Sine), bell2(Wave::Sine), bell3(Wave::Sine);
    Noise noise(1);
    Svf lp;
    return Finish(Render(0.55f, [&](float t) {
        const float clunk = thump.Next(Sweep(140, 70, 0.08f, t)) * Decay(t, 0.05f) +
                            lp.Process(noise.Next(), 900, 0.2f).low * Decay(t, 0.03f) * 1.5f;
        const float c1 = t - 0.12f, c2 = t - 0.22f;
        float chime = 0;
        if (c1 > 0) chime += (bell1.Next(1046.5f) + 0.3f * bell3.Next(2093)) * Decay(c1, 0.18f, 0.004f);
        if (c2 > 0) chime += bell2.Next(1568) * Decay(c2, 0.2f, 0.004f);
        return clunk + 0.45f * chime;
    }), 1.0f);
}

Samples Heal() {
    Oscillator a(Wave::Sine), b(Wave::Sine), c(Wave::Sine), shimmer(Wave::Triangle);
    return Finish(Render(0.55f, [&](float t) {
        float v = a.Next(784) * Decay(t, 0.22f, 0.01f);
        if (t > 0.07f) v += b.Next(987.8f) * Decay(t - 0.07f, 0.22f, 0.01f);
        if (t > 0.14f) v += c.Next(1174.7f) * Decay(t - 0.14f, 0.25f, 0.01f);
        v += 0.15f * shimmer.Next(2349) * Decay(t, 0.3f, 0.05f);
        return v;
    }), 1.0f);
}

Samples GetWeapon() {
    // A short fanfare: C E G, then a held high C over a fifth.
    Oscillator lead(Wave::Pulse25), harmony(Wave::Triangle), sub(Wave::Triangle);
    Svf lp;
    const float notes[] = {72, 76, 79, 84};
    return Finish(Render(0.85f, [&](float t) {
        const int i = std::min(3, static_cast<int>(t / 0.09f));
        const float start = i * 0.09f;
        const float vib = i == 3 ? 1 + 0.006f * std::sin(kTwoPi * 6 * (t - start)) : 1.0f;
        const float env = i < 3 ? Decay(t - start, 0.08f, 0.004f) : Adsr(t - start, 0.005f, 0.2f, 0.6f, 0.25f, 0.3f);
        float v = lp.Process(lead.Next(MidiToHz(notes[i]) * vib), 4000, 0.1f).low * env;
        if (i == 3) v += 0.5f * (harmony.Next(MidiToHz(79)) + sub.Next(MidiToHz(60))) * env;
        return v;
    }), 0.8f);
}

// --- player -------------------------------------------------------------------------------------

Samples GetZone() {
    // A swell: a detuned chord opening up under a rising sweep.
    Oscillator s1(Wave::Saw), s2(Wave::Saw, 0.3f), s3(Wave::Saw, 0.6f), s4(Wave::Saw, 0.1f), rise(Wave::Sine);
    Svf lp;
    return Finish(Render(1.05f, [&](float t) {
        const float env = t < 0.75f ? SmoothStep(0, 0.75f, t) : 1 - SmoothStep(0.75f, 1.05f, t);
        const float chord = s1.Next(220) + s2.Next(220 * 1.006f) + s3.Next(277.2f) + s4.Next(329.6f);
        const float cutoff = Sweep(300, 7000, 0.8f, t);
        return (0.3f * lp.Process(chord, cutoff, 0.5f).low + 0.35f * rise.Next(Sweep(300, 1500, 0.9f, t))) * env;
    }), 1.0f);
}

Samples Avoid() {
    Noise noise(2);
    Svf bp;
    return Finish(Render(0.26f, [&](float t) {
        const float u = t / 0.26f;
        const float centre = 500 + 2600 * std::sin(3.14159f * std::min(1.0f, u * 1.3f));
        const float env = std::sin(3.14159f * u) * std::sin(3.14159f * u);
        return bp.Process(noise.Next(), centre, 0.6f).band * env;
    }), 1.0f);
}

Samples PlayerDamage() {
    Oscillator thud(Wave::Sine), buzz(Wave::Square);
    Noise noise(3);
    Svf lp;
    return Finish(Render(0.28f, [&](float t) {
        const float body = thud.Next(Sweep(160, 55, 0.15f, t)) * Decay(t, 0.08f);
        const float hurt = 0.35f * lp.Process(buzz.Next(Sweep(240, 110, 0.2f, t)), 1800, 0.3f).low * Decay(t, 0.09f);
        const float crunch = 0.5f * noise.Next() * Decay(t, 0.02f);
        return std::tanh(2 * (body + hurt + crunch));
    }), 1.0f);
}

// One step at the start of 16 frames of 16 ms; the rest is silence, so restarts and the loop both
// give one step per walk cycle.
Samples Footstep() {
    Oscillator thump(Wave::Sine);
    Noise noise(4);
    Svf lp;
    Samples s = RenderLoop(0.256f, [&](float t) {
        const float low = thump.Next(Sweep(110, 60, 0.05f, t)) * Decay(t, 0.025f, 0.001f);
        const float scuff = lp.Process(noise.Next(), 2500, 0.1f).low * Decay(t, 0.018f, 0.001f);
        return low + 0.6f * scuff;
    });
    return Finish(s, 1.0f, false);
}

// A second of friction noise whose filter runs round the loop twice, so the end meets the start.
Samples Sliding() {
    const int n = SampleCount(1.0f);
    Noise noise(5);
    Samples raw(n);
    for (float& v : raw) v = noise.Next();
    Svf bp, lp;
    Samples s(n);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / n;
            const float wobble = 1 + 0.25f * std::sin(kTwoPi * 4 * t);  // four whole periods per loop
            const float hiss = bp.Process(raw[i], 1800 * wobble, 0.4f).band;
            const float rumble = lp.Process(raw[i], 180, 0.3f).low;
            s[i] = hiss + 1.5f * rumble;
        }
    }
    return Finish(s, 1.0f, false);
}

Samples WeaponChange() {
    Oscillator blip(Wave::Square);
    Noise noise(6);
    Svf lp;
    return Finish(Render(0.2f, [&](float t) {
        const float click = noise.Next() * Decay(t, 0.004f, 0.0005f);
        const float tone = t > 0.03f ? lp.Process(blip.Next(Sweep(600, 1200, 0.06f, t - 0.03f)), 3000, 0.2f).low *
                                           Decay(t - 0.03f, 0.05f)
                                     : 0.0f;
        return click + 0.6f * tone;
    }), 1.0f);
}

// --- enemies ------------------------------------------------------------------------------------

// Two short beeps in 0.4 s, then silence: loops cleanly and still warns an octave higher.
Samples BombAlert() {
    Oscillator tone(Wave::Square);
    Svf lp;
    Samples s = RenderLoop(0.4f, [&](float t) {
        auto gate = [](float u) { return u > 0 && u < 0.07f ? std::min(1.0f, std::min(u, 0.07f - u) / 0.004f) : 0.0f; };
        return lp.Process(tone.Next(1320), 3500, 0.2f).low * (gate(t) + gate(t - 0.13f));
    });
    return Finish(s, 1.0f, false);
}

Samples BombExplosion() {
    Oscillator boom(Wave::Sine);
    Noise noise(7);
    Svf lp, hp;
    return Finish(Render(1.0f, [&](float t) {
        const float n = noise.Next();
        const float rumble = lp.Process(n, Sweep(3500, 150, 0.7f, t), 0.2f).low * Decay(t, 0.3f);
        const float crack = hp.Process(n, 2500, 0.1f).high * Decay(t, 0.02f);
        const float low = boom.Next(Sweep(120, 32, 0.5f, t)) * Decay(t, 0.35f, 0.003f);
        return std::tanh(1.8f * (rumble + 0.5f * crack + low));
    }), 1.0f);
}

// Always played an octave up, so it is authored an octave down and twice as long.
Samples EnemyDamage() {
    Oscillator tone(Wave::Square);
    Noise noise(8);
    Svf lp;
    return Finish(Render(0.24f, [&](float t) {
        const float body = lp.Process(tone.Next(Sweep(420, 170, 0.16f, t)), 2200, 0.3f).low * Decay(t, 0.07f, 0.002f);
        const float tick = noise.Next() * Decay(t, 0.008f, 0.0005f);
        return body + 0.5f * tick;
    }), 1.0f);
}

// --- menus --------------------------------------------------------------------------------------

Samples Blip(float seconds, float f0, float f1, Wave wave, float tau) {
    Oscillator o(wave);
    Svf lp;
    return Finish(Render(seconds, [&](float t) { return lp.Process(o.Next(Sweep(f0, f1, seconds * 0.7f, t)), 4000, 0.1f).low * Decay(t, tau, 0.002f); }),
                  1.0f);
}

Samples Decision() {
    Oscillator a(Wave::Square), b(Wave::Square);
    Svf lp;
    return Finish(Render(0.2f, [&](float t) {
        const float first = t < 0.06f ? a.Next(MidiToHz(79)) * Decay(t, 0.04f, 0.002f) : 0.0f;
        const float second = t >= 0.06f ? b.Next(MidiToHz(86)) * Decay(t - 0.06f, 0.05f, 0.002f) : 0.0f;
        return lp.Process(first + second, 4500, 0.1f).low;
    }), 1.0f);
}

Samples Select() {
    Oscillator o(Wave::Sine);
    Noise noise(9);
    return Finish(Render(0.07f, [&](float t) { return o.Next(1750) * Decay(t, 0.018f, 0.001f) + 0.2f * noise.Next() * Decay(t, 0.003f, 0.0003f); }),
                  1.0f);
}

// --- gun ----------------------------------------------------------------------------------------

Samples Fire() {
    Oscillator thump(Wave::Sine);
    Noise noise(10);
    Svf hp, lp;
    return Finish(Render(0.12f, [&](float t) {
        const float n = noise.Next();
        const float blast = lp.Process(hp.Process(n, 350, 0.1f).high, Sweep(9000, 1500, 0.08f, t), 0.2f).low * Decay(t, 0.022f, 0.0005f);
        const float body = thump.Next(Sweep(200, 60, 0.06f, t)) * Decay(t, 0.03f, 0.001f);
        return std::tanh(2.2f * (blast + 0.9f * body));
    }), 1.0f);
}

// A metallic click: a noise tick ringing through a resonant band.
float Click(Svf& f, Noise& n, float t, float hz, float tau) { return f.Process(n.Next() * Decay(t, 0.002f, 0.0002f), hz, 0.9f).band * Decay(t, tau, 0.0005f) * 6; }

Samples CompleteReloading() {
    Noise noise(11);
    Svf f1, f2, f3;
    Oscillator thunk(Wave::Sine);
    return Finish(Render(0.3f, [&](float t) {
        float v = Click(f1, noise, t, 2600, 0.03f) + 0.8f * thunk.Next(Sweep(180, 90, 0.05f, t)) * Decay(t, 0.03f);
        if (t > 0.09f) v += Click(f2, noise, t - 0.09f, 3400, 0.04f) + Click(f3, noise, t - 0.09f, 1800, 0.05f) * 0.6f;
        return v;
    }), 0.45f);
}

// Four ratchet clicks over a motor hum of whole cycles: a 0.6 s loop.
Samples Reloading() {
    Noise noise(12);
    Svf clicks[4];
    Oscillator hum(Wave::Triangle);
    Svf lp;
    Samples s = RenderLoop(0.6f, [&](float t) {
        float v = 0.15f * lp.Process(hum.Next(100), 400, 0.1f).low;  // 60 whole cycles per loop
        for (int i = 0; i < 4; ++i) {
            const float u = t - i * 0.15f;
            if (u > 0 && u < 0.12f) v += Click(clicks[i], noise, u, i % 2 ? 2100 : 2900, 0.015f) * (1 - u / 0.12f);
        }
        return v;
    });
    return Finish(s, 0.35f, false);
}

Samples Charging() {
    Oscillator saw(Wave::Saw), sine(Wave::Sine);
    Svf lp;
    return Finish(Render(0.5f, [&](float t) {
        const float vib = 1 + 0.01f * (t / 0.5f) * std::sin(kTwoPi * 14 * t);
        const float f = Sweep(280, 1400, 0.5f, t) * vib;
        const float env = SmoothStep(0, 0.08f, t) * (0.5f + 0.5f * t / 0.5f);
        return (0.35f * lp.Process(saw.Next(f), f * 4, 0.4f).low + 0.6f * sine.Next(f)) * env;
    }), 0.6f);
}

Samples ChargeComplete() {
    Oscillator mod(Wave::Sine), partial(Wave::Sine);
    return Finish(Render(0.42f, [&](float t) {
        const float index = 2.5f * Decay(t, 0.08f);
        const float m = mod.Next(1320 * 3.5f) * index;
        return (std::sin(kTwoPi * 1320 * t + m) + 0.3f * partial.Next(2640) * Decay(t, 0.1f)) * Decay(t, 0.15f, 0.002f);
    }), 0.6f);
}

}  // namespace

void AddEffectSounds(SoundList& out) {
    const std::string d = "Data/Sound/";
    out.push_back({d + "Door/Unlock.wav", Unlock});
    out.push_back({d + "Enemy/EnemyBombAllert.wav", BombAlert});
    out.push_back({d + "Enemy/EnemyBombExplosion.wav", BombExplosion});
    out.push_back({d + "Enemy/EnemyDamage.wav", EnemyDamage});
    out.push_back({d + "Heal/heal.wav", Heal});
    out.push_back({d + "Player/GetZone.wav", GetZone});
    out.push_back({d + "Player/avoid.wav", Avoid});
    out.push_back({d + "Player/damage.wav", PlayerDamage});
    out.push_back({d + "Player/footstep.wav", Footstep});
    out.push_back({d + "Player/getweapon.wav", GetWeapon});
    out.push_back({d + "Player/sliding.wav", Sliding});
    out.push_back({d + "Player/weaponchange.wav", WeaponChange});
    out.push_back({d + "TitleScene/KeySound/cancel.wav", [] { return Blip(0.15f, 880, 330, Wave::Square, 0.05f); }});
    out.push_back({d + "TitleScene/KeySound/decision.wav", Decision});
    out.push_back({d + "TitleScene/KeySound/select.wav", Select});
    out.push_back({d + "Weapon/CompleteReloading.wav", CompleteReloading});
    out.push_back({d + "Weapon/Fire.wav", Fire});
    out.push_back({d + "Weapon/Reloading.wav", Reloading});
    out.push_back({d + "Weapon/charging.wav", Charging});
    out.push_back({d + "Weapon/conpleteCharge.wav", ChargeComplete});
}

}  // namespace assetgen

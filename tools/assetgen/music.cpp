/*
 * Turns short text patterns into timed notes and renders them as one looping track. The Add
 * functions parse a bar's text and append events, timed in beats, to a part. RenderSong then
 * converts beats to samples, renders each event with RenderNote, folds the tails past the loop end
 * back to its start, and mixes the parts by gain. Since events are only appended, a bar can be
 * written to more than once and the notes add up.
 */
#include "tools/assetgen/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

constexpr float kSixteenth = 0.25f;  // in beats

// "C#5", "Eb4", "A3" to a MIDI number; -1 for a rest.
float ParseNote(std::string_view s) {
    if (s.empty() || s[0] == 'r') return -1;
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // Expects a capital or small letter from A to G, the range of the table. "C#5" gives 0 + 1 =
    // 1, then 12 * 6 + 1 = 73; "Bb4" gives 11 - 1 = 10, then 12 * 5 + 10 = 70.
    int n = kSemitone[std::toupper(s[0]) - 'A'];
    size_t i = 1;
    if (i < s.size() && s[i] == '#') { ++n; ++i; }
    else if (i < s.size() && s[i] == 'b') { --n; ++i; }
    // The octave is a single digit, and 4 is assumed when it is left out.
    const int octave = i < s.size() ? s[i] - '0' : 4;
    return static_cast<float>(12 * (octave + 1) + n);
}

// Chord tones from a name: root, then the quality (m, dim, 7, m7, sus4; major when none).
std::vector<float> ParseChord(std::string_view name, int octave) {
    // An accidental belongs to the root, so it is split off before the quality is compared.
    // "C#dim" in octave 3 has root 49 and yields 49, 52 and 55. An unknown quality stays major.
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) ++i;
    const float root = ParseNote(std::string(name.substr(0, i)) + std::to_string(octave));
    const std::string_view q = name.substr(i);
    std::vector<int> iv = {0, 4, 7};
    if (q == "m") iv = {0, 3, 7};
    else if (q == "dim") iv = {0, 3, 6};
    else if (q == "7") iv = {0, 4, 7, 10};
    else if (q == "m7") iv = {0, 3, 7, 10};
    else if (q == "sus4") iv = {0, 5, 7};
    else if (q == "5") iv = {0, 7};
    std::vector<float> out;
    for (int k : iv) out.push_back(root + k);
    return out;
}

float BarBeat(int bar) { return static_cast<float>(bar * 4); }

// --- instruments ----------------------------------------------------------------------------------

struct NoteContext {
    float hz;
    float length;  // seconds the note is held
    float velocity;
    uint64_t seed;
};

// Seconds rendered after the held time. For instruments shaped by Adsr this must be at least the
// release time passed there, such as 0.8 against 0.7 for Pad, or the note would be cut before it
// fades out.
float ReleaseOf(Instrument in) {
    switch (in) {
        case Instrument::Pad: return 0.8f;
        case Instrument::Bell: return 1.2f;
        case Instrument::Crash: return 1.2f;
        case Instrument::Lead:
        case Instrument::SoftLead: return 0.15f;
        default: return 0.3f;
    }
}

// Renders one note (its held time plus its release) into a fresh buffer.
Samples RenderNote(Instrument in, const NoteContext& n) {
    const float total = n.length + ReleaseOf(in);
    Samples s(SampleCount(total));
    Oscillator a(Wave::Saw), b(Wave::Saw, 0.33f), c(Wave::Saw, 0.66f), sq(Wave::Pulse25), sine(Wave::Sine), tri(Wave::Triangle);
    Noise noise(n.seed);
    Svf f1, f2;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / kRate;
        float v = 0;
        switch (in) {
            case Instrument::Lead: {
                // Vibrato of 0.5 percent at 5.5 Hz starts only after 0.18 s, so short notes keep a
                // steady pitch.
                const float vib = t > 0.18f ? 1 + 0.005f * std::sin(kTwoPi * 5.5f * t) : 1.0f;
                const float env = Adsr(t, 0.006f, 0.25f, 0.65f, 0.12f, n.length);
                const float cutoff = 1200 + 3800 * Decay(t, 0.2f);
                v = f1.Process(0.6f * sq.Next(n.hz * vib) + 0.4f * a.Next(n.hz * vib * 1.003f), cutoff, 0.3f).low * env;
                break;
            }
            case Instrument::SoftLead: {
                const float vib = t > 0.25f ? 1 + 0.006f * std::sin(kTwoPi * 5 * t) : 1.0f;
                const float env = Adsr(t, 0.02f, 0.3f, 0.7f, 0.15f, n.length);
                v = (0.7f * tri.Next(n.hz * vib) + 0.3f * sine.Next(n.hz * 2 * vib)) * env;
                break;
            }
            case Instrument::Pad: {
                const float env = Adsr(t, 0.35f, 0.6f, 0.8f, 0.7f, n.length);
                // Three saws detuned by 0.4 percent down and up beat slowly against each other,
                // which gives the pad its width.
                const float x = a.Next(n.hz * 0.996f) + b.Next(n.hz) + c.Next(n.hz * 1.004f);
                v = f1.Process(x, 1100, 0.1f).low * env * 0.4f;
                break;
            }
            case Instrument::Bass: {
                const float env = Adsr(t, 0.004f, 0.2f, 0.7f, 0.05f, n.length);
                const float cutoff = 350 + 1400 * Decay(t, 0.08f);
                v = (f1.Process(a.Next(n.hz), cutoff, 0.35f).low + 0.6f * sine.Next(n.hz)) * env;
                break;
            }
            case Instrument::Pluck: {
                const float env = Decay(t, 0.18f, 0.003f) * (t < n.length + 0.2f ? 1.0f : 0.0f);
                v = f1.Process(sq.Next(n.hz), 800 + 3500 * Decay(t, 0.06f), 0.2f).low * env;
                break;
            }
            case Instrument::Bell: {
                // Frequency modulation: a sine at 3.5 times the pitch bends the phase of the main
                // one. The ratio is not whole, so the overtones are inharmonic like a bell's, and
                // they fade sooner than the tone itself.
                const float m = std::sin(kTwoPi * n.hz * 3.5f * t) * 1.8f * Decay(t, 0.25f);
                v = std::sin(kTwoPi * n.hz * t + m) * Decay(t, 0.5f, 0.003f);
                break;
            }
            case Instrument::Kick: {
                // The pitch drops from 155 Hz at the start to about 85 Hz after 0.03 s and settles
                // near 45 Hz. The note's own pitch is not used.
                const float f = 45 + 110 * std::exp(-t / 0.03f);
                v = sine.Next(f) * Decay(t, 0.22f, 0.001f) + 0.3f * noise.Next() * Decay(t, 0.004f, 0.0005f);
                break;
            }
            case Instrument::Snare: {
                const float body = sine.Next(190 - 30 * std::min(1.0f, t / 0.05f)) * Decay(t, 0.05f, 0.001f);
                const float rattle = f1.Process(noise.Next(), 2000, 0.2f).band * Decay(t, 0.12f, 0.001f);
                v = 0.6f * body + 1.6f * rattle;
                break;
            }
            case Instrument::HatClosed:
            case Instrument::HatOpen: {
                const float tau = in == Instrument::HatClosed ? 0.025f : 0.16f;
                v = f1.Process(noise.Next(), 7500, 0.2f).high * Decay(t, tau, 0.0008f);
                break;
            }
            case Instrument::Crash: {
                const float x = noise.Next();
                v = (f1.Process(x, 5000, 0.1f).high + 0.5f * f2.Process(x, 3200, 0.4f).band) * Decay(t, 0.6f, 0.002f);
                break;
            }
        }
        s[i] = v * n.velocity;
    }
    FadeEnds(s, 0.0015f, 0.01f);
    return s;
}

}  // namespace

void AddMelody(Part& part, int bar, std::string_view notes, float velocity, float transpose) {
    float beat = BarBeat(bar);
    size_t pos = 0;
    while (pos < notes.size()) {
        while (pos < notes.size() && notes[pos] == ' ') ++pos;
        // For the last token find returns npos, which min turns into the end of the text.
        const size_t end = std::min(notes.find(' ', pos), notes.size());
        const std::string_view token = notes.substr(pos, end - pos);
        pos = end;
        if (token.empty()) continue;
        const size_t colon = token.find(':');
        // Every token needs a number after its colon, because stof throws without one. "E5:4"
        // lasts 4 * 0.25 = 1 beat.
        const float len = std::stof(std::string(token.substr(colon + 1))) * kSixteenth;
        const float midi = ParseNote(token.substr(0, colon));
        // A rest adds no event but still moves the beat on. The note sounds for 92 percent of its
        // slot, so repeated notes stay separate, while the next start uses the full length.
        if (midi >= 0) part.notes.push_back({beat, len * 0.92f, midi + transpose, velocity});
        beat += len;
    }
}

void AddChord(Part& part, int bar, std::string_view chord, int octave, float sixteenths, float velocity,
              float offsetSixteenths) {
    for (float m : ParseChord(chord, octave))
        part.notes.push_back({BarBeat(bar) + offsetSixteenths * kSixteenth, sixteenths * kSixteenth, m, velocity});
}

// Each character is one sixteenth: a digit picks a chord tone counted from 0, and '.' is silent. A
// digit beyond the last tone gives the root an octave up, so '4' on "Am" in octave 4 gives 69 + 12
// = 81.
void AddArpeggio(Part& part, int bar, std::string_view chord, int octave, std::string_view order, float velocity) {
    const std::vector<float> tones = ParseChord(chord, octave);
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == '.') continue;
        const int k = order[i] - '0';
        const float midi = k < static_cast<int>(tones.size()) ? tones[k] : tones[0] + 12;
        part.notes.push_back({BarBeat(bar) + i * kSixteenth, kSixteenth * 1.5f, midi, velocity});
    }
}

// A note runs on through the '-' characters after it, so "R---" is one event of 4 * 0.25 * 0.9 =
// 0.9 beats. The fifth is always seven semitones above the root, whatever the chord quality.
void AddBassLine(Part& part, int bar, std::string_view chord, int octave, std::string_view pattern, float velocity) {
    const std::vector<float> tones = ParseChord(chord, octave);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '.' || c == '-') continue;
        float midi = tones[0];
        if (c == 'F') midi = tones[0] + 7;
        if (c == 'O') midi = tones[0] + 12;
        size_t len = 1;
        while (i + len < pattern.size() && pattern[i + len] == '-') ++len;
        part.notes.push_back({BarBeat(bar) + i * kSixteenth, len * kSixteenth * 0.9f, midi, velocity});
    }
}

void AddDrumBar(Part& part, int bar, std::string_view pattern, float velocity) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == 'x') part.notes.push_back({BarBeat(bar) + i * kSixteenth, kSixteenth, 0, velocity});
        if (pattern[i] == 'o') part.notes.push_back({BarBeat(bar) + i * kSixteenth, kSixteenth, 0, velocity * 0.5f});
    }
}

Samples RenderSong(const Song& song) {
    const double secondsPerBeat = 60.0 / song.bpm;
    const int loop = static_cast<int>(std::lround(song.bars * 4 * secondsPerBeat * kRate));
    Samples mix(loop, 0.0f);
    uint64_t seed = 1;
    for (const Part& part : song.parts) {
        // The three spare seconds hold the tails of notes near the loop end. The longest release
        // is 1.2 s, so a note that ends inside the loop fits.
        Samples track(loop + SampleCount(3), 0.0f);
        for (const NoteEvent& e : part.notes) {
            // A new seed for each event varies the noise from hit to hit, yet every run gives the
            // same samples. Adding or reordering notes shifts the seeds of later ones.
            const NoteContext ctx{MidiToHz(e.midi), static_cast<float>(e.beats * secondsPerBeat), e.velocity, seed++};
            // The start is computed from the absolute beat rather than summed note by note, so
            // rounding errors do not build up.
            const int start = static_cast<int>(std::lround(e.beat * secondsPerBeat * kRate));
            MixInto(track, RenderNote(part.instrument, ctx), start);
        }
        WrapTail(track, loop);
        // The echo follows the fold, so the wrapped tails are echoed too. Its delay is three
        // quarters of a beat, 0.3 s at 150 BPM.
        if (part.echo > 0) LoopEcho(track, static_cast<float>(secondsPerBeat * 0.75), 0.35f, part.echo);
        for (int i = 0; i < loop; ++i) mix[i] += track[i] * part.gain;
    }
    // The peak is brought to 1 first so that the clipping drive acts alike however many parts were
    // summed. The last step sets the final level and leaves headroom below full scale.
    NormalizePeak(mix, 1.0f);
    SoftClip(mix, 1.4f);
    NormalizePeak(mix, 0.89f);
    return mix;
}

}  // namespace assetgen

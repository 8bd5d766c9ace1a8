#pragma once

#include <string_view>
#include <vector>

#include "tools/assetgen/synth.h"

// A small sequencer for the four music tracks: parts of note events in beats, rendered with a
// handful of synthesised instruments and folded into a seamless loop.
namespace assetgen {

enum class Instrument { Lead, SoftLead, Pad, Bass, Pluck, Bell, Kick, Snare, HatClosed, HatOpen, Crash };

struct NoteEvent {
    float beat;     // start, in beats from the top of the loop
    float beats;    // length
    float midi;     // pitch (ignored by drums)
    float velocity;
};

struct Part {
    explicit Part(Instrument in, float partGain = 1, float echoMix = 0) : instrument(in), gain(partGain), echo(echoMix) {}

    Instrument instrument;
    float gain;
    float echo;  // feedback echo mix, for leads
    std::vector<NoteEvent> notes;
};

struct Song {
    float bpm = 120;
    int bars = 16;  // 4/4; the loop is exactly this long
    std::vector<Part> parts;
};

// Writing parts bar by bar. Lengths are in sixteenth notes.
//   melody: "E5:4 G5:2 r:2 ..." (note name with octave, or r for a rest)
//   chords: "Am", "F", "C#dim", "Bb"... (root position around the given octave)
//   bass:   one character per sixteenth: R root, F fifth, O octave, '-' holds, '.' rest
//   drums:  one character per sixteenth: x hit, o soft hit, '.' nothing
void AddMelody(Part& part, int bar, std::string_view notes, float velocity = 1, float transpose = 0);
void AddChord(Part& part, int bar, std::string_view chord, int octave, float sixteenths = 16, float velocity = 1,
              float offsetSixteenths = 0);
void AddArpeggio(Part& part, int bar, std::string_view chord, int octave, std::string_view order, float velocity = 1);
void AddBassLine(Part& part, int bar, std::string_view chord, int octave, std::string_view pattern, float velocity = 1);
void AddDrumBar(Part& part, int bar, std::string_view pattern, float velocity = 1);

Samples RenderSong(const Song& song);

}  // namespace assetgen

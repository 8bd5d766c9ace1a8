// The four music tracks, each a short composition that loops seamlessly:
//   title  - A minor, 96 BPM, 16 bars (40 s): pad, arpeggio and a soft lead over light drums;
//   game   - E minor, 128 BPM, 32 bars (60 s): driving bass and drums, two melodies and a bridge;
//   boss   - D minor, 150 BPM, 24 bars (38 s): pounding sixteenth bass, stabs, a tense lead;
//   clear  - C major, 120 BPM, 16 bars (32 s): a bright fanfare melody over a march.
#include <array>
#include <string>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/music.h"

namespace assetgen {
namespace {

// Writes one chord per bar from bar 0, each held for the full 16 sixteenths. The array size sets
// the number of bars, so it should match the song's bar count.
template <size_t N>
void Chords(Part& part, const std::array<const char*, N>& bars, int octave, float velocity = 1) {
    for (size_t b = 0; b < N; ++b) AddChord(part, static_cast<int>(b), bars[b], octave, 16, velocity);
}

// --- title ---------------------------------------------------------------------------------------

Samples TitleMusic() {
    // One chord per bar. The pad, arpeggio and bass all read this table by bar number, so changing
    // an entry moves the three together.
    const std::array<const char*, 16> chords = {"Am", "F", "C", "G", "Am", "F", "C", "E", "Am", "F", "C", "G", "Am", "F", "G", "E"};
    Song song{96, 16, {}};
    Part pad{Instrument::Pad, 0.4f};
    Chords(pad, chords, 3);
    Part arp{Instrument::Pluck, 0.22f};
    Part bass{Instrument::Bass, 0.5f};
    for (int b = 0; b < 16; ++b) {
        // These chords are all triads, so '4' in the order lies past the last tone and plays the
        // root an octave up. The first four bars are softer because the lead and drums have not
        // entered yet.
        AddArpeggio(arp, b, chords[b], 4, "0124210401242104", b < 4 ? 0.6f : 0.8f);
        AddBassLine(bass, b, chords[b], 2, "R-------O---F---");
    }
    Part lead{Instrument::SoftLead, 0.5f, 0.25f};
    // One string per bar. The lengths in each add up to 16; AddMelody does not check this, and a
    // longer bar would run over the start of the next.
    const std::array<const char*, 12> melody = {
        "E5:4 A5:4 G5:2 E5:2 C5:4", "D5:4 C5:2 A4:2 F4:8",      "G4:2 C5:2 E5:4 G5:4 E5:4", "B4:6 G#4:2 E4:8",
        "A4:2 C5:2 E5:2 A5:2 G5:4 E5:4", "F5:4 E5:2 D5:2 C5:4 A4:4", "G4:4 C5:4 D5:2 E5:2 G5:4", "D5:4 B4:4 G4:8",
        "E5:4 A5:4 B5:2 C6:2 B5:4", "A5:4 F5:4 E5:2 D5:2 C5:4", "D5:4 G5:4 F5:2 E5:2 D5:4", "B4:4 G#4:4 E4:8"};
    // The lead enters in bar 4, so entry 0 belongs to chord 4 and entry 11 to the last bar.
    for (int b = 0; b < 12; ++b) AddMelody(lead, b + 4, melody[b]);
    Part kick{Instrument::Kick, 0.6f}, snare{Instrument::Snare, 0.45f}, hat{Instrument::HatClosed, 0.22f};
    for (int b = 4; b < 16; ++b) {
        AddDrumBar(kick, b, "x.......x.....x.");
        AddDrumBar(snare, b, "....x.......x...");
        if (b >= 8) AddDrumBar(hat, b, "x.o.x.o.x.o.x.o.");
    }
    // This comes on top of the pattern the loop already wrote for bar 15. The hits at steps 4 and
    // 12 are therefore layered, and the two soft ones at steps 14 and 15 are new.
    AddDrumBar(snare, 15, "....x.......x.oo");
    // The list copies the parts, so it has to come after all the notes have been added.
    song.parts = {pad, arp, bass, lead, kick, snare, hat};
    return RenderSong(song);
}

// --- game ----------------------------------------------------------------------------------------

Samples GameMusic() {
    // Four rows of eight bars. The section tests below rely on this layout: bars 8 to 15 are the
    // second row and bars 24 to 31 the bridge.
    const std::array<const char*, 32> chords = {
        "Em", "C", "D", "B",  "Em", "C", "D", "B",    // A
        "C",  "D", "Em", "Em", "C", "D", "B", "B",    // B
        "Em", "C", "D", "B",  "Em", "C", "D", "B",    // A again, with a second voice
        "Am", "Em", "C", "D", "Am", "Em", "B", "B"};  // bridge
    Song song{128, 32, {}};
    Part pad{Instrument::Pad, 0.25f};
    Chords(pad, chords, 3);
    Part bass{Instrument::Bass, 0.6f};
    Part arp{Instrument::Pluck, 0.18f};
    for (int b = 0; b < 32; ++b) {
        const bool bridge = b >= 24;
        AddBassLine(bass, b, chords[b], 2, bridge ? "R---R---R---O-R-" : "R.RO.RR.R.RO.RFO");
        // The arpeggio plays only in the second section and the bridge, which makes those stand
        // apart from the two outer melody sections.
        if (bridge || (b >= 8 && b < 16)) AddArpeggio(arp, b, chords[b], 4, "0120412041204120", 0.8f);
    }
    const std::array<const char*, 8> melodyA = {
        "E5:3 G5:3 B5:2 A5:2 G5:2 F#5:2 E5:2", "G5:4 E5:2 C5:2 E5:4 G5:4", "F#5:3 A5:3 D6:2 C6:2 A5:2 F#5:4",
        "D#5:4 F#5:4 B5:8",                    "E5:3 G5:3 B5:2 E6:4 D6:2 B5:2", "C6:4 B5:2 A5:2 G5:4 E5:4",
        "F#5:2 G5:2 A5:4 B5:2 A5:2 F#5:4",     "D#5:6 B4:2 r:8"};
    const std::array<const char*, 8> melodyB = {
        "G5:6 E5:2 C5:4 E5:4", "A5:6 F#5:2 D5:4 F#5:4", "B5:8 A5:4 G5:4",   "E5:12 r:4",
        "G5:4 A5:4 B5:4 C6:4", "D6:6 C6:2 B5:4 A5:4",   "B5:8 A5:4 F#5:4", "D#5:8 F#5:8"};
    Part lead{Instrument::Lead, 0.42f, 0.22f};
    Part second{Instrument::SoftLead, 0.25f};
    // Each pass fills one bar in three sections at once, so the lead covers bars 0 to 23 and is
    // silent in the bridge.
    for (int b = 0; b < 8; ++b) {
        AddMelody(lead, b, melodyA[b]);
        AddMelody(lead, b + 8, melodyB[b]);
        AddMelody(lead, b + 16, melodyA[b]);
        // The second voice doubles the returning melody an octave lower and softer: E5 is 76, so
        // it plays 64 at velocity 0.8.
        AddMelody(second, b + 16, melodyA[b], 0.8f, -12);
    }
    Part kick{Instrument::Kick, 0.65f}, snare{Instrument::Snare, 0.6f}, hat{Instrument::HatClosed, 0.24f},
        open{Instrument::HatOpen, 0.12f}, crash{Instrument::Crash, 0.25f};
    for (int b = 0; b < 32; ++b) {
        const bool bridge = b >= 24;
        AddDrumBar(kick, b, bridge ? "x.......x......." : "x...x...x...x...");
        AddDrumBar(snare, b, bridge ? "........x......." : "....x.......x...");
        // The busier section adds soft hits at half velocity between the regular ones, turning
        // eighths into sixteenths.
        AddDrumBar(hat, b, b >= 8 && b < 16 ? "xoxoxoxoxoxoxoxo" : "x.x.x.x.x.x.x.x.");
        // The open hat falls on steps 2, 6, 10 and 14, halfway between the four kicks of the bar.
        if (!bridge) AddDrumBar(open, b, "..x...x...x...x.");
    }
    // A crash marks the first beat of each eight-bar section. The one in bar 0 also covers the
    // point where the track loops.
    for (int b : {0, 8, 16, 24}) AddDrumBar(crash, b, "x...............");
    // The three fills lead into bar 8, bar 16 and the return to bar 0. They add to the regular
    // snare, so steps present in both patterns are layered.
    AddDrumBar(snare, 7, "....x.......xoxx");
    AddDrumBar(snare, 15, "....x...x.x.xxxx");
    AddDrumBar(snare, 31, "....x...xoxoxxxx");
    song.parts = {pad, bass, arp, lead, second, kick, snare, hat, open, crash};
    return RenderSong(song);
}

// --- boss ----------------------------------------------------------------------------------------

Samples BossMusic() {
    // Eight chords played three times over the 24 bars, picked with b % 8. Bar 13, for example,
    // uses entry 5.
    const std::array<const char*, 8> cycle = {"Dm", "Dm", "Eb", "Eb", "Dm", "Dm", "Bb", "A"};
    Song song{150, 24, {}};
    Part bass{Instrument::Bass, 0.65f};
    Part stab{Instrument::Pad, 0.6f};
    Part kick{Instrument::Kick, 0.6f}, snare{Instrument::Snare, 0.65f}, hat{Instrument::HatClosed, 0.22f},
        crash{Instrument::Crash, 0.25f};
    for (int b = 0; b < 24; ++b) {
        const char* chord = cycle[b % 8];
        // The '-' at step 12 holds the root struck at step 11, so the bass skips the fourth beat
        // and pushes into it from just before.
        AddBassLine(bass, b, chord, 2, "RRORRRORRROR-OFO");
        // A stab on the downbeat and two on the offbeats.
        AddChord(stab, b, chord, 4, 2, 1.0f);
        // Offsets 6 and 10 sixteenths are beats 1.5 and 2.5 of the bar. In bar 1 these two stabs
        // therefore start at beats 5.5 and 6.5.
        AddChord(stab, b, chord, 4, 1, 0.7f, 6);
        AddChord(stab, b, chord, 4, 1, 0.7f, 10);
        AddDrumBar(kick, b, b < 4 ? "x...x...x...x..." : "x..x..x.x..x..x.");
        // The first four bars have no snare and a plain kick on each beat. A pattern made only of
        // dots adds no events.
        AddDrumBar(snare, b, b < 4 ? "................" : "....x.......x...");
        AddDrumBar(hat, b, "xoxoxoxoxoxoxoxo");
    }
    const std::array<const char*, 8> melody = {
        "D5:2 F5:2 A5:4 G#5:2 A5:2 F5:4", "D5:2 F5:2 A5:2 D6:2 C6:4 A5:4", "Eb5:2 G5:2 Bb5:4 A5:2 G5:2 Eb5:4",
        "G5:4 Bb5:4 D6:4 Eb6:4",          "D6:4 A5:4 F5:4 D5:4",           "E5:2 F5:2 G#5:4 A5:8",
        "Bb5:4 A5:2 G5:2 F5:4 D5:4",      "C#5:4 E5:4 A5:8"};
    Part lead{Instrument::Lead, 0.4f, 0.2f};
    Part fourth{Instrument::Lead, 0.22f};
    // The lead waits until bar 8, where the chord cycle starts again, so entry b always sounds
    // over chord b of the cycle.
    for (int b = 0; b < 8; ++b) {
        AddMelody(lead, b + 8, melody[b]);
        // The second pass is raised an octave, and the other voice plays the same line five
        // semitones above the written pitch. A written D5, 74, sounds as 86 and 79 together, seven
        // semitones apart.
        AddMelody(lead, b + 16, melody[b], 1, 12);
        AddMelody(fourth, b + 16, melody[b], 0.8f, 5);
    }
    for (int b : {0, 8, 16}) AddDrumBar(crash, b, "x...............");
    // A run of eight sixteenths in the last bar drives back into the loop start.
    AddDrumBar(snare, 23, "....x...xxxxxxxx");
    song.parts = {bass, stab, lead, fourth, kick, snare, hat, crash};
    return RenderSong(song);
}

// --- game clear ----------------------------------------------------------------------------------

Samples ClearMusic() {
    const std::array<const char*, 16> chords = {"C", "G", "Am", "F", "C", "G", "F", "G", "F", "G", "Em", "Am", "F", "G", "C", "C"};
    Song song{120, 16, {}};
    Part pad{Instrument::Pad, 0.3f};
    Chords(pad, chords, 3);
    Part bass{Instrument::Bass, 0.55f};
    Part bells{Instrument::Bell, 0.14f};
    for (int b = 0; b < 16; ++b) {
        AddBassLine(bass, b, chords[b], 2, "R---F---R---F-O-");
        // One bell per beat, going up the triad and back. Each is held for only 1.5 sixteenths,
        // about 0.19 s here, but the bell's decay ignores that length and rings on through its 1.2
        // s release.
        AddArpeggio(bells, b, chords[b], 5, "0...1...2...1...", 0.8f);
    }
    // Each of the 16 strings fills its bar with 16 sixteenths. The last one rests for half the bar
    // and then climbs G, A, B as a pickup into bar 0 when the track loops.
    const std::array<const char*, 16> melody = {
        "E5:4 G5:4 C6:6 B5:2", "D6:4 B5:4 G5:8",       "A5:4 C6:4 E6:4 D6:4",       "C6:6 A5:2 F5:8",
        "E5:4 G5:4 C6:4 E6:4", "D6:6 C6:2 B5:4 G5:4",  "A5:4 C6:4 F6:4 E6:2 D6:2", "D6:8 B5:8",
        "A5:4 G5:2 F5:2 A5:4 C6:4", "B5:4 A5:2 G5:2 B5:4 D6:4", "E6:4 D6:2 C6:2 B5:4 G5:4", "A5:8 C6:4 E6:4",
        "F6:4 E6:4 D6:4 C6:4", "D6:4 E6:2 D6:2 B5:4 G5:4", "C6:16",                    "r:8 G5:2 A5:2 B5:4"};
    Part lead{Instrument::Lead, 0.4f, 0.2f};
    for (int b = 0; b < 16; ++b) AddMelody(lead, b, melody[b]);
    Part kick{Instrument::Kick, 0.65f}, snare{Instrument::Snare, 0.55f}, hat{Instrument::HatClosed, 0.2f},
        crash{Instrument::Crash, 0.22f};
    for (int b = 0; b < 16; ++b) {
        AddDrumBar(kick, b, "x.......x.......");
        // Bars 3, 7, 11 and 15 close a four-bar phrase with two extra hits. The pattern is swapped
        // here rather than added later, so no hit is layered.
        AddDrumBar(snare, b, b % 4 == 3 ? "....x.......x.xx" : "....x.......x...");
        AddDrumBar(hat, b, "x.x.x.x.x.x.x.x.");
    }
    for (int b : {0, 8}) AddDrumBar(crash, b, "x...............");
    song.parts = {pad, bass, bells, lead, kick, snare, hat, crash};
    return RenderSong(song);
}

}  // namespace

// The track functions are passed without being called: MakeSound runs them later on a worker
// thread. The true flag makes GenerateAll queue them ahead of the other sounds.
void AddMusic(SoundList& out) {
    out.push_back({"Data/Sound/TitleScene/TitleSound.wav", TitleMusic, true});
    out.push_back({"Data/Sound/GameScene/GameSound.wav", GameMusic, true});
    out.push_back({"Data/Sound/GameScene/BossBGM.wav", BossMusic, true});
    out.push_back({"Data/Sound/GameScene/GameClearBGM.wav", ClearMusic, true});
}

}  // namespace assetgen

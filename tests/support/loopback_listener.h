// Hears what the loopback sound device renders (its left channel), so that a
// test can tell how loud and at what pitch the game plays a sound: the game's
// sound is compared with the same file played on a fresh voice at volume 1
// and pitch 0, over the same number of audio updates.
#pragma once

namespace test_support {

struct Heard {
    double level = 0.0;      // RMS of the samples; 0 for silence
    double frequency = 0.0;  // in Hz, from the rising zero crossings
};

// Runs audio updates (each renders 1/60 s) and hears only what they rendered.
Heard HearUpdates(int updates);

// The sound of the resource cache at this path, played alone at volume 1 and
// pitch 0 for that many updates, then stopped. Hear it before the game's own
// sound starts, so that nothing else sounds meanwhile.
Heard HearAtFullVolume(const char* path, int updates);

}  // namespace test_support

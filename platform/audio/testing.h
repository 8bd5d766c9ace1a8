// Hooks that let a test run the audio engine on the loopback device whatever
// the machine has, read back what it rendered, or make the library fail.
// Nothing in the game calls these.
#pragma once

#include <chrono>
#include <vector>

namespace platform::audio::testing {

// The loopback device's format and what one Update renders (1/60 s).
inline constexpr int kLoopbackRate = 48000;
inline constexpr int kLoopbackChannels = 2;
inline constexpr int kFramesPerUpdate = kLoopbackRate / 60;

// Engines created while set skip the output device and render on loopback.
void ForceLoopbackDevice(bool force);
// Engines created while set fail as a library without any context would.
void FailEngineCreation(bool fail);
// While set, every device open waits, as in a sound system that never answers;
// clearing it lets the waiting opens go on. Reset clears it too.
void BlockDeviceOpen(bool block);
// Waits until no device open is under way, abandoned ones included (a test
// lets them go on before it ends, so that none runs into the program's exit);
// false when one still was at the limit.
bool WaitForDeviceOpens(std::chrono::milliseconds limit);

// While capturing, every loopback render is appended here: interleaved stereo
// floats in -1..1, kFramesPerUpdate frames per Update.
void CaptureRenderedSamples(bool capture);
const std::vector<float>& RenderedSamples();
void ClearRenderedSamples();

// Back to the defaults; clears the captured samples and lets blocked opens go on.
void Reset();

}  // namespace platform::audio::testing

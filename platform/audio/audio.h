// Sound output over OpenAL Soft: one engine with a per-frame update, sounds
// decoded from WAV files, and voices that play them (loop, immediate stop,
// volume, pitch in octaves, playing state).
//
// Without an output device the engine renders into OpenAL Soft's loopback
// device and throws the samples away in Update, so voices still advance and
// end and every call keeps working; only a library that cannot give a context
// at all makes Create fail. When the library has not opened a device within
// kDeviceOpenBound, the engine is silent for good: it makes no call
// into the library, and its voices advance and end as on the loopback device.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/simple_math.h"

namespace platform::audio {

namespace detail {
struct Context;
struct Buffer;

// Where a voice of a silent engine is in its sound.
struct SilentVoice {
    bool playing = false;
    bool loop = false;
    double position = 0.0;    // in frames of the sound, at the clock `since`
    double pitch = 1.0;       // frequency ratio
    std::uint64_t since = 0;  // the engine's silent clock
};
}  // namespace detail

// How long the start of the game waits for the sound device.
inline constexpr std::chrono::milliseconds kDeviceOpenBound{2000};

// Listener and emitter orientation of the 3D interface; nothing mixes with them.
struct Listener {
    Float3 position{0.0f, 0.0f, 0.0f};
    Float3 front{0.0f, 0.0f, -1.0f};
    Float3 top{0.0f, 1.0f, 0.0f};
};

struct Emitter {
    Float3 position{0.0f, 0.0f, 0.0f};
    Float3 front{0.0f, 0.0f, -1.0f};
    Float3 top{0.0f, 1.0f, 0.0f};
};

class Engine {
public:
    // Null only when the library offers no context, not even without output.
    // Waits at most kDeviceOpenBound for the library.
    static std::unique_ptr<Engine> Create();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Once a frame. Renders one frame of samples when there is no output
    // device (a silent engine counts them). False when the output device was
    // lost.
    bool Update();
    bool HasOutputDevice() const;

private:
    explicit Engine(std::shared_ptr<detail::Context> context);
    friend class Sound;

    std::shared_ptr<detail::Context> context;
};

// One decoded WAV file in an OpenAL buffer. Outliving the engine is allowed:
// the sound then holds nothing.
class Sound {
public:
    // Null when the file is missing, truncated or not a WAV format SDL reads.
    static std::unique_ptr<Sound> LoadWav(const Engine& engine, std::u16string_view path);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

private:
    explicit Sound(std::shared_ptr<detail::Buffer> buffer);
    friend class Voice;

    std::shared_ptr<detail::Buffer> buffer;
};

// One OpenAL source playing a sound. Once the engine is gone every call does
// nothing and IsPlaying is false.
class Voice {
public:
    // Null when the sound's engine is gone or no source could be made.
    static std::unique_ptr<Voice> Create(const Sound& sound);
    // Stops at once.
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // From the start, forever when loop is set.
    void Play(bool loop);
    // At once, without a release phase.
    void Stop();
    // 1 is the file's own level.
    void SetVolume(float volume);
    // Octaves from -1 to 1 (the frequency ratio 2^octaves).
    void SetPitch(float octaves);
    bool IsPlaying() const;

private:
    Voice(std::weak_ptr<detail::Context> context, std::shared_ptr<detail::Buffer> buffer,
          unsigned int source);
    double SilentPosition(const detail::Context& owner) const;

    std::weak_ptr<detail::Context> context;
    std::shared_ptr<detail::Buffer> buffer;  // kept until the source is deleted
    unsigned int source = 0;
    detail::SilentVoice silent;
};

}  // namespace platform::audio

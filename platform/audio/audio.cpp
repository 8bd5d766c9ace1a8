/*
 * Plays decoded WAV data through OpenAL Soft. Engine::Create opens a device and makes its context
 * current for the process, which is why the al calls in Sound and Voice name no context. The
 * engine owns the Context, while buffers and voices hold weak pointers and check them before
 * touching OpenAL, so they may outlive the engine. The usual order is engine, sound, voice, Play,
 * with Update once a frame; on the loopback device sound advances only inside Update.
 */
#include "platform/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "platform/audio/detail/test_state.h"
#include "platform/audio/testing.h"
#include "platform/audio/wav_decoder.h"
#include "platform/system.h"

namespace platform::audio::detail {

// One device with its context, and every buffer and source made on it, so
// that closing the engine can free them before the device goes.
struct Context {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Doubles as the mode flag: null means a real output device, and Update and HasOutputDevice
    // decide by it.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback only
    // Names still alive. Voice and Buffer erase their own on destruction, so ~Context frees just
    // what is left and nothing twice.
    std::set<ALuint> sources;
    std::set<ALuint> buffers;
    std::vector<float> scratch;

    Context() = default;
    // A copy would delete the same sources, buffers and device a second time.
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, and a
    // device cannot be closed while it has a context. The null checks let this also clean up after
    // an opening that failed halfway.
    ~Context() {
        if (context != nullptr) {
            for (ALuint source : sources) {
                alSourceStop(source);
                alDeleteSources(1, &source);
            }
            for (ALuint buffer : buffers) alDeleteBuffers(1, &buffer);
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) alcCloseDevice(device);
    }
};

// Shared by a Sound and the voices made from it. The last of them to go deletes the OpenAL buffer,
// so a sound may be destroyed while a voice is still playing it.
struct Buffer {
    std::weak_ptr<Context> context;
    ALuint id = 0;

    ~Buffer() {
        // If the lock fails, ~Context has already deleted this buffer along with the others.
        if (auto owner = context.lock()) {
            alDeleteBuffers(1, &id);
            owner->buffers.erase(id);
        }
    }
};

}  // namespace platform::audio::detail

namespace platform::audio {

using detail::Context;

namespace {

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft reports a missing sound card on standard error, and so does the
// ALSA library it tries; the game logs nothing, so both are told to keep
// quiet. A level the user set in ALSOFT_LOGLEVEL still holds.
void QuietLibraryReports() {
    static bool done = false;
    if (done) return;
    done = true;
    // The last argument 0 keeps an existing value. This must precede the first OpenAL call, since
    // the library reads the variable when it starts up.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback");  // loads the backends
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so this works
    // only after the backends were loaded above.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (alsa == nullptr) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr) set(&IgnoreAlsaError);
    // Drops just the reference taken by dlopen here; the library stays loaded through its other
    // user, and the handler with it.
    dlclose(alsa);
}

// OpenAL Soft gives a context 256 sources unless asked for more, and every
// voice of the game holds one from its creation: a bomb launcher alone holds
// 101. The most crowded floor the spawning allows holds 144 launchers, about
// 14,600 voices with the doors, the scene and the player; a source that is
// not asked for costs nothing.
constexpr ALCint kMonoSources = 16384;
constexpr ALCint kStereoSources = 64;

// On failure nothing is freed here: whatever was created stays in the Context, whose destructor
// cleans it up when the caller drops it.
bool MakeCurrent(Context& context, const ALCint* attributes) {
    context.context = alcCreateContext(context.device, attributes);
    return context.context != nullptr && alcMakeContextCurrent(context.context) == ALC_TRUE;
}

std::shared_ptr<Context> OpenOutputDevice() {
    auto context = std::make_shared<Context>();
    context->device = alcOpenDevice(nullptr);
    const ALCint attributes[] = {ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources, 0};
    if (context->device == nullptr || !MakeCurrent(*context, attributes)) return nullptr;
    return context;
}

std::shared_ptr<Context> OpenLoopbackDevice() {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
    // Loopback functions belong to an extension, so they are looked up at run time, and all three
    // must be found before a device is opened.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || isSupported == nullptr || render == nullptr) return nullptr;

    auto context = std::make_shared<Context>();
    context->device = openLoopback(nullptr);
    if (context->device == nullptr) return nullptr;
    // The device has to accept the format before a context is created with it in the attributes.
    if (isSupported(context->device, testing::kLoopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) !=
        ALC_TRUE) {
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,     ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,            testing::kLoopbackRate,
                                 ALC_MONO_SOURCES,         kMonoSources,
                                 ALC_STEREO_SOURCES,       kStereoSources,
                                 0};
    if (!MakeCurrent(*context, attributes)) return nullptr;
    context->renderSamples = render;
    // One Update's worth of interleaved samples: 48000 / 60 = 800 frames of 2 channels, 1600
    // floats.
    context->scratch.resize(testing::kFramesPerUpdate * testing::kLoopbackChannels);
    return context;
}

bool IsConnected(ALCdevice* device) {
    // Without this extension a lost device cannot be noticed, so it counts as connected.
    if (alcIsExtensionPresent(device, "ALC_EXT_disconnect") != ALC_TRUE) return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected == ALC_TRUE;
}

}  // namespace

Engine::Engine(std::shared_ptr<Context> context) : context(std::move(context)) {}

Engine::~Engine() = default;

// Tries the output device first and falls back to loopback. The test flags are read here only, so
// changing them does not affect an engine that already exists.
std::unique_ptr<Engine> Engine::Create() {
    auto& test = detail::Test();
    if (test.failEngine) return nullptr;
    QuietLibraryReports();
    std::shared_ptr<Context> context;
    if (!test.forceLoopback) context = OpenOutputDevice();
    if (!context) context = OpenLoopbackDevice();
    if (!context) return nullptr;
    // The game's voices are flat: no distance, no panning.
    alDistanceModel(AL_NONE);
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<Engine>(new Engine(std::move(context)));
}

bool Engine::Update() {
    if (context->renderSamples == nullptr) return IsConnected(context->device);
    // Rendering is what moves loopback voices forward, by 1/60 s per call however much real time
    // has passed. Without it a voice that is not looping would never end.
    context->renderSamples(context->device, context->scratch.data(), testing::kFramesPerUpdate);
    auto& test = detail::Test();
    if (test.capture) {
        test.rendered.insert(test.rendered.end(), context->scratch.begin(),
                             context->scratch.end());
    }
    return true;
}

bool Engine::HasOutputDevice() const { return context->renderSamples == nullptr; }

Sound::Sound(std::shared_ptr<detail::Buffer> buffer) : buffer(std::move(buffer)) {}

Sound::~Sound() = default;

std::unique_ptr<Sound> Sound::LoadWav(const Engine& engine, std::u16string_view path) {
    const std::optional<detail::Pcm16> pcm = detail::DecodeWavFile(WideToUtf8(path));
    if (!pcm) return nullptr;

    // Clears any older error, so that the check after alGenBuffers reports this call alone.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    const ALenum format = pcm->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // samples counts both channels: one second of stereo at 44100 Hz is 88200 samples, or 176400
    // bytes.
    const auto bytes = static_cast<ALsizei>(pcm->samples.size() * sizeof(std::int16_t));
    // OpenAL copies the samples, so pcm may go out of scope afterwards.
    alBufferData(id, format, pcm->samples.data(), bytes, pcm->rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return nullptr;
    }
    engine.context->buffers.insert(id);
    auto buffer = std::make_shared<detail::Buffer>();
    buffer->context = engine.context;
    buffer->id = id;
    return std::unique_ptr<Sound>(new Sound(std::move(buffer)));
}

Voice::Voice(std::weak_ptr<Context> context, std::shared_ptr<detail::Buffer> buffer,
             unsigned int source)
    : context(std::move(context)), buffer(std::move(buffer)), source(source) {}

// Takes a source that the voice holds until it is destroyed, whether it plays or not.
std::unique_ptr<Voice> Voice::Create(const Sound& sound) {
    std::shared_ptr<Context> owner = sound.buffer->context.lock();
    if (!owner) return nullptr;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(sound.buffer->id));
    // Relative to the listener and at offset zero, the source sits at the listener itself wherever
    // that is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    owner->sources.insert(source);
    return std::unique_ptr<Voice>(new Voice(owner, sound.buffer, source));
}

// The source is deleted in the body, before the buffer member is released, so the buffer is no
// longer attached when its last owner goes.
Voice::~Voice() {
    if (auto owner = context.lock()) {
        alSourceStop(source);
        alDeleteSources(1, &source);
        owner->sources.erase(source);
    }
}

void Voice::Play(bool loop) {
    if (context.expired()) return;
    // Going back to the initial state makes alSourcePlay start from the first sample in every
    // case, even from a paused source.
    alSourceRewind(source);  // stops it if it was playing
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

void Voice::Stop() {
    if (context.expired()) return;
    alSourceStop(source);
}

void Voice::SetVolume(float volume) {
    if (context.expired()) return;
    alSourcef(source, AL_GAIN, volume);
}

void Voice::SetPitch(float octaves) {
    if (context.expired()) return;
    // 0 gives ratio 1, 1 gives 2 and -1 gives 0.5; an input of 3 is clamped to 1 and also gives 2.
    // Playing speed changes with the pitch.
    alSourcef(source, AL_PITCH, std::exp2(std::clamp(octaves, -1.0f, 1.0f)));
}

bool Voice::IsPlaying() const {
    if (context.expired()) return false;
    // Remains the answer if the query fails, so the voice then reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace platform::audio

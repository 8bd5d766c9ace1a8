/*
 * Keeps the switches and captured samples that the engine consults, plus a gate that can hold
 * device opens. The switches sit in one unlocked state, which Engine::Create and Update read on
 * their caller's thread. Opens may run on other threads, so the gate's flag and count change only
 * under its mutex.
 */
#include "platform/audio/testing.h"

#include <condition_variable>
#include <mutex>

#include "platform/audio/detail/test_state.h"

namespace platform::audio::detail {

namespace {

// Threads of abandoned opens may still wait here when the process ends, so
// it is never destroyed.
struct OpenGate {
    std::mutex mutex;
    std::condition_variable opened;
    std::condition_variable ended;
    bool blocked = false;
    int underWay = 0;
};

OpenGate& Gate() {
    static OpenGate* gate = new OpenGate;
    return *gate;
}

}  // namespace

TestState& Test() {
    static TestState state;
    return state;
}

void WaitWhileDeviceOpenBlocked() {
    OpenGate& gate = Gate();
    std::unique_lock lock(gate.mutex);
    gate.opened.wait(lock, [&] { return !gate.blocked; });
}

DeviceOpenInProgress::DeviceOpenInProgress() {
    OpenGate& gate = Gate();
    std::lock_guard lock(gate.mutex);
    // Counted when the opening task is built, before its thread starts, so a wait that follows
    // Engine::Create cannot miss an abandoned open.
    ++gate.underWay;
}

DeviceOpenInProgress::~DeviceOpenInProgress() {
    OpenGate& gate = Gate();
    {
        std::lock_guard lock(gate.mutex);
        --gate.underWay;
    }
    gate.ended.notify_all();
}

}  // namespace platform::audio::detail

namespace platform::audio::testing {

using detail::Test;

void ForceLoopbackDevice(bool force) { Test().forceLoopback = force; }

void FailEngineCreation(bool fail) { Test().failEngine = fail; }

void BlockDeviceOpen(bool block) {
    detail::OpenGate& gate = detail::Gate();
    {
        std::lock_guard lock(gate.mutex);
        gate.blocked = block;
    }
    gate.opened.notify_all();
}

bool WaitForDeviceOpens(std::chrono::milliseconds limit) {
    detail::OpenGate& gate = detail::Gate();
    std::unique_lock lock(gate.mutex);
    // Each ending open wakes this wait, but going from 2 to 1 leaves it waiting; only 0 ends it
    // early.
    return gate.ended.wait_for(lock, limit, [&] { return gate.underWay == 0; });
}

void CaptureRenderedSamples(bool capture) { Test().capture = capture; }

const std::vector<float>& RenderedSamples() { return Test().rendered; }

void ClearRenderedSamples() { Test().rendered.clear(); }

void Reset() {
    // The count of opens under way is left alone, since released opens may still be running.
    Test() = detail::TestState{};
    BlockDeviceOpen(false);
}

}  // namespace platform::audio::testing

// The game as app/main.cpp starts it, on a sound system whose device open
// never returns.
#include "app/wiring.h"
#include "framework/application.h"
#include "platform/audio/testing.h"
#include "platform/gpu/gpu.h"

int main() {
    platform::audio::testing::BlockDeviceOpen(true);
    gpu::DrawFramesIntoWindow(true);
    WireGame();
    return WinMain();
}

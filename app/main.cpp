/*
 * Registers the game's scenes and load hook, then runs the main loop.
 */
#include "app/wiring.h"
#include "framework/application.h"
#include "platform/gpu/gpu.h"

int main() {
    gpu::DrawFramesIntoWindow(true);
    WireGame();
    return WinMain();
}

#include "app/wiring.h"
#include "framework/application.h"

int main() {
    WireGame();
    return WinMain();
}

#include <gtest/gtest.h>

#include "app/wiring.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The game's scenes and start-up load, as the program's own main hands them over.
    WireGame();
    return RUN_ALL_TESTS();
}

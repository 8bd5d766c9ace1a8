// The fake clock of the platform layer over a long run: the clock keeps every
// millisecond slept, and the record of the calls stays the size of the
// latest kKeptSleeps, however many frames a test plays.
#include "platform/system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/testing.h"

namespace {

namespace pt = platform::testing;

TEST(FakeClockSleep, LongRunKeepsTheClockAndOnlyTheLatestCalls) {
    pt::ResetAll();
    pt::UseFakeClock(1000);
    constexpr int kCalls = 200000;  // an hour of frames
    std::vector<std::uint32_t> latest;
    std::uint64_t slept = 0;
    for (int i = 0; i < kCalls; ++i) {
        const auto ms = static_cast<std::uint32_t>(i % 16 + 1);
        platform::Sleep(ms);
        slept += ms;
        if (i >= kCalls - static_cast<int>(pt::kKeptSleeps)) latest.push_back(ms);
    }
    EXPECT_EQ(platform::timeGetTime(), static_cast<std::uint32_t>(1000 + slept));
    EXPECT_EQ(pt::Sleeps().size(), pt::kKeptSleeps);
    EXPECT_EQ(pt::Sleeps(), latest);
    pt::ResetAll();
}

}  // namespace

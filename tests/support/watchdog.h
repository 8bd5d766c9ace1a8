// For tests of code that used to wait for ever: ends the test program with a
// failure when the watched stretch has not ended in time, so that such a test
// fails instead of holding the whole run.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

class Watchdog {
public:
    Watchdog(std::chrono::milliseconds limit, std::string what);
    // The stretch ended in time.
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watcher;
};

}  // namespace test_support

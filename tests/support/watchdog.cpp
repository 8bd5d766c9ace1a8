/*
 * A second thread waits on a condition variable until the destructor sets the flag, or ends the
 * process once the limit passes.
 */
#include "tests/support/watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace test_support {

Watchdog::Watchdog(std::chrono::milliseconds limit, std::string what)
    : watcher([this, limit, what = std::move(what)] {
          std::unique_lock lock(mutex);
          // The predicate also catches a flag set before the wait began.
          if (ended.wait_for(lock, limit, [this] { return done; })) return;
          std::fprintf(stderr, "Failure: %s still waiting after %lld ms\n", what.c_str(),
                       static_cast<long long>(limit.count()));
          std::fflush(stderr);
          // Runs no destructors, which could block on the stuck code.
          std::_Exit(1);
      }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_one();
    watcher.join();
}

}  // namespace test_support

// Runs work in a child process, so that a test can show that it ends: a call
// that would wait for ever (a FIFO without a writer, say) is killed instead
// of holding up the test program.
#pragma once

#include <chrono>
#include <functional>

namespace test_support {

// The value `work` returned in the child, or -1 when the child had not ended
// by the limit (it is then killed) or ended by a signal. What the child
// changes in memory stays in the child; what it does to files stays.
int ExitCodeWithin(std::chrono::milliseconds limit, const std::function<int()>& work);

}  // namespace test_support

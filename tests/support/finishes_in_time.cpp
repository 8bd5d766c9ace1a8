/*
 * Forks, runs the work in the child and polls for its exit code until a deadline.
 */
#include "tests/support/finishes_in_time.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace test_support {

int ExitCodeWithin(std::chrono::milliseconds limit, const std::function<int()>& work) {
    // Otherwise the child would inherit buffered text and print it a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int code = work();
        std::fflush(nullptr);
        // Skips the exit handlers and static destructors inherited from the parent.
        _exit(code);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Only eight bits survive: 256 comes back as 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_support

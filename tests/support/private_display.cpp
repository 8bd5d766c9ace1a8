/*
 * Runs the X server as a child process and learns its display number through a pipe. The read
 * blocks until the number's line arrives or the child closes its end by failing. A static local
 * holds the outcome, so later calls repeat the first result, even a failure.
 */
#include "tests/support/private_display.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace test_support {

namespace {

std::string StartServer() {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        // The server goes when the test process goes, however it ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would come, so the child leaves
        // by itself.
        if (getppid() != parent) _exit(1);
        close(ends[0]);
        const std::string fd = std::to_string(ends[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1920x1080x24",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    std::string number;
    char c = 0;
    while (read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (number.empty()) return "Xvfb did not start";
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return {};
}

}  // namespace

bool UsePrivateDisplay(std::string* failure) {
    static const std::string result = StartServer();
    if (failure) *failure = result;
    return result.empty();
}

}  // namespace test_support

// How much of the process's memory is resident, as the system counts it.
#pragma once

namespace test_support {

// VmRSS of /proc/self/status, in kB; 0 where it cannot be read.
long ResidentKilobytes();

}  // namespace test_support

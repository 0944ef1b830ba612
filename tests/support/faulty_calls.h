#pragma once
// Making the system calls of the file writing code fail on purpose: an OsCalls table
// changed for as long as the object lives, and put back to the system's own after.

#include <cerrno>

#include "system/os_calls.h"

namespace vexlor::testing {

class FaultyCalls {
public:
    FaultyCalls() = default;
    ~FaultyCalls() { os_calls = system_calls; }
    FaultyCalls(const FaultyCalls&) = delete;
    FaultyCalls& operator=(const FaultyCalls&) = delete;

    OsCalls& calls() { return os_calls; }
};

// A failed call: -1 with `error` in errno.
inline int fail_with(int error) {
    errno = error;
    return -1;
}

}  // namespace vexlor::testing

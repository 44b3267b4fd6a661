// The high-resolution counter and the sleep of the main loop. The shell's frame
// timer reads it once per frame; tests drive a fake clock for exact frame times.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint64_t Counter() = 0;    // ticks since an arbitrary origin
    virtual uint64_t Frequency() = 0;  // ticks per second
    virtual void Sleep(int milliseconds) = 0;
};

}  // namespace platform

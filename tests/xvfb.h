#pragma once
// A private X server for tests and benchmarks that open windows.

namespace xvfb {

// Starts Xvfb on a display of its own and points DISPLAY at it; it is stopped
// when the process exits. Throws std::runtime_error when none can be started.
void start();

} // namespace xvfb

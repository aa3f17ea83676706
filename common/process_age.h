#pragma once
// The time since the process began (its start as the system records it, so the
// loading of the program itself counts), for figures such as the first frame's.

namespace cvlog {

// Seconds since the process began, to the system's tick (10 ms); negative when
// the system does not say.
double seconds_since_process_start();

}  // namespace cvlog

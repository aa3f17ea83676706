#pragma once
// The time since the program began, for figures such as the first frame's: from
// the program's own start in this process (its earliest static initialisation,
// before main), not the process's. A process that did other work before it
// became this program (a script that built it, then exec'd it) does not count.

namespace cvlog {

// Seconds since the program began, on the monotonic clock.
double seconds_since_program_start();

}  // namespace cvlog

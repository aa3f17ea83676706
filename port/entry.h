#pragma once
// The program's front door: main's steps and the command line.

#include <cstdio>

namespace cv {

// main: sets up the process, then dispatches on the arguments. Returns the exit
// status: 0 success, 1 usage or read error, 2 dump mismatch.
int program_main(int argc, char** argv);

void print_version();
// The usage goes to standard output when asked for, to standard error after an error.
void print_usage(const char* program_name, std::FILE* stream = stdout);

// True when none of the three standard streams is a terminal: nobody reads
// what the program writes as it writes it.
bool no_stream_is_a_terminal();

// True when the program was started without a terminal of its own and its
// output should go to the log: no stream is a terminal, and standard output
// was not sent to a file or pipe by whoever started it (a desktop launcher,
// not a shell, nor a session that keeps its programs' output in a file).
bool started_without_terminal();

// True once main has found that no terminal shows the output (it goes to the
// log, or to the file or pipe it was sent to): what the player must read is
// also shown in a box.
bool no_terminal_shows_output();

}  // namespace cv

#pragma once
// Every program a test starts ends when the test program ends, however it ends
// (its time limit's SIGKILL included): a child forked by the support code asks
// the kernel for SIGKILL at its parent's end before it runs the program. The
// kernel sends it when the thread that forked the child ends, so a child is
// forked on a thread that outlives it (run_program and VirtualDisplay wait for
// their child's end on the thread that started it).
#include <sys/prctl.h>
#include <sys/types.h>
#include <csignal>
#include <unistd.h>

namespace cvtest {

// In the child, between the fork and the exec (system calls alone: the child is
// a copy of a program with other threads). `parent` is the test program's
// process id taken before the fork. False when the test program ended before
// the request was made: the child is to end at once (_exit).
inline bool end_with_test_program(pid_t parent) {
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) return false;
    return ::getppid() == parent;
}

}  // namespace cvtest

#pragma once
// The second source file of the crash subject: a crash in a static function.

namespace crash_subject {

// Writes through a null pointer inside a function of internal linkage in this
// file; prints the faulting line first (see crash_subject.cpp).
void crash_in_second_file();

// Marks the statement that faults next: "fault <file>:<line> at <ns>" on standard output.
void announce_fault(const char* file, int line);

}  // namespace crash_subject

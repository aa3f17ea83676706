#include "tests/port/crash_subject_second.h"

namespace crash_subject {

extern int* volatile g_null;

[[gnu::noinline]] static void second_file_static_writer(int value) {
    announce_fault(__FILE__, __LINE__ + 1);
    *g_null = value;
    asm volatile("" ::: "memory");
}

void crash_in_second_file() {
    second_file_static_writer(41);
    asm volatile("" ::: "memory");  // keeps the call from being a tail call
}

}  // namespace crash_subject

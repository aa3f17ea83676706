#pragma once
// RDRAM is shared by design. On the N64 the video interface and the RDP read the
// memory the CPU is writing, with no lock between them; here the same holds: the
// renderer's threads read game memory (framebuffers uploaded as textures, the
// snapshots kept of them) while game code, on the running game thread, goes on
// writing it with plain stores. What such a read sees may be half of one frame
// and half of the next, as on the machine; the readers never rely on two reads of
// the same bytes agreeing, and never follow a pointer they read there unchecked.
//
// This is the one place that says so. A read of game memory made on another
// thread than the running game thread is made inside a `SharedRdramReads` scope.
// In a ThreadSanitizer build the scope leaves the reads it holds out of the race
// check (the game's writes to the same bytes are still checked against one
// another, so a race between two game threads is still found); in every other
// build it is nothing at all, so the copies it holds are as quick as before.
// Everything else the threads share (the OS emulation's records in RDRAM, the
// queues) is handed over through the scheduler and the queues' locks, and is
// checked in full.

#if defined(__SANITIZE_THREAD__)
#define CV_RDRAM_SHARED_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define CV_RDRAM_SHARED_TSAN 1
#endif
#endif

#if defined(CV_RDRAM_SHARED_TSAN)
extern "C" {
void AnnotateIgnoreReadsBegin(const char* file, int line);
void AnnotateIgnoreReadsEnd(const char* file, int line);
}
#endif

namespace vuderu {

class SharedRdramReads {
public:
#if defined(CV_RDRAM_SHARED_TSAN)
    SharedRdramReads() { AnnotateIgnoreReadsBegin(__FILE__, __LINE__); }
    ~SharedRdramReads() { AnnotateIgnoreReadsEnd(__FILE__, __LINE__); }
#else
    // User-provided, so that a scope made only for what it holds is not taken
    // for an unused variable; both are empty and inline away.
    SharedRdramReads() {}
    ~SharedRdramReads() {}
#endif
    SharedRdramReads(const SharedRdramReads&) = delete;
    SharedRdramReads& operator=(const SharedRdramReads&) = delete;
};

}  // namespace vuderu

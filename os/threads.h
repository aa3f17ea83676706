#pragma once
// Game threads on host threads under cooperative priority scheduling.
//
// Every game thread has a host thread of its own, which runs only while it
// holds the processor: it waits on its own semaphore and is handed the
// processor explicitly. Exactly one game thread runs at a time, the
// highest-priority runnable one; a thread yields only to a strictly higher
// priority. The thread records stay in RDRAM; runnable threads wait in the
// host-side running queue.
#include "os/lock_free.h"

#include <cstdint>
#include <exception>
#include <string>
#include <thread>

#include "os/ultra_types.h"
#include "runtime/vuderu_context.h"

namespace n64os {

// Thrown into a game thread's host stack to unwind it; caught only by the
// thread's host entry (and by the runtime around the game's first entry).
class thread_terminated : public std::exception {
public:
    ~thread_terminated() override = default;
};

struct UltraThreadContext {
    std::thread host;
    moodycamel::LightweightSemaphore running{0, 10000};
    moodycamel::LightweightSemaphore initialized{0, 10000};
};

// Thread operations (on the running game thread unless said otherwise).
void create_game_thread(uint8_t* rdram, uint32_t thread, int32_t id, uint32_t entry, gpr arg, uint32_t sp,
                        int32_t priority);
void start_thread(uint8_t* rdram, uint32_t thread);
void destroy_thread(uint8_t* rdram, uint32_t thread);          // 0 = the caller
void set_thread_priority(uint8_t* rdram, uint32_t thread, int32_t priority);  // 0 = the caller
int32_t get_thread_priority(uint8_t* rdram, uint32_t thread);  // 0 = the caller
int32_t get_thread_id(uint8_t* rdram, uint32_t thread);        // 0 = the caller

// Gives the processor to the head of the running queue and blocks the caller
// until something resumes it.
void run_next_thread_and_wait(uint8_t* rdram);
// Hands the processor to the head of the running queue when its priority is
// strictly greater than the caller's; otherwise returns at once.
void yield_to_higher_priority(uint8_t* rdram);
// Puts the thread into the running queue with state runnable.
void make_runnable(uint8_t* rdram, uint32_t thread);

// Marks the calling host thread as main thread and as game thread.
void set_main_thread();
bool is_game_thread();
bool is_main_thread();
// N64 address of the OSThread the calling host thread runs, 0 for none.
uint32_t current_thread();

// The host name of a game thread: the thread callback's, else "Game Thread <id>".
std::string game_thread_name(uint8_t* rdram, uint32_t thread);

void start_thread_reaper();
// Called after the exit flag is set: wakes every blocked game thread so that
// it unwinds, then joins the reaper once every game thread has been reaped.
void stop_thread_reaper();
// Number of game threads whose host thread has not been reaped yet.
size_t live_thread_count();

}  // namespace n64os

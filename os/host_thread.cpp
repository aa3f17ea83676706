/*
 * Stores a host thread's full name and priority index in thread-local variables and passes the OS
 * a shortened name and a nice value. Each call acts on the calling thread alone, so a thread has
 * to name and rank itself.
 */
#include "os/host_thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "common/log.h"

namespace n64os {
namespace {
thread_local std::string t_full_name;
thread_local int t_priority = 1;

// Moves a cut point back so it does not fall inside a UTF-8 sequence.
size_t char_boundary_before(std::string_view s, size_t pos) {
    while (pos > 0 && pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) {
        --pos;
    }
    return pos;
}
// Moves a cut point forward instead, so both cuts can only drop bytes and the shortened name stays
// within 15.
size_t char_boundary_after(std::string_view s, size_t pos) {
    while (pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) {
        ++pos;
    }
    return pos;
}
}  // namespace

std::string os_thread_name(std::string_view full_name) {
    if (full_name.size() <= kOsThreadNameMax) {
        return std::string(full_name);
    }
    constexpr size_t kHalf = (kOsThreadNameMax - 1) / 2;  // 7 bytes each side of '~'
    size_t head = char_boundary_before(full_name, kHalf);
    size_t tail = char_boundary_after(full_name, full_name.size() - kHalf);
    std::string out(full_name.substr(0, head));
    out += '~';
    out += full_name.substr(tail);
    return out;
}

void set_host_thread_name(const std::string& full_name) {
    t_full_name = full_name;
    std::string os_name = os_thread_name(full_name);
    if (os_name != full_name) {
        cvlog::log(cvlog::Os, "thread \"%s\" is named \"%s\" for the OS", full_name.c_str(), os_name.c_str());
    }
    // Linux refuses a name above 15 bytes outright rather than cutting it, hence the shortened
    // one.
    pthread_setname_np(pthread_self(), os_name.c_str());
}

const std::string& host_thread_name() { return t_full_name; }

void set_host_thread_priority(int index) {
    if (index < 0 || index > 4) {
        throw std::runtime_error("Invalid thread priority!");
    }
    // Kept even when the OS refuses the nice value below, so `host_thread_priority` returns the
    // index asked for, not the one in effect.
    t_priority = index;
    static constexpr int kNice[] = {5, 0, -5, -10, -15};
    // Per thread: PRIO_PROCESS with a thread id sets that thread's nice value.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice[index]);
}

int host_thread_priority() { return t_priority; }

}  // namespace n64os

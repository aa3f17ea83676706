/*
 * Keeps a process-wide list of named actions and runs it once, each action on its own detached
 * thread. The first caller of run_exit_actions copies the list into local actions and a shared
 * Run, starts the threads and waits; a later caller finds the Run started and only waits on it.
 * Threads report back through the Run's finished flags and condition variable. Where both mutexes
 * are held, the list's is taken before the Run's.
 */
#include "runtime/exit_actions.h"

#include <pthread.h>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "common/log.h"

namespace vuderu {
namespace {

using Clock = std::chrono::steady_clock;

struct Entry {
    int id;
    std::string name;
    std::function<void()> action;
};

// One run of the list. Shared with the action threads, which may outlive the
// waiting caller (and the process's static objects).
struct Run {
    // Guards the fields below. The names are filled before a thread starts and do not change
    // afterwards, so the threads read them without it.
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    // Set by the caller that starts the run; later callers wait until this time, not until their
    // own limit.
    Clock::time_point deadline{};
    std::vector<std::string> names;
    std::vector<bool> finished;
};

struct Registry {
    std::mutex mutex;  // the list; held briefly
    std::vector<Entry> entries;
    int next_id = 1;
    std::shared_ptr<Run> run = std::make_shared<Run>();
};

// Never destroyed: a fatal exit may run while static objects are torn down.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

void run_one(std::shared_ptr<Run> run, std::size_t index, std::function<void()> action) {
    pthread_setname_np(pthread_self(), "Exit Action");
    // An exception that left the thread function would call std::terminate and cut the other
    // actions short.
    try {
        action();
    } catch (const std::exception& e) {
        cvlog::log(cvlog::Runtime, "before exit: \"%s\" failed: %s", run->names[index].c_str(), e.what());
    } catch (...) {
        cvlog::log(cvlog::Runtime, "before exit: \"%s\" failed", run->names[index].c_str());
    }
    // Reached after a failure too, so a throwing action counts as finished. The lock is needed
    // even for separate indexes, as vector<bool> packs its flags into shared words.
    std::lock_guard lock(run->mutex);
    run->finished[index] = true;
    run->changed.notify_all();
}

// The caller holds run.mutex. An empty list counts as finished, so a run without actions returns
// true at once.
bool all_finished(const Run& run) {
    for (bool f : run.finished) {
        if (!f) return false;
    }
    return true;
}

}  // namespace

int add_exit_action(std::string name, std::function<void()> action) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const int id = r.next_id++;
    r.entries.push_back({id, std::move(name), std::move(action)});
    return id;
}

void remove_exit_action(int id) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.entries, [id](const Entry& e) { return e.id == id; });
}

bool run_exit_actions(std::chrono::milliseconds limit) {
    Registry& r = registry();
    const Clock::time_point deadline = Clock::now() + limit;
    // Tried until the deadline rather than waited on, so a fatal exit from a
    // thread that holds the list (or one stopped while holding it) still ends.
    std::unique_lock list(r.mutex, std::defer_lock);
    while (!list.try_lock()) {
        if (Clock::now() >= deadline) {
            cvlog::log(cvlog::Runtime, "before exit: the list of exit actions is held elsewhere; nothing was written");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::shared_ptr<Run> run = r.run;
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(run->mutex);
        if (!run->started) {
            run->started = true;
            run->deadline = deadline;
            for (const Entry& e : r.entries) {
                run->names.push_back(e.name);
                run->finished.push_back(false);
                // A copy, so the entry may be removed while its action runs; removal after this
                // point does not stop it.
                actions.push_back(e.action);
            }
        }
    }
    // Released before the threads start, so that an action may itself add or remove entries
    // without waiting for this caller.
    list.unlock();

    for (std::size_t i = 0; i < actions.size(); ++i) {
        try {
            std::thread(run_one, run, i, std::move(actions[i])).detach();
        } catch (const std::system_error&) {
            cvlog::log(cvlog::Runtime, "before exit: no thread for \"%s\"; it was not run", run->names[i].c_str());
            std::lock_guard lock(run->mutex);
            // Marked as finished so that the wait below does not last until the deadline for a
            // thread that never existed.
            run->finished[i] = true;
        }
    }

    std::unique_lock lock(run->mutex);
    const bool done = run->changed.wait_until(lock, run->deadline, [&] { return all_finished(*run); });
    // Only the caller that started the run has a non-empty list here: moving the functions out
    // left its size unchanged.
    if (!done && !actions.empty()) {
        // Told once, by the caller that started the run.
        const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(limit).count();
        for (std::size_t i = 0; i < run->names.size(); ++i) {
            if (!run->finished[i]) {
                cvlog::log(cvlog::Runtime,
                           "before exit: \"%s\" did not finish within %lld ms; its last complete file stays in place",
                           run->names[i].c_str(), ms);
            }
        }
    }
    return done;
}

namespace detail {
void reset_exit_actions() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.entries.clear();
    // A new Run rather than a cleared one: threads of the earlier run still hold the old one and
    // write their flags there.
    r.run = std::make_shared<Run>();
}
}  // namespace detail

}  // namespace vuderu

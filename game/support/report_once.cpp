#include "game/support/report_once.h"

#include <mutex>
#include <set>
#include <utility>

namespace game {

bool first_report(Trouble trouble, uint32_t routine) {
    static std::mutex lock;
    static std::set<std::pair<Trouble, uint32_t>> told;
    std::lock_guard<std::mutex> guard(lock);
    return told.insert({trouble, routine}).second;
}

}  // namespace game

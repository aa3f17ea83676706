#include "game/support/report_once.h"

#include <mutex>
#include <set>
#include <utility>

namespace game {

namespace {

struct Told {
    std::mutex lock;
    std::set<std::pair<Trouble, uint32_t>> said;
};

Told& told() {
    static Told t;
    return t;
}

}  // namespace

bool first_report(Trouble trouble, uint32_t routine) {
    Told& t = told();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.said.insert({trouble, routine}).second;
}

void forget_reports() {
    Told& t = told();
    std::lock_guard<std::mutex> guard(t.lock);
    t.said.clear();
}

}  // namespace game

// The queue that carries SDL events from the polling threads to the UI's frame.
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "input/ui_event_queue.h"
#include "tests/input/input_state_test.h"

namespace {

using UiEventQueue = cvtest::InputStateTest;

TEST_F(UiEventQueue, EveryEventOfSeveralProducersArrivesOnceInEachProducersOrder) {
    constexpr int kThreads = 4, kEach = 1000;  // more than the starting room of 1024
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                SDL_Event e{};
                e.type = SDL_USEREVENT;
                e.user.code = t * kEach + i;
                vuderuui::queue_event(e);
            }
        });
    for (auto& p : producers) p.join();
    std::vector<int> last(kThreads, -1);
    std::set<int> seen;
    SDL_Event e;
    while (vuderuui::take_queued_event(e)) {
        int t = e.user.code / kEach, i = e.user.code % kEach;
        EXPECT_GT(i, last[t]);
        last[t] = i;
        seen.insert(e.user.code);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kEach));
}

TEST_F(UiEventQueue, MouseModeIsPublished) {
    EXPECT_FALSE(vuderuui::is_mouse_active());
    vuderuui::set_mouse_active(true);
    EXPECT_TRUE(vuderuui::is_mouse_active());
    vuderuui::set_mouse_active(false);
    EXPECT_FALSE(vuderuui::is_mouse_active());
}

}  // namespace

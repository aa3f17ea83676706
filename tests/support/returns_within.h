#pragma once
// Runs a body on its own thread and answers whether it returned in time, so that
// a hang fails the test instead of stalling the suite (the thread is then left).
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace cvtest {

template <class Body>
bool returnsWithin(std::chrono::milliseconds limit, Body body) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> future = done->get_future();
    std::thread([done, body]() mutable {
        body();
        done->set_value();
    }).detach();
    return future.wait_for(limit) == std::future_status::ready;
}

}  // namespace cvtest

#pragma once
// A fresh owner of the input library's state, installed for the helper's
// lifetime; the owner installed before comes back when it goes. Tests and
// benchmarks start clean with it, whatever ran before them in the same program.

#include <memory>
#include <optional>

#include "input/input_system.h"

namespace cvtest {

class FreshInputSystem {
public:
    FreshInputSystem() { renew(); }

    // Puts another fresh owner in place of this helper's (the library's start
    // state again). Only while no other thread uses the input library.
    void renew() {
        installed_.reset();
        system_ = std::make_unique<vuderuinput::InputSystem>();
        installed_.emplace(*system_);
    }

    vuderuinput::InputSystem& system() { return *system_; }

private:
    std::unique_ptr<vuderuinput::InputSystem> system_;
    std::optional<vuderuinput::InstalledInputSystem> installed_;
};

}  // namespace cvtest

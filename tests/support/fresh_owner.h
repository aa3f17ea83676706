#pragma once
// A fresh owner of an area's state, installed for the helper's lifetime; the
// owner installed before comes back when it goes. Tests and benchmarks start
// clean with it, whatever ran before them in the same program.

#include <memory>

#include "common/installed_owner.h"

namespace cvtest {

template <class Owner>
class FreshOwner {
public:
    FreshOwner() { renew(); }

    // Puts another fresh owner in place of this helper's (the area's start
    // state again). Only while no other thread uses the area.
    void renew() {
        installed_.reset();
        system_ = std::make_unique<Owner>();
        installed_ = std::make_unique<cvowner::InstalledOwner<Owner>>(*system_);
    }

    Owner& system() { return *system_; }

private:
    std::unique_ptr<Owner> system_;
    std::unique_ptr<cvowner::InstalledOwner<Owner>> installed_;
};

}  // namespace cvtest

#pragma once
// The installed owner of an area's state. An area whose functions are reached
// from places that cannot be handed an object (C callbacks of generated code,
// threads it starts, other areas' hooks) finds its owner here: the one the run
// sequence (or a test) installed, or, until one is installed, a process-wide
// owner that stands in.

#include <atomic>

namespace cvowner {

// Installs `owner` for this object's lifetime and puts back the one before.
template <class Owner>
class InstalledOwner {
public:
    explicit InstalledOwner(Owner& owner) : previous_(slot().exchange(&owner, std::memory_order_acq_rel)) {}
    ~InstalledOwner() { slot().store(previous_, std::memory_order_release); }
    InstalledOwner(const InstalledOwner&) = delete;
    InstalledOwner& operator=(const InstalledOwner&) = delete;

    // The installed owner, else the process-wide stand-in.
    static Owner& current() {
        Owner* owner = slot().load(std::memory_order_acquire);
        return owner != nullptr ? *owner : stand_in();
    }

private:
    static std::atomic<Owner*>& slot() {
        static constinit std::atomic<Owner*> installed{nullptr};
        return installed;
    }
    static Owner& stand_in() {
        static Owner owner;
        return owner;
    }

    Owner* previous_;
};

}  // namespace cvowner

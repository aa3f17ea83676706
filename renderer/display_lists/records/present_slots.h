#pragma once
// The presents the screen update queues (`ScreenPresent`, the state's side of a
// present record): four records handed round in order.
// No present thread takes them yet (the window's present queue will), so a
// record counts as taken as soon as the next one is begun; the counts and the
// last record tell what was queued.
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "renderer/frame/framebuffer_pair.h"
#include "renderer/frame/vi.h"

namespace VE64 {

struct ScreenPresent {
    VI vi;
    std::vector<uint8_t> screenImage;          // the RDRAM bytes of the screen, when copied
    std::vector<FramebufferUpload> uploads;    // the VI framebuffer's CPU changes
    uint32_t selectedDrawCall = 0;
    bool pairSelected = false;
    bool repeated = false;
    uint64_t presentId = 0;
    uint64_t workloadId = 0;                   // the last workload submitted before it
};

class PresentSlots {
public:
    static constexpr uint32_t kSlotCount = 4;

    ScreenPresent& current() { return slots_[writeIndex_]; }
    ScreenPresent& previous() { return slots_[(writeIndex_ + kSlotCount - 1) % kSlotCount]; }
    // Hands the current record over; the next one becomes current.
    void advance() {
        writeIndex_ = (writeIndex_ + 1) % kSlotCount;
        ++queued_;
    }
    // The previous record is to be shown again (the debugger is paused).
    void repeatLast() { ++repeats_; }
    uint64_t queued() const { return queued_; }
    uint64_t repeats() const { return repeats_; }
    // Set while presents are skipped (no early presents then).
    bool skip = false;
    // Held around framebuffer uploads meant for presentation.
    std::mutex& mutex() { return mutex_; }

private:
    std::array<ScreenPresent, kSlotCount> slots_{};
    uint32_t writeIndex_ = 0;
    uint64_t queued_ = 0;
    uint64_t repeats_ = 0;
    std::mutex mutex_;
};

}  // namespace VE64

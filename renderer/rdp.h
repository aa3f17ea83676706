#pragma once
// The emulated rasteriser's state, as far as the display-list control needs it so
// far: its two resets. Tiles, TMEM, colours, modes and images join it with the
// RDP commands.
namespace VE64 {

class State;

class RDP {
public:
    explicit RDP(State* state) : state_(state) { reset(); }

    void reset() { resetExtended(); }
    // Scissor and rectangle defaults of the extended commands, per workload.
    void resetExtended() {}

    State* state() const { return state_; }

private:
    State* state_;
};

}  // namespace VE64

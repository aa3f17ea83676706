#pragma once
// The frontend's three callbacks around the renderer's own drawing.
namespace VE64 {

class RenderHooks {
public:
    using Callback = void (*)();

    RenderHooks() = default;
    RenderHooks(Callback init, Callback draw, Callback deinit) : init_(init), draw_(draw), deinit_(deinit) {}

    // Null when none was set.
    Callback init() const { return init_; }
    Callback draw() const { return draw_; }
    Callback deinit() const { return deinit_; }

private:
    Callback init_ = nullptr;
    Callback draw_ = nullptr;
    Callback deinit_ = nullptr;
};

}  // namespace VE64

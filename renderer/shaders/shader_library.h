#pragma once
// The renderer's shaders, in their least form: the colour setting the render
// targets are made with. The pipelines and their building come with the shaders.
#include <cstdint>

namespace VE64 {

class ShaderLibrary {
public:
    explicit ShaderLibrary(int32_t colorSetting = 0) : colorSetting_(colorSetting) {}
    int32_t colorSetting() const { return colorSetting_; }

private:
    int32_t colorSetting_;
};

}  // namespace VE64

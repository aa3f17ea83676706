#pragma once
// The Game editor's Configuration tab: every control edits the live records in
// place and reports what kind of change it made, which the frame's end pushes
// to the workload side (user changes, some of them size-dependent; enhancement
// and emulator changes). Nothing is clamped here: the user configuration's
// `validate` runs at the frame's end.
#include <cstdint>

#include "renderer/frame/configuration.h"

namespace VE64 {

struct ConfigurationChanges {
    bool user = false;
    bool size = false;  // of the user changes, those that change the targets' size
    bool enhancement = false;
    bool emulator = false;
};

// What the tab reads of the device and the running renderer.
struct ConfigurationTabContext {
    UserConfiguration::GraphicsAPI runningAPI = UserConfiguration::GraphicsAPI::Vulkan;
    bool sampleLocations = false;  // without them the antialiasing combo is disabled
    uint32_t colorSampleMask = 1;  // sample counts the render targets' colour format supports
    uint32_t depthSampleMask = 1;  // and D32_FLOAT
    bool* hardwareResolve = nullptr;  // the shader library's flag, set when the combo changes
    // The colour format the renderer started with; 3 until the first frame.
    int32_t* initialColorFormat = nullptr;
};

// "This API is not available on this platform!" for Metal, and for D3D12, which
// this build cannot run.
bool graphicsAPIUnavailable(UserConfiguration::GraphicsAPI api);
// Automatic resolves to Vulkan here (there is no Wine); other values to themselves.
UserConfiguration::GraphicsAPI resolvedGraphicsAPI(UserConfiguration::GraphicsAPI api);

ConfigurationChanges drawConfigurationTab(UserConfiguration& user, EnhancementConfiguration& enhancement,
                                          EmulatorConfiguration& emulator, const ConfigurationTabContext& context);

}  // namespace VE64

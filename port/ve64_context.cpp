/*
 * Connects the emulated machine to the renderer application. Construction wires up memory and
 * register pointers, copies the graphics options into the configuration, runs the set-up and
 * publishes what the device supports. After that, each display list is preceded by the queued
 * texture-pack choices and each screen update by a look at the display's refresh rate. The refresh
 * rate and window height are read under the renderer's configuration mutex. Operations that use
 * the application without a null check need a context whose `is_ready` is true.
 */
#include "port/ve64_context.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "common/log.h"
#include "os/events.h"
#include "port/frame_callbacks.h"
#include "port/port_system.h"
#include "renderer/frame/frame_shared_state.h"
#include "renderer/textures/texture_cache.h"

namespace cv {
namespace {

using vuderuui::renderer::ReplacementDirectory;

detail::FrameAdapterState& st() { return port_system().frame_adapter; }

void no_interrupt_check() {}

VE64::Application::Core make_core(uint8_t* rdram, n64os::WindowHandle window) {
    VE64::Application::Core core;
    core.window = static_cast<SDL_Window*>(window.window);
    core.header = st().header.data();
    core.RDRAM = rdram;
    core.DMEM = st().dmem.data();
    core.IMEM = st().imem.data();
    // Entry i receives the address of stored word i, so the order of this list decides which word
    // backs which register. The loop runs over the storage, which must therefore hold no more
    // words than the list has entries.
    uint32_t** mi_dpc[] = {&core.MI_INTR_REG,         &core.DPC_START_REG,   &core.DPC_END_REG,
                           &core.DPC_CURRENT_REG,     &core.DPC_STATUS_REG,  &core.DPC_CLOCK_REG,
                           &core.DPC_BUFBUSY_REG,     &core.DPC_PIPEBUSY_REG, &core.DPC_TMEM_REG};
    for (size_t i = 0; i < st().mi_dpc.size(); ++i) *mi_dpc[i] = &st().mi_dpc[i];
    // The renderer only reads the VI registers; the OS emulation owns them.
    uint32_t* vi = const_cast<uint32_t*>(n64os::get_vi_registers());
    uint32_t** vi_regs[] = {&core.VI_STATUS_REG,  &core.VI_ORIGIN_REG,  &core.VI_WIDTH_REG,
                            &core.VI_INTR_REG,    &core.VI_V_CURRENT_LINE_REG, &core.VI_TIMING_REG,
                            &core.VI_V_SYNC_REG,  &core.VI_H_SYNC_REG,  &core.VI_LEAP_REG,
                            &core.VI_H_START_REG, &core.VI_V_START_REG, &core.VI_V_BURST_REG,
                            &core.VI_X_SCALE_REG, &core.VI_Y_SCALE_REG};
    // Pairs by position as well: VI_WIDTH_REG is entry 2 and points at `vi + 2`. The pointers lead
    // straight into the OS emulation's registers, so the renderer sees later changes without
    // another copy.
    for (size_t i = 0; i < std::size(vi_regs); ++i) *vi_regs[i] = vi + i;
    core.checkInterrupts = &no_interrupt_check;
    return core;
}

// Ends the whole process; used for enum values that the mapping to the runtime's numbers does not
// cover.
[[noreturn]] void unhandled(const char* what) {
    cvlog::verbatim(cvlog::Stream::Err, "Unhandled `%s` ?\n", what);
    std::exit(EXIT_FAILURE);
}

}  // namespace

int get_max_msaa_level() { return st().max_msaa_level.load(); }

VE64Context::VE64Context(uint8_t* rdram, n64os::WindowHandle window, int present_mode, bool developer_mode) {
    using namespace VE64;
    const FrameCallbacks callbacks = frame_callbacks();
    report_refresh_rate_ = callbacks.display_refresh_rate;

    VE64::ApplicationConfiguration configuration;
    configuration.appId = L"ve64";
    configuration.userPath.clear();
    configuration.useDefaultPath = true;
    configuration.useConfigurationFile = false;
    app_ = std::make_unique<VE64::Application>(make_core(rdram, window), configuration);
    app_->hooks = callbacks.ui_hooks;

    // One snapshot serves the settings, the API request and the full-screen choice below, so the
    // three agree even if the options change during set-up.
    const n64os::renderer::GraphicsConfig options = n64os::renderer::graphics_config_snapshot();
    apply_graphics_options(options, app_->userConfig);
    app_->userConfig.developerMode = developer_mode;
    app_->userConfig.graphicsAPI = requested_api(options.api_option);
    using Mode = VE64::EnhancementConfiguration::PresentationMode;
    app_->enhancementConfig.presentation.mode = static_cast<Mode>(present_mode);
    app_->enhancementConfig.f3dex.forceBranch = true;
    app_->enhancementConfig.textures.scaleLOD = true;

    const auto result = static_cast<int32_t>(app_->setup(window.thread_id));
    // 0 is success and 1 to 4 are failures kept for the runtime to report; any other value ends
    // the process.
    if (result < 0 || result > 4) unhandled("VE64::Application::SetupResult");
    setup_status_ = result;
    // Read before the failure branch destroys the application, so the API is known after a failed
    // set-up too.
    chosen_api_ = runtime_api(app_->chosenGraphicsAPI);
    if (chosen_api_ < 0) unhandled("VE64::UserConfiguration::GraphicsAPI");
    if (result != 0) {
        app_.reset();
        return;
    }

    app_->setFullScreen(options.wm_option == 1);
    const rhi::RenderDeviceCapabilities& capabilities = app_->device->getCapabilities();
    // The level the sample counts allow, with or without sample positions (4X
    // then takes the standard positions).
    const uint32_t color = app_->device->getSampleCountsSupported(rhi::RenderFormat::R8G8B8A8_UNORM);
    const uint32_t depth = app_->device->getSampleCountsSupported(rhi::RenderFormat::D32_FLOAT);
    st().max_msaa_level = max_msaa_level(color, depth);
    // The AND keeps the sample counts that both formats support: colour 1111 and depth 0111 in
    // binary give 0111.
    if (callbacks.device_antialiasing != nullptr) {
        callbacks.device_antialiasing(capabilities.sampleLocations, color & depth);
    }
    log_settings("renderer settings");
}

// Reads the live application, so it may only run after a successful set-up.
void VE64Context::log_settings(const char* what) const {
    const auto mode = static_cast<int>(app_->enhancementConfig.presentation.mode);
    // The antialiasing named is the one drawn: the samples the renderer sets up
    // (a choice the device cannot draw is drawn without).
    VE64::UserConfiguration drawn = app_->userConfig;
    drawn.antialiasing = VE64::drawn_antialiasing(app_->multisampling().sampleCount);
    cvlog::log(cvlog::General, "%s: %s", what, VE64::describe_settings(drawn, mode).c_str());
}

VE64Context::~VE64Context() = default;

// Returns false without touching the renderer when the options are the same. Otherwise the new
// values go into `userConfig` first, and the update that follows picks them up and is told whether
// the render targets are affected. The sample count has its own update, made only when the
// antialiasing option differs.
bool VE64Context::apply_graphics_config(const n64os::renderer::GraphicsConfig& old_config,
                                        const n64os::renderer::GraphicsConfig& new_config) {
    using namespace VE64;
    if (same_graphics_options(old_config, new_config)) return false;
    if (old_config.wm_option != new_config.wm_option) app_->setFullScreen(new_config.wm_option == 1);
    apply_graphics_options(new_config, app_->userConfig);
    app_->updateUserConfig(changes_render_targets(old_config, new_config));
    if (old_config.msaa_option != new_config.msaa_option) {
        // Without sample locations the renderer keeps its sample count until the next start.
        if (!app_->device->getCapabilities().sampleLocations) {
            cvlog::log(cvlog::General, "the antialiasing change takes effect at the next start on this GPU");
        }
        app_->updateMultisampling();
    }
    // Logged last, because the antialiasing shown comes from the sample count that
    // `updateMultisampling` may just have changed.
    log_settings("renderer settings changed");
    return true;
}

// Replaces the presentation mode given at construction. `apply_graphics_config` does not write
// this field, so a later options change leaves the mode as set here.
void VE64Context::request_immediate_present() {
    app_->enhancementConfig.presentation.mode = VE64::EnhancementConfiguration::PresentationMode::PresentEarly;
    app_->updateEnhancementConfig();
}

void VE64Context::send_dl(const OSTask* task) {
    // The target's pointers are filled in before the queued actions run, since `PackTarget::load`
    // reaches the texture cache and the switched-off packs through them. Applying the actions
    // ahead of the task lets this display list already use the new choice.
    packs_.app = app_.get();
    packs_.switches = &switches_;
    switches_.apply_queued_actions(packs_);
    app_->runGraphicsTask(task->ucode, task->ucode_data, task->data_ptr);
}

void VE64Context::submit_placeholder_frame(uint32_t framebuffer) { app_->submitPlaceholderFrame(framebuffer); }

void VE64Context::update_screen() {
    // The rate is 0 while the renderer has no shared frame state. It is queried at every update,
    // but the callback hears of it only when `refresh_.update` returns true.
    const auto rate = static_cast<uint32_t>(display_refresh_rate());
    if (refresh_.update(rate) && report_refresh_rate_ != nullptr) report_refresh_rate_(rate);
    app_->updateScreen(n64os::screen_update_retraces());
}

void VE64Context::stop() {
    // A failed set-up leaves nothing to end. The object itself lives on until the context is
    // destroyed.
    if (app_ != nullptr) app_->end();
}

int VE64Context::display_refresh_rate() const {
    if (app_ == nullptr || app_->frameSharedState == nullptr) return 0;
    VE64::FrameSharedState& shared = *app_->frameSharedState;
    std::lock_guard lock(shared.configMutex);
    return static_cast<int>(shared.displayRefreshRate);
}

// Gives 1.0 without an application. The window height is copied under the lock and the scale
// worked out after releasing it; without shared frame state the height passed on is 0.
float VE64Context::render_scale() const {
    if (app_ == nullptr) return 1.0f;
    uint32_t height = 0;
    if (app_->frameSharedState != nullptr) {
        std::lock_guard lock(app_->frameSharedState->configMutex);
        height = app_->frameSharedState->windowHeight;
    }
    return VE64::resolution_scale(app_->userConfig, height);
}

namespace {

// Converts the menus' directory type to the renderer's type of the same name, keeping the order of
// the packs.
std::vector<VE64::ReplacementDirectory> cache_directories(const std::vector<ReplacementDirectory>& packs) {
    std::vector<VE64::ReplacementDirectory> directories;
    for (const ReplacementDirectory& d : packs) directories.push_back({d.pack_path.string(), d.base_path});
    return directories;
}

}  // namespace

bool VE64Context::PackTarget::load(const std::vector<ReplacementDirectory>& chosen) {
    // Without an application or texture cache there is nothing to hand over, and that counts as
    // success.
    if (app == nullptr || app->textureCache == nullptr) return true;
    const std::vector<ReplacementDirectory> off =
        switches != nullptr ? switches->switched_off_packs() : std::vector<ReplacementDirectory>();
    // The switched-off packs travel with the chosen ones, so an empty choice still tells the cache
    // which packs are off.
    return app->textureCache->loadReplacementSource(VE64::TextureCache::PackSource::Mods, cache_directories(chosen),
                                                    cache_directories(off));
}

void VE64Context::PackTarget::load_replacement_directories(const std::vector<ReplacementDirectory>& chosen) {
    if (load(chosen))
        cvlog::log(cvlog::Renderer, "texture packs loaded: %zu", chosen.size());
    else
        cvlog::log(cvlog::Renderer, "texture packs chosen: %zu, and they could not be loaded (see above)",
                   chosen.size());
}

void VE64Context::PackTarget::clear_replacement_directories() {
    load({});
    cvlog::log(cvlog::Renderer, "texture packs chosen: none");
}

}  // namespace cv

/*
 * Runs a Dear ImGui overlay across threads: SDL events are gathered into an input snapshot on the
 * window's thread, a GUI frame is built from that snapshot, and its finished geometry is copied
 * out so that the present thread can draw it later. inputMutex_ guards the snapshot, while
 * frameMutex covers a whole GUI frame and the copied geometry. Code that needs both takes
 * frameMutex first. Nothing is drawn until setup has made the GPU objects, and each newFrame needs
 * an endFrame, which releases the lock.
 */
#include "renderer/presets/inspector.h"

#include <SDL2/SDL_clipboard.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/log.h"
#include "common/printable.h"
#include "renderer/presets/gizmo/gizmo_context.h"
#include "renderer/presets/layout_text.h"
#include "renderer/presets/overlay_windows.h"
#include "renderer/textures/texture_images.h"
#include "runtime/safe_file.h"
#include "overlay_frag.spv.h"
#include "overlay_vert.spv.h"

namespace VE64 {

namespace {

// Far above any window layout.
constexpr uint64_t kMaxLayoutFileSize = 1u << 20;

// The byte offsets follow the vertex: two floats of position at 0, two of texture coordinates at 8
// and four colour bytes at 16.
const rhi::RenderInputElement kInputElements[] = {
    {"POSITION", 0, 0, rhi::RenderFormat::R32G32_FLOAT, 0, 0},
    {"TEXCOORD", 0, 1, rhi::RenderFormat::R32G32_FLOAT, 0, 8},
    {"COLOR", 0, 2, rhi::RenderFormat::R8G8B8A8_UNORM, 0, 16},
};
// copyDrawData reinterprets the library's vertices as OverlayVertex and copies indices as 16-bit
// values, so a differing layout or index type has to stop the build.
static_assert(sizeof(ImDrawVert) == sizeof(OverlayVertex));
static_assert(offsetof(ImDrawVert, uv) == offsetof(OverlayVertex, texcoord));
static_assert(offsetof(ImDrawVert, col) == offsetof(OverlayVertex, color));
static_assert(sizeof(ImDrawIdx) == sizeof(uint16_t));

// Maps GUI coordinates to clip space; draw fills it, and the pipeline layout reserves its size for
// the vertex stage.
struct PushConstants {
    float scale[2];
    float translate[2];
};

// Not a pointer or a GPU handle, just a mark: the library hands it back in each command that uses
// the font atlas, and copyDrawData compares against it.
constexpr intptr_t kFontTextureId = 1;

// Half as much again as needed, so a slowly growing overlay doesn't make a new buffer every frame:
// 10000 bytes give 15000, and 100 give the minimum of 4096.
uint64_t grownCapacity(uint64_t needed) { return std::max<uint64_t>(needed + needed / 2, 4096); }

}  // namespace

// Shifts a clip rectangle by the display origin, scales it to pixels and clamps it to the target.
// With origin 0, scale 1 and width 640, edges of -5 and 700 become 0 and 640, and 12.7 becomes 12.
// A rectangle wholly off one side collapses to no width or height and is marked empty.
OverlayScissor overlayScissor(const float clip[4], const float displayPos[2], const float scale[2], uint32_t width,
                              uint32_t height) {
    OverlayScissor result;
    const auto edge = [](float value, float origin, float s, uint32_t limit) {
        const float v = (value - origin) * s;
        if (!(v > 0.0f)) return int32_t(0);  // NaN too
        // The limits are compared as floats before the cast, because converting a float outside
        // the range of int32_t is undefined.
        if (v >= float(limit)) return int32_t(std::min<uint32_t>(limit, INT32_MAX));
        return int32_t(v);
    };
    const int32_t left = edge(clip[0], displayPos[0], scale[0], width);
    const int32_t top = edge(clip[1], displayPos[1], scale[1], height);
    const int32_t right = edge(clip[2], displayPos[0], scale[0], width);
    const int32_t bottom = edge(clip[3], displayPos[1], scale[1], height);
    result.rect = {left, top, right, bottom};
    result.empty = right <= left || bottom <= top;
    return result;
}

Inspector::Inspector() = default;

// Waits for a frame or draw in progress on another thread. The layout has to be saved while the
// context still exists, and the context that was current before is put back unless it was the one
// destroyed.
Inspector::~Inspector() {
    std::lock_guard frame(frameMutex);
    for (SDL_Cursor* cursor : cursors_) {
        if (cursor != nullptr) SDL_FreeCursor(cursor);
    }
    if (context_ != nullptr) {
        ImGuiContext* previous = ImGui::GetCurrentContext();
        ImGui::SetCurrentContext(context_);
        if (!iniPath_.empty()) saveLayout();  // as the library does when it ends
        ImGui::DestroyContext(context_);
        if (previous != context_) ImGui::SetCurrentContext(previous);
    }
    cvlog::log(cvlog::Renderer, "inspector closed");
}

// Keeps only the first failure, the one setup reports, and hands the condition back so that
// callers can test and record in one expression.
bool Inspector::check(bool made, const char* what) {
    if (!made && failure_.empty()) failure_ = what;
    return made;
}

// Returns false with one reason in failure_ when a step fails. Without a device the context is
// still made and no GPU objects are; without a window no cursors are.
bool Inspector::setup(rhi::RenderDevice* device, rhi::RenderSwapChain* swapChain,
                      UserConfiguration::GraphicsAPI graphicsAPI, SDL_Window* window) {
    device_ = device;
    swapChain_ = swapChain;
    window_ = window;
    // The exact version matters because the key handling here relies on KeyMap and KeysDown as
    // that version has them.
    if (!IMGUI_CHECKVERSION() || std::strcmp(ImGui::GetVersion(), "1.86") != 0) {
        failure_ = "the GUI library of version 1.86";
    }
    if (graphicsAPI != UserConfiguration::GraphicsAPI::Vulkan) check(false, "a Vulkan device");
    if (failure_.empty()) {
        context_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(context_);
        ImGui::StyleColorsDark();
        ImGuiIO& io = ImGui::GetIO();
        // No layout file until one is named (setIniPath): the library would
        // otherwise read and write "imgui.ini" in whatever folder the process is in.
        io.IniFilename = nullptr;
        io.BackendPlatformName = "cv_sdl_snapshot";
        io.BackendRendererName = "cv_rhi";
        // The vertex offset flag lets the library use more than 65536 vertices in one list with
        // 16-bit indices; copyDrawData honours it by adding VtxOffset.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset | ImGuiBackendFlags_HasMouseCursors;
        io.GetClipboardTextFn = &Inspector::guiClipboardText;
        io.SetClipboardTextFn = &Inspector::guiSetClipboardText;
        io.ClipboardUserData = this;
        const std::pair<ImGuiKey, SDL_Scancode> keys[] = {
            {ImGuiKey_Tab, SDL_SCANCODE_TAB},         {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
            {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT}, {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
            {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},  {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
            {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN}, {ImGuiKey_Home, SDL_SCANCODE_HOME},
            {ImGuiKey_End, SDL_SCANCODE_END},         {ImGuiKey_Insert, SDL_SCANCODE_INSERT},
            {ImGuiKey_Delete, SDL_SCANCODE_DELETE},   {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
            {ImGuiKey_Space, SDL_SCANCODE_SPACE},     {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
            {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},   {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
            {ImGuiKey_A, SDL_SCANCODE_A},             {ImGuiKey_C, SDL_SCANCODE_C},
            {ImGuiKey_V, SDL_SCANCODE_V},             {ImGuiKey_X, SDL_SCANCODE_X},
            {ImGuiKey_Y, SDL_SCANCODE_Y},             {ImGuiKey_Z, SDL_SCANCODE_Z},
        };
        // The library looks keys up in KeysDown through this map. applyInput fills KeysDown by SDL
        // scancode, so the map's values have to be scancodes.
        for (const auto& [key, scancode] : keys) io.KeyMap[key] = scancode;

        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        // Builds the atlas, which must exist before the first NewFrame. The pixels belong to the
        // atlas and are only borrowed for the copy below.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(kFontTextureId));
        fontSize_[0] = uint32_t(std::max(width, 0));
        fontSize_[1] = uint32_t(std::max(height, 0));
        check(pixels != nullptr && width > 0 && height > 0, "the font atlas");

        // The screen is what the swap chain shows: the window as it really is,
        // which a refused full screen leaves at another size than SDL says.
        int windowWidth = 0, windowHeight = 0;
        if (swapChain_ != nullptr) {
            windowWidth = int(swapChain_->getWidth());
            windowHeight = int(swapChain_->getHeight());
        }
        // With no swap chain, or one that reports no size yet, SDL's window size stands in.
        if ((windowWidth == 0 || windowHeight == 0) && window_ != nullptr)
            SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        input_.displaySize[0] = float(std::max(windowWidth, 0));
        input_.displaySize[1] = float(std::max(windowHeight, 0));

        if (failure_.empty() && device_ != nullptr) {
            makeGPUObjects();
            if (failure_.empty()) {
                // Rounds the row size up to a multiple of 256 bytes: a width of 100 takes 400
                // bytes and gets a pitch of 512, while 512 takes 2048 and stays there. The source
                // rows are packed without that padding, which is why the copy goes row by row.
                fontPitch_ = (fontSize_[0] * 4 + 255) / 256 * 256;
                fontStaging_ = device_->createBuffer({uint64_t(fontPitch_) * fontSize_[1], rhi::RenderHeapType::UPLOAD});
                auto* mapped = fontStaging_ ? static_cast<uint8_t*>(fontStaging_->map()) : nullptr;
                // The pixels only reach the upload buffer here, since setup has no command list;
                // uploadFont records the copy to the texture at the first draw.
                if (check(mapped != nullptr, "the font atlas's upload buffer")) {
                    for (uint32_t row = 0; row < fontSize_[1]; ++row) {
                        std::memcpy(mapped + size_t(row) * fontPitch_, pixels + size_t(row) * fontSize_[0] * 4,
                                    size_t(fontSize_[0]) * 4);
                    }
                    fontStaging_->unmap();
                }
            }
        }
        if (window_ != nullptr && failure_.empty()) {
            // In the order of ImGuiMouseCursor, because endFrame publishes that number and
            // processSDLEvent uses it as an index. A shape SDL can't make stays in the list as
            // null so that the later ones keep their places.
            const SDL_SystemCursor shapes[ImGuiMouseCursor_COUNT] = {
                SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_IBEAM,    SDL_SYSTEM_CURSOR_SIZEALL,
                SDL_SYSTEM_CURSOR_SIZENS,   SDL_SYSTEM_CURSOR_SIZEWE,   SDL_SYSTEM_CURSOR_SIZENESW,
                SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_HAND,     SDL_SYSTEM_CURSOR_NO,
            };
            for (SDL_SystemCursor shape : shapes) cursors_.push_back(SDL_CreateSystemCursor(shape));
        }
    }
    if (!failure_.empty()) {
        static cvlog::Limiter told{1};
        if (told.allow()) {
            cvlog::log(cvlog::Renderer, "inspector: %s could not be made; no overlay.", failure_.c_str());
        }
        return false;
    }
    cvlog::log(cvlog::Renderer, "inspector opened");
    return true;
}

// Stops at the first object that can't be made, leaving its name in failure_. The order follows
// the dependencies: the pipeline layout needs both set descriptions, and the pipeline needs the
// layout and the shaders.
bool Inspector::makeGPUObjects() {
    inputSlot_ = {0, sizeof(OverlayVertex), rhi::RenderInputSlotClassification::PER_VERTEX};
    rhi::RenderSamplerDesc samplerDesc;  // linear, no anisotropy or comparison
    samplerDesc.addressU = samplerDesc.addressV = samplerDesc.addressW = rhi::RenderTextureAddressMode::CLAMP;
    samplerDesc.maxAnisotropy = 1;
    samplerDesc.maxLOD = FLT_MAX;
    sampler_ = device_->createSampler(samplerDesc);
    if (!check(sampler_ != nullptr, "the sampler")) return false;

    const rhi::RenderShaderFormat format = rhi::RenderShaderFormat::SPIRV;
    vertexShader_ = device_->createShader(overlay_vert, sizeof(overlay_vert), "main", format);
    if (!check(vertexShader_ != nullptr, "the vertex shader")) return false;
    pixelShader_ = device_->createShader(overlay_frag, sizeof(overlay_frag), "main", format);
    if (!check(pixelShader_ != nullptr, "the pixel shader")) return false;

    const rhi::RenderSampler* samplers[] = {sampler_.get()};
    samplerSet_.begin();
    samplerSet_.addImmutableSampler(1, samplers, 1);
    samplerSet_.end();
    samplerSet_.create(device_);
    if (!check(samplerSet_.get() != nullptr, "the sampler's descriptor set")) return false;

    textureSetDesc_.begin();
    textureDescriptorIndex_ = textureSetDesc_.addRange(rhi::RenderDescriptorRangeType::TEXTURE, 1, 2);
    textureSetDesc_.end();
    fontSet_ = device_->createDescriptorSet(textureSetDesc_.desc());
    if (!check(fontSet_ != nullptr, "the font's descriptor set")) return false;

    PipelineLayoutBuilder layout;
    layout.begin(false, true);
    layout.addPushConstant(0, 0, 0, sizeof(PushConstants), rhi::RenderShaderStageFlag::VERTEX);
    // The order of these two calls gives the set numbers draw binds by: the sampler is set 0 and
    // the font texture set 1.
    layout.addDescriptorSet(samplerSet_.desc());
    layout.addDescriptorSet(textureSetDesc_.desc());
    layout.end();
    pipelineLayout_ = layout.create(device_);
    if (!check(pipelineLayout_ != nullptr, "the pipeline layout")) return false;

    rhi::RenderGraphicsPipelineDesc desc =
        alphaBlended2DPipelineDesc(pipelineLayout_.get(), vertexShader_.get(), pixelShader_.get(), kTargetFormat,
                                   &inputSlot_, kInputElements, uint32_t(std::size(kInputElements)));
    pipeline_ = device_->createGraphicsPipeline(desc);
    if (!check(pipeline_ != nullptr, "the overlay pipeline")) return false;

    fontTexture_ = device_->createTexture(
        rhi::RenderTextureDesc::Texture2D(fontSize_[0], fontSize_[1], 1, rhi::RenderFormat::R8G8B8A8_UNORM));
    if (!check(fontTexture_ != nullptr, "the font texture")) return false;
    // The set already names the layout the texture will have when sampled; uploadFont brings the
    // texture into it before the first overlay draw.
    fontSet_->setTexture(textureDescriptorIndex_, fontTexture_.get(), rhi::RenderTextureLayout::SHADER_READ);
    return true;
}

// The path is kept even without a context. With one, the stored layout is loaded under frameMutex,
// so it can't change halfway through a frame being built on another thread.
void Inspector::setIniPath(const std::filesystem::path& path) {
    iniPath_ = path;
    if (context_ == nullptr) return;
    std::lock_guard frame(frameMutex);
    ImGui::SetCurrentContext(context_);
    // The library's text is read and written here: the file is replaced whole
    // (written beside it, then renamed), never rewritten in place, so a crash
    // or a full disk while it is saved leaves the last layout.
    ImGui::GetIO().IniFilename = nullptr;
    const vuderu::FileContents file = vuderu::read_file_contents(path, kMaxLayoutFileSize);
    if (file.status == vuderu::FileContents::Status::ok) {
        // A missing file is the normal first run and passes silently; other failures are logged
        // and leave the default layout.
        const std::string text = usableLayoutText(file.bytes);
        ImGui::LoadIniSettingsFromMemory(text.data(), text.size());
    } else if (file.status != vuderu::FileContents::Status::missing) {
        cvlog::log(cvlog::Renderer, "inspector: the layout file \"%s\" %s; the default layout is used.",
                   cvlog::printable(path.string()).c_str(), cvlog::printable(file.problem).c_str());
    }
}

// Needs the inspector's context to be current, frameMutex held and iniPath_ set, which its callers
// see to.
void Inspector::saveLayout() {
    ImGuiIO& io = ImGui::GetIO();
    // Cleared before the write and whatever its outcome, so a failing disk isn't tried again on
    // every frame; the next layout change raises it anew.
    io.WantSaveIniSettings = false;
    size_t size = 0;
    const char* text = ImGui::SaveIniSettingsToMemory(&size);
    vuderu::ReplaceOptions options;
    options.keep_backup = false;  // a layout is not worth a second copy
    std::string error;
    if (vuderu::replace_file(iniPath_, std::string_view(text, size), options, error)) {
        layoutFailureTold_ = false;
    } else if (!layoutFailureTold_) {
        layoutFailureTold_ = true;  // once until a save works again
        cvlog::log(cvlog::Renderer, "inspector: the window layout is not saved: %s.", error.c_str());
    }
}

// ---- Input (the window's thread) ----

const char* Inspector::guiClipboardText(void* userData) {
    // Called by the library during a frame. It gives the copy applyInput took rather than asking
    // SDL from this thread, and the pointer holds only until clipboardForGUI_ is next assigned.
    return static_cast<Inspector*>(userData)->clipboardForGUI_.c_str();
}

void Inspector::guiSetClipboardText(void* userData, const char* text) {
    auto* self = static_cast<Inspector*>(userData);
    std::lock_guard lock(self->inputMutex_);
    // The text waits here for the next SDL event, where the window's thread passes it on. The copy
    // in clipboardForGUI_ lets a paste in the same frame see it already.
    self->clipboardToSet_ = text != nullptr ? text : "";
    self->clipboardPending_ = true;
    self->clipboardForGUI_ = self->clipboardToSet_;
}

// Records the event for the next GUI frame and returns whether the GUI claims it. The answer comes
// from the flags endFrame last published, so it lags by up to a frame; text and window events are
// recorded but never claimed.
bool Inspector::processSDLEvent(const SDL_Event* event) {
    if (event == nullptr || context_ == nullptr) return false;
    std::lock_guard lock(inputMutex_);
    OverlayInput& in = input_;
    const auto modifiers = [&] {
        const SDL_Keymod mod = SDL_GetModState();
        in.ctrl = (mod & KMOD_CTRL) != 0;
        in.shift = (mod & KMOD_SHIFT) != 0;
        in.alt = (mod & KMOD_ALT) != 0;
        in.super = (mod & KMOD_GUI) != 0;
    };
    // What the GUI asked of SDL on its last frame is done here, on the window's thread.
    if (clipboardPending_) {
        // Done before the event itself is handled, so a Ctrl+V that arrives right after a copy in
        // the GUI reads the new text back from SDL.
        SDL_SetClipboardText(clipboardToSet_.c_str());
        clipboardPending_ = false;
    }
    const int cursor = cursor_.load();
    if (window_ != nullptr && cursor != appliedCursor_ && !cursors_.empty()) {
        // endFrame publishes -1 when the library draws the pointer itself, and the system cursor
        // is hidden then. Comparing with appliedCursor_ keeps SDL from being called on each event.
        if (cursor < 0) {
            SDL_ShowCursor(SDL_DISABLE);
        } else {
            SDL_Cursor* shape = cursors_[size_t(cursor) < cursors_.size() ? size_t(cursor) : 0];
            if (shape != nullptr) SDL_SetCursor(shape);
            SDL_ShowCursor(SDL_ENABLE);
        }
        appliedCursor_ = cursor;
    }
    switch (event->type) {
    case SDL_MOUSEMOTION:
        in.mouse[0] = float(event->motion.x);
        in.mouse[1] = float(event->motion.y);
        return wantsMouse_.load();
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // The library counts left, right, middle, while SDL counts left, middle, right, so the
        // numbers can't be passed through. Other buttons give -1 and change only the pointer
        // position.
        const int button = event->button.button == SDL_BUTTON_LEFT     ? 0
                           : event->button.button == SDL_BUTTON_RIGHT  ? 1
                           : event->button.button == SDL_BUTTON_MIDDLE ? 2
                           : event->button.button == SDL_BUTTON_X1     ? 3
                           : event->button.button == SDL_BUTTON_X2     ? 4
                                                                        : -1;
        in.mouse[0] = float(event->button.x);
        in.mouse[1] = float(event->button.y);
        if (button >= 0) {
            const bool down = event->type == SDL_MOUSEBUTTONDOWN;
            in.mouseHeld[button] = down;
            // A release doesn't clear the pressed mark; applyInput does, once a frame has seen it.
            if (down) in.mousePressed[button] = true;
        }
        return wantsMouse_.load();
    }
    case SDL_MOUSEWHEEL:
        // Added up, because several wheel events can arrive between two frames.
        in.wheel[0] += float(event->wheel.x);
        in.wheel[1] += float(event->wheel.y);
        return wantsMouse_.load();
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int scancode = event->key.keysym.scancode;
        // Read before the paste test below, which depends on in.ctrl being current.
        modifiers();
        if (scancode >= 0 && scancode < int(in.keysHeld.size())) {
            const bool down = event->type == SDL_KEYDOWN;
            in.keysHeld[size_t(scancode)] = down;
            if (down) in.keysPressed[size_t(scancode)] = true;
            // A paste reads the clipboard here, before the GUI's frame asks for it.
            if (down && scancode == SDL_SCANCODE_V && in.ctrl && SDL_HasClipboardText()) {
                if (char* text = SDL_GetClipboardText()) {
                    in.clipboard = text;
                    SDL_free(text);
                }
            }
        }
        return wantsKeyboard_.load();
    }
    case SDL_TEXTINPUT:
        in.text += event->text.text;
        return false;
    case SDL_WINDOWEVENT:
        if ((event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event->window.event == SDL_WINDOWEVENT_RESIZED) &&
            swapChain_ == nullptr) {  // with a swap chain, each draw says the size
            in.displaySize[0] = float(std::max(event->window.data1, 0));
            in.displaySize[1] = float(std::max(event->window.data2, 0));
        } else if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            in.focused = true;
        } else if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            in.focused = false;
        } else if (event->window.event == SDL_WINDOWEVENT_LEAVE) {
            // The library's value for a pointer that is nowhere, so nothing stays hovered after it
            // leaves the window.
            in.mouse[0] = in.mouse[1] = -FLT_MAX;
        }
        return false;
    default:
        return false;
    }
}

// ---- Frames (the Gfx thread) ----

void Inspector::applyInput() {
    // Moves the snapshot into the library's input state. It needs the context current and has to
    // run before NewFrame, which reads that state; what happened once (presses, wheel, text) is
    // consumed here, while held keys and buttons stay.
    ImGuiIO& io = ImGui::GetIO();
    std::lock_guard lock(inputMutex_);
    OverlayInput& in = input_;
    io.DisplaySize = ImVec2(in.displaySize[0], in.displaySize[1]);
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    const auto now = std::chrono::steady_clock::now();
    const double seconds =
        lastFrameTime_ == std::chrono::steady_clock::time_point{}
            ? 1.0 / 60.0
            : std::chrono::duration<double>(now - lastFrameTime_).count();
    // The library requires a positive time step, and two frames can fall on the same clock
    // reading, so at least 0.1 ms is reported. The first frame has no predecessor and counts as
    // 1/60 s.
    io.DeltaTime = float(std::max(seconds, 1e-4));
    lastFrameTime_ = now;
    io.MousePos = ImVec2(in.mouse[0], in.mouse[1]);
    for (int i = 0; i < 5; ++i) {
        // A click that begins and ends between two frames has held false but pressed true: it
        // shows as down for this frame and up in the next, instead of being lost.
        io.MouseDown[i] = in.mouseHeld[i] || in.mousePressed[i];
        in.mousePressed[i] = false;
    }
    io.MouseWheelH = in.wheel[0];
    io.MouseWheel = in.wheel[1];
    in.wheel[0] = in.wheel[1] = 0.0f;
    for (size_t k = 0; k < in.keysHeld.size(); ++k) {
        io.KeysDown[k] = in.keysHeld[k] || in.keysPressed[k];
        in.keysPressed[k] = false;
    }
    io.KeyCtrl = in.ctrl;
    io.KeyShift = in.shift;
    io.KeyAlt = in.alt;
    io.KeySuper = in.super;
    if (!in.text.empty()) io.AddInputCharactersUTF8(in.text.c_str());
    in.text.clear();
    clipboardForGUI_ = in.clipboard;
}

void Inspector::newFrame() {
    // Stays locked on return until endFrame unlocks it on the same thread, so a path that skips
    // endFrame would block every later frame and draw. The lock and the gizmo frame begin even
    // without a GUI context, and endFrame mirrors that.
    frameMutex.lock();
    if (context_ != nullptr) {
        ImGui::SetCurrentContext(context_);
        applyInput();
        ImGui::NewFrame();
    }
    currentGizmoContext->beginFrame();
}

// Joins the library's draw lists into one vertex array, one index array and a command list. The
// library's own data lasts only until its next NewFrame, while draw may come later or repeat the
// same frame. Without usable data, valid is false and draw leaves the overlay out.
void Inspector::copyDrawData() {
    const ImDrawData* data = ImGui::GetDrawData();
    OverlayFrame& f = frame_;
    f.vertices.clear();
    f.indices.clear();
    f.commands.clear();
    f.valid = data != nullptr && data->Valid;
    if (!f.valid) return;
    f.displayPos[0] = data->DisplayPos.x;
    f.displayPos[1] = data->DisplayPos.y;
    f.displaySize[0] = data->DisplaySize.x;
    f.displaySize[1] = data->DisplaySize.y;
    f.framebufferScale[0] = data->FramebufferScale.x;
    f.framebufferScale[1] = data->FramebufferScale.y;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // Where this list begins in the joined arrays. Its indices are copied unchanged and stay
        // 16-bit; the commands carry the shift. After a first list of 100 vertices and 150
        // indices, a command with IdxOffset 30 and VtxOffset 0 gets indexStart 180 and vertexBase
        // 100.
        const size_t vertexBase = f.vertices.size(), indexBase = f.indices.size();
        const auto* vertices = reinterpret_cast<const OverlayVertex*>(list->VtxBuffer.Data);
        f.vertices.insert(f.vertices.end(), vertices, vertices + list->VtxBuffer.Size);
        f.indices.insert(f.indices.end(), list->IdxBuffer.Data, list->IdxBuffer.Data + list->IdxBuffer.Size);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // Callbacks and textures other than the font atlas are not ours to draw.
            if (cmd.UserCallback != nullptr || cmd.ElemCount == 0) continue;
            if (reinterpret_cast<intptr_t>(cmd.TextureId) != kFontTextureId) continue;
            // A command reaching past its own list would draw the next list's indices or run off
            // the buffer. The sum is made in 64 bits so that it can't wrap.
            if (uint64_t(cmd.IdxOffset) + cmd.ElemCount > uint64_t(list->IdxBuffer.Size)) continue;
            OverlayFrame::Command c;
            c.clip[0] = cmd.ClipRect.x;
            c.clip[1] = cmd.ClipRect.y;
            c.clip[2] = cmd.ClipRect.z;
            c.clip[3] = cmd.ClipRect.w;
            c.indexStart = uint32_t(indexBase + cmd.IdxOffset);
            c.indexCount = cmd.ElemCount;
            c.vertexBase = int32_t(vertexBase + cmd.VtxOffset);
            f.commands.push_back(c);
        }
    }
}

void Inspector::endFrame() {
    if (context_ != nullptr) {
        ImGui::SetCurrentContext(context_);
        // Has to come before Render, which closes the frame and produces the lists that
        // copyDrawData takes.
        keepOverlayWindowsOnScreen();
        ImGui::Render();
        copyDrawData();
        // The library asks for a save a few seconds after the layout changed.
        if (ImGui::GetIO().WantSaveIniSettings && !iniPath_.empty()) saveLayout();
        const ImGuiIO& io = ImGui::GetIO();
        // Published for processSDLEvent, which reads these without taking frameMutex and so never
        // waits for a frame.
        wantsMouse_ = io.WantCaptureMouse;
        wantsKeyboard_ = io.WantCaptureKeyboard;
        wantsText_ = io.WantTextInput;
        cursor_ = io.MouseDrawCursor ? -1 : int(ImGui::GetMouseCursor());
        ++frameCount_;
    }
    currentGizmoContext->endFrame();
    // Last, so that draw finds either the previous frame's geometry or this one complete.
    frameMutex.unlock();
}

// ---- Drawing (the present thread) ----

bool Inspector::uploadFont(rhi::RenderCommandList* list) {
    // Records the copy from the staging buffer, then the move to the layout the pixel shader
    // reads. The copy runs when the list is executed, so fontStaging_ has to outlive this call.
    recordRGBA8Upload(list, fontTexture_.get(), fontStaging_.get(), fontSize_[0], fontSize_[1], fontPitch_);
    const rhi::RenderTextureBarrier toRead{fontTexture_.get(), rhi::RenderTextureLayout::SHADER_READ};
    list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, &toRead, 1);
    fontUploaded_ = true;
    return true;
}

// Copies the frame's geometry into one buffer set, replacing a buffer only when it is too small.
// The GPU must be done with that set, since its memory is overwritten and an outgrown buffer is
// released at once.
bool Inspector::fillBuffers(uint32_t set) {
    UploadBuffers& b = buffers_[set];
    const uint64_t vertexBytes = frame_.vertices.size() * sizeof(OverlayVertex);
    const uint64_t indexBytes = frame_.indices.size() * sizeof(uint16_t);
    if (vertexBytes > b.vertexCapacity || b.vertices == nullptr) {
        const uint64_t capacity = grownCapacity(vertexBytes);
        b.vertices = device_->createBuffer({capacity, rhi::RenderHeapType::UPLOAD, rhi::RenderBufferFlag::VERTEX});
        // A capacity of 0 after a failure makes the next call with this set try again.
        b.vertexCapacity = b.vertices ? capacity : 0;
    }
    if (indexBytes > b.indexCapacity || b.indices == nullptr) {
        const uint64_t capacity = grownCapacity(indexBytes);
        b.indices = device_->createBuffer({capacity, rhi::RenderHeapType::UPLOAD, rhi::RenderBufferFlag::INDEX});
        b.indexCapacity = b.indices ? capacity : 0;
    }
    if (b.vertices == nullptr || b.indices == nullptr) return false;
    void* vertices = b.vertices->map();
    if (vertices == nullptr) return false;
    std::memcpy(vertices, frame_.vertices.data(), vertexBytes);
    b.vertices->unmap();
    void* indices = b.indices->map();
    if (indices == nullptr) return false;
    std::memcpy(indices, frame_.indices.data(), indexBytes);
    b.indices->unmap();
    return true;
}

// Holds frameMutex throughout, so the geometry can't be replaced while it is copied and recorded.
// It can run again without a new GUI frame and then draws the same overlay.
void Inspector::draw(rhi::RenderCommandList* list) {
    std::lock_guard frame(frameMutex);
    if (list == nullptr || device_ == nullptr || pipeline_ == nullptr || swapChain_ == nullptr) return;
    const uint32_t width = swapChain_->getWidth(), height = swapChain_->getHeight();
    if (width != 0 && height != 0) {
        // The next GUI frame is laid out on the screen this one is drawn on.
        std::lock_guard lock(inputMutex_);
        // Stored before the early returns below, so the size reaches the GUI even while there is
        // nothing to draw.
        input_.displaySize[0] = float(width);
        input_.displaySize[1] = float(height);
    }
    if (!frame_.valid || frame_.commands.empty() || frame_.vertices.empty()) return;
    // Written as a negated comparison so that NaN is refused too; the sizes are divisors further
    // down.
    if (width == 0 || height == 0 || !(frame_.displaySize[0] > 0.0f) || !(frame_.displaySize[1] > 0.0f)) return;
    if (!fontUploaded_) uploadFont(list);
    // Takes the buffer sets in turn, so the one just handed to the GPU is the last to be written
    // again. The number of sets therefore limits how many overlay draws may be in flight.
    bufferSet_ = (bufferSet_ + 1) % uint32_t(buffers_.size());
    if (!fillBuffers(bufferSet_)) {
        static cvlog::Limiter told{3};
        if (told.allow()) cvlog::log(cvlog::Renderer, "inspector: no upload buffers for the overlay; not drawn.");
        return;
    }
    UploadBuffers& b = buffers_[bufferSet_];
    list->setPipeline(pipeline_.get());
    list->setGraphicsPipelineLayout(pipelineLayout_.get());
    list->setGraphicsDescriptorSet(samplerSet_.get(), 0);
    list->setGraphicsDescriptorSet(fontSet_.get(), 1);
    const float* scale = frame_.framebufferScale;
    const rhi::RenderViewport viewport{0.0f, 0.0f, frame_.displaySize[0] * scale[0],
                                       frame_.displaySize[1] * scale[1], 0.0f, 1.0f};
    list->setViewports(&viewport, 1);
    PushConstants constants;
    // Position times scale plus translate runs from -1 to 1 across the display. With origin 0 and
    // width 640, scale is 0.003125 and translate -1, so x 0 gives -1, 320 gives 0 and 640 gives 1.
    // An origin of 100 shifts translate to -1.3125, and x 100 lands on -1.
    constants.scale[0] = 2.0f / frame_.displaySize[0];
    constants.scale[1] = 2.0f / frame_.displaySize[1];
    constants.translate[0] = -1.0f - frame_.displayPos[0] * constants.scale[0];
    constants.translate[1] = -1.0f - frame_.displayPos[1] * constants.scale[1];
    list->setGraphicsPushConstants(0, &constants, 0, sizeof(constants));
    const rhi::RenderVertexBufferView vertexView{rhi::RenderBufferReference(b.vertices.get()),
                                                 uint32_t(frame_.vertices.size() * sizeof(OverlayVertex))};
    list->setVertexBuffers(0, &vertexView, 1, &inputSlot_);
    const rhi::RenderIndexBufferView indexView{rhi::RenderBufferReference(b.indices.get()),
                                               uint32_t(frame_.indices.size() * sizeof(uint16_t)),
                                               rhi::RenderFormat::R16_UINT};
    list->setIndexBuffer(&indexView);
    for (const OverlayFrame::Command& c : frame_.commands) {
        // Clamped to the swap chain's present size, which can differ from the size the frame was
        // laid out for if the window changed in between.
        const OverlayScissor scissor = overlayScissor(c.clip, frame_.displayPos, scale, width, height);
        if (scissor.empty) continue;
        list->setScissors(&scissor.rect, 1);
        list->drawIndexedInstanced(c.indexCount, 1, c.indexStart, c.vertexBase, 0);
        ++commandsDrawn_;
    }
    ++drawCount_;
}

}  // namespace VE64

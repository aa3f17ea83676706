// CPU time of the UI's draw hook at 1280x720 through the UI render interface, recorded on
// a command list between start and end: the UI loop's `draw_ui` with the launcher shown,
// and a launcher-sized document of our own drawn straight through a document context
// (unchanged, with hover styles changing every frame, multisampled). The GPU's execution
// of the list (the machine's Vulkan device, Mesa's CPU driver when there is no GPU) is
// left out of the time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frontend/engine/context.h"
#include "frontend/engine/font.h"
#include "frontend/launcher_menu.h"
#include "frontend/program_config.h"
#include "frontend/renderer/ui_render_interface_impl.h"
#include "frontend/renderer/ui_renderer_ve64.h"
#include "frontend/ui_context.h"
#include "frontend/ui_loop.h"
#include "frontend/ui_state.h"
#include "os/clock.h"
#include "renderer/rhi/vulkan_interface.h"

namespace {

// The sheet places everything in fixed pixels for this size: the footer starts at 660 and is 60
// high, so it ends at 720, and it is 1280 wide. The target, the context and `ui.start` share these
// constants. Another size needs the sheet and the pointer positions in `run` looked at too.
constexpr uint32_t kWidth = 1280, kHeight = 720;

const char* kSheet = R"(
body { font-family: "Lato"; font-size: 20px; color: #f2f2f2; width: 100%; height: 100%;
       background-color: #101418; }
div { display: block; }
#title { position: absolute; left: 96px; top: 72px; font-size: 56px; font-weight: bold; }
#subtitle { position: absolute; left: 100px; top: 140px; font-size: 22px; color: #a0a8b0; }
#menu { position: absolute; left: 96px; top: 220px; width: 420px; display: flex; flex-direction: column; }
.entry { display: flex; flex-direction: row; align-items: center; height: 64px; margin-bottom: 12px;
         padding: 0 20px; border-radius: 12px; border-width: 1.5px; border-color: rgba(255,255,255,0.15);
         background-color: rgba(29,93,226,0.25); }
.entry:hover { background-color: rgba(29,93,226,0.6); }
.entry svg { width: 32px; height: 32px; margin-right: 16px; }
.entry .label { flex: 1 1 auto; font-size: 24px; text-transform: uppercase; letter-spacing: 1px; }
#thumb { position: absolute; left: 760px; top: 180px; width: 384px; height: 288px; border-radius: 16px; }
#details { position: absolute; left: 760px; top: 486px; width: 384px; font-size: 18px; color: #c8ccd0; }
#footer { position: absolute; left: 0px; top: 660px; width: 1280px; height: 60px; display: flex;
          flex-direction: row; align-items: center; background-color: rgba(0,0,0,0.4); padding: 0 96px; }
.prompt { margin-right: 32px; font-size: 18px; }
#version { position: absolute; left: 1100px; top: 24px; font-size: 14px; color: #707880; }
)";

// `icons` must end in a slash, because the file name is appended as it is: "/x/" and "Cont.svg"
// give "/x/Cont.svg". The ids and classes must match the selectors in `kSheet`, and the labels go
// into the markup unescaped, so they must hold no markup characters.
std::string launcherMarkup(const std::string& icons) {
    const char* entries[][2] = {{"Start game", "Cont.svg"},  {"Setup controls", "Keyboard.svg"},
                                {"Mods", "PlusKeyboard.svg"}, {"Settings", "Question.svg"},
                                {"Reset", "Reset.svg"},       {"Exit", "Quit.svg"}};
    std::string markup = "<div id=\"title\">The Game</div><div id=\"subtitle\">A native port</div><div id=\"menu\">";
    for (const auto& e : entries) {
        markup += "<div class=\"entry\"><svg src=\"" + icons + e[1] + "\"></svg><div class=\"label\">" + e[0] +
                  "</div></div>";
    }
    // The image's source is no file but the name under which the constructor queues its generated
    // pixels, so the two strings must stay equal.
    markup += "</div><img id=\"thumb\" src=\"launcher-art\"/><div id=\"details\">Version 1.0. Three mods enabled; "
              "texture packs follow the mod list. Press start to continue from the last save.</div>"
              "<div id=\"footer\"><div class=\"prompt\">A Accept</div><div class=\"prompt\">B Back</div>"
              "<div class=\"prompt\">Y Mods</div></div><div id=\"version\">v1.0.0 (build 44)</div>";
    return markup;
}

// Holds the device, one command list with its fence, and the target the frames are drawn into. An
// empty `error` after construction means it can be used; otherwise the constructor stopped early
// and later members are still null, so callers check `error` first.
struct Launcher {
    std::unique_ptr<rhi::RenderInterface> renderInterface;
    std::unique_ptr<rhi::RenderDevice> device;
    std::unique_ptr<rhi::RenderCommandQueue> queue;
    std::unique_ptr<rhi::RenderCommandList> list;
    std::unique_ptr<rhi::RenderCommandFence> fence;
    std::unique_ptr<rhi::RenderTexture> target;
    std::unique_ptr<rhi::RenderFramebuffer> framebuffer;
    vuderuui::RmlRenderInterface_VE64 ui;
    std::unique_ptr<docengine::Context> context;
    std::string error;

    // With `ownDocument` false only the device objects and the target are made: `ui` is not
    // initialised, `context` stays null and `samples` is not used. `record` works then, `frame`
    // does not.
    explicit Launcher(uint32_t samples, bool ownDocument = true) {
        renderInterface = rhi::createVulkanInterface(rhi::VulkanInterfaceOptions{});
        // The device is created inside the condition: the short circuit keeps `createDevice` from
        // being called on a null interface, and either failure gives the same error.
        if (renderInterface == nullptr || (device = renderInterface->createDevice()) == nullptr) {
            error = "no Vulkan device";
            return;
        }
        queue = device->createCommandQueue(rhi::RenderCommandListType::DIRECT);
        list = queue->createCommandList();
        fence = device->createCommandFence();
        rhi::RenderTextureDesc desc = rhi::RenderTextureDesc::Texture2D(kWidth, kHeight, 1, rhi::RenderFormat::B8G8R8A8_UNORM);
        desc.flags = rhi::RenderTextureFlag::RENDER_TARGET;
        target = device->createTexture(desc);
        // The description only points at this local array, so the array has to live until
        // `createFramebuffer` has been called.
        const rhi::RenderTexture* attachments[] = {target.get()};
        rhi::RenderFramebufferDesc framebufferDesc;
        framebufferDesc.colorAttachments = attachments;
        framebufferDesc.colorAttachmentsCount = 1;
        framebuffer = device->createFramebuffer(framebufferDesc);
        if (!list || !fence || !framebuffer) {
            error = "no command list or target";
            return;
        }
        if (!ownDocument) return;
        if (!ui.init(renderInterface.get(), device.get(), {samples})) {
            error = "the UI render interface could not be made";
            return;
        }
        for (const char* font : {"/usr/share/fonts/truetype/lato/Lato-Regular.ttf",
                                 "/usr/share/fonts/truetype/lato/Lato-Bold.ttf"}) {
            docengine::LoadFontFace(font);
        }
        std::vector<uint8_t> art(256 * 192 * 4);
        // Every fourth byte is alpha and fully opaque; the others form a ramp cut to eight bits.
        // Byte 100 is 700 >> 4 = 43, and byte 586 is 4102 >> 4 = 256, which wraps to 0.
        for (size_t i = 0; i < art.size(); ++i) art[i] = uint8_t(i % 4 == 3 ? 255 : (i * 7) >> 4);
        ui.queue_image_from_bytes_rgba32("launcher-art", art, 256, 192);

        // The context is given the interface of `ui`, so `ui` must be initialised before this and
        // must outlive the context.
        context = std::make_unique<docengine::Context>("launcher", docengine::Vector2i{kWidth, kHeight},
                                                       ui.get_rml_interface());
        auto sheet = std::make_shared<docengine::StyleSheet>();
        sheet->Parse(kSheet, "launcher.rcss");
        docengine::ElementDocument* document = context->CreateDocument();
        document->SetStyleSheet(sheet);
        document->SetInnerRML(launcherMarkup(std::string(CV_BENCH_ICONS_DIR) + "/"));
        document->Show(docengine::FocusFlag::None);
        frame(nullptr);  // the first frame loads the textures
    }

    ~Launcher() {
        // The context goes first, while the interface it draws through still exists. The device
        // objects follow after this body: members are destroyed in reverse order of declaration,
        // so the framebuffer goes before its texture and the device after both.
        context.reset();
        ui.reset();
    }

    // Records one frame around `draw` and runs it; the recording's CPU time goes into
    // `seconds` when given.
    template <typename Draw>
    void record(const Draw& draw, double* seconds) {
        // The clock covers beginning the list, the barrier, the framebuffer, the `draw` call and
        // ending the list. Submission and the wait come after the second reading and so stay out
        // of the figure.
        const auto begin = std::chrono::steady_clock::now();
        list->begin();
        // The target is moved to the colour-write layout in each frame, before it is bound as the
        // framebuffer.
        const rhi::RenderTextureBarrier toTarget{target.get(), rhi::RenderTextureLayout::COLOR_WRITE};
        list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, &toTarget, 1);
        list->setFramebuffer(framebuffer.get());
        draw(list.get());
        list->end();
        const auto done = std::chrono::steady_clock::now();
        if (seconds != nullptr) *seconds = std::chrono::duration<double>(done - begin).count();
        const rhi::RenderCommandList* lists[] = {list.get()};
        queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
        // There is one list and one fence for all frames, so the GPU must have finished with the
        // list before the next call begins it again.
        queue->waitForCommandFence(fence.get());
    }

    // One frame of the document of our own.
    void frame(double* seconds) {
        record(
            [&](rhi::RenderCommandList* commands) {
                // `Update` runs between `start` and `end`, so restyling and layout count towards
                // the time just as the drawing does. It must come before `Render`, which draws
                // what `Update` has settled.
                ui.start(commands, kWidth, kHeight);
                context->Update();
                context->Render();
                ui.end(commands, framebuffer.get());
            },
            seconds);
    }
};

void run(benchmark::State& state, uint32_t samples, bool moveMouse) {
    Launcher launcher(samples);
    if (!launcher.error.empty()) {
        state.SkipWithError(launcher.error.c_str());
        return;
    }
    // Read after the constructor has drawn its first frame, so that the difference taken below
    // covers the measured frames only.
    const uint64_t drawsBefore = launcher.ui.impl()->drawsRecorded();
    int step = 0;
    for (auto _ : state) {
        // Odd steps point at y 250 and even ones at 330. The first entry begins at 220 and is 64
        // high, the next begins more than 76 lower, so the two points fall in neighbouring
        // entries. The call itself is outside the timed part; the style changes it leaves for
        // `Update` are inside.
        if (moveMouse) {
            // The pointer moves between two menu entries: hover styles change every frame.
            launcher.context->ProcessMouseMove(200, (++step % 2) ? 250 : 330, 0);
        }
        double seconds = 0;
        launcher.frame(&seconds);
        // The benchmarks use manual time, so this value alone is reported, and the wait for the
        // GPU in `frame` does not show.
        state.SetIterationTime(seconds);
    }
    state.counters["draws_per_frame"] = benchmark::Counter(
        double(launcher.ui.impl()->drawsRecorded() - drawsBefore), benchmark::Counter::kAvgIterations);
}

void BM_LauncherDrawHook(benchmark::State& state) { run(state, 1, false); }
// Fixed counts: on a CPU driver each frame's execution costs far more than its hook.
BENCHMARK(BM_LauncherDrawHook)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_LauncherDrawHookHoverChanging(benchmark::State& state) { run(state, 1, true); }
BENCHMARK(BM_LauncherDrawHookHoverChanging)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The pointer moves here as well, so the figure compares with the hover benchmark, from which it
// differs in the sample count, and not with the unchanged document.
void BM_LauncherDrawHookMultisampled(benchmark::State& state) { run(state, 4, true); }
BENCHMARK(BM_LauncherDrawHookMultisampled)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// The real launcher through the UI loop's draw hook.
void launcherDrawUi(benchmark::State& state, uint32_t samples) {
    // This one supplies only the device, the list and the target. The sample count reaches the
    // drawing through the renderer's settings further down.
    Launcher gpu(samples, false);
    if (!gpu.error.empty()) {
        state.SkipWithError(gpu.error.c_str());
        return;
    }
    docengine::LoadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    docengine::LoadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    vuderuui::programconfig::set_program_name("Corvanthellis: Vuderuiled");
    vuderu::GameRecord game;
    game.game_id = "cv.us.0";
    game.mod_game_id = "cv";
    game.display_name = "Corvanthellis";
    // The list is replaced, not added to, so a second benchmark in the same program again shows
    // one game.
    vuderuui::launcher_games() = {game};
    n64os::ManualClock clock;
    // The clock is a local object, so each way out of the function from here on must unset it as
    // the source before returning.
    n64os::set_clock_source(&clock);
    auto renderer = std::make_unique<vuderuui::VE64UiRenderer>(gpu.renderInterface.get(), gpu.device.get(),
                                                               vuderuui::UIRenderSettings{samples});
    // Taken before the renderer is moved away. The move hands over the pointer and not the object,
    // so the reference holds until `destroy_ui_state`, and the draw counter must be read before
    // that.
    vuderuui::RmlRenderInterface_VE64& ui = renderer->ui();
    if (!renderer->ready()) {
        state.SkipWithError("the UI render interface could not be made");
        n64os::set_clock_source(nullptr);
        return;
    }
    vuderuui::create_ui_state(nullptr, std::move(renderer));
    vuderuui::init_launcher_menu();
    auto hook = [&](double* seconds) {
        gpu.record([&](rhi::RenderCommandList* list) {
            // The frame object is made and destroyed while the list is being recorded, so the work
            // of its constructor and destructor is part of the measured time.
            vuderuui::VE64UiFrame frame(ui, list, gpu.framebuffer.get());
            vuderuui::draw_ui(&frame);
        }, seconds);
    };
    hook(nullptr);  // the first frame shows the launcher and loads its textures
    const uint64_t drawsBefore = ui.impl()->drawsRecorded();
    for (auto _ : state) {
        // The UI's clock moves by a sixtieth of a second per frame however long the frame really
        // took: 1000 iterations are about 16.7 seconds of UI time on any machine.
        clock.advance_ns(16'666'667);
        double seconds = 0;
        hook(&seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["draws_per_frame"] = benchmark::Counter(double(ui.impl()->drawsRecorded() - drawsBefore),
                                                           benchmark::Counter::kAvgIterations);
    vuderuui::destroy_all_contexts();  // their elements let go of the interface's textures first
    vuderuui::destroy_ui_state();
    n64os::set_clock_source(nullptr);
}

void BM_DrawUiWithTheLauncher(benchmark::State& state) { launcherDrawUi(state, 1); }
BENCHMARK(BM_DrawUiWithTheLauncher)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_DrawUiWithTheLauncherMultisampled(benchmark::State& state) { launcherDrawUi(state, 4); }
BENCHMARK(BM_DrawUiWithTheLauncherMultisampled)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "renderer/presets/game_editor.h"

#include <imgui.h>

#include <algorithm>
#include <mutex>

#include "renderer/app/application.h"
#include "renderer/frame/present_queue.h"
#include "renderer/frame/profiling_timer.h"
#include "renderer/frame/workload.h"
#include "renderer/frame/workload_queue.h"
#include "renderer/presets/inspector.h"
#include "renderer/state.h"

namespace VE64 {

InspectorFrameHook inspectorFrameHook = nullptr;

DebuggerFrameStats debuggerFrameStats(const Workload& workload) {
    DebuggerFrameStats stats;
    stats.pairs = uint32_t(workload.pairs.size());
    for (size_t p = 0; p < workload.pairs.size(); ++p) {
        const FramebufferPair& pair = workload.pairs[p];
        if (p + 1 == workload.pairs.size() || pair.syncRequired) ++stats.rdramSyncs;
        stats.projections += uint32_t(pair.projections.size());
        for (const Projection& projection : pair.projections) {
            stats.drawCalls += uint32_t(projection.drawCalls.size());
            for (const DrawCall& call : projection.drawCalls) stats.triangles += call.triangleCount;
        }
    }
    return stats;
}

void clampDebuggerView(DebuggerRecord& debugger, const Workload& workload) {
    DebuggerRecord::ViewSettings& view = debugger.view;
    const int32_t pairs = int32_t(std::min<size_t>(workload.pairs.size(), INT32_MAX));
    view.viewFramebufferIndex = std::clamp(view.viewFramebufferIndex, -1, pairs - 1);
    const int32_t calls = int32_t(std::min<uint64_t>(debuggerFrameStats(workload).drawCalls, INT32_MAX));
    view.viewDrawCallIndex = std::clamp(view.viewDrawCallIndex, -1, calls);
    if (!(view.interpolationWeight >= 0.0f)) view.interpolationWeight = 0.0f;  // NaN too
    view.interpolationWeight = std::min(view.interpolationWeight, 1.0f);
    if (view.viewFramebufferIndex >= 0) {
        const FramebufferPair& pair = workload.pairs[size_t(view.viewFramebufferIndex)];
        view.viewImageAddress = view.viewDepthBuffer ? pair.depthAddress : pair.colorAddress;
    }
}

void drawDebuggerPanel(DebuggerRecord& debugger, const Workload* workload) {
    ImGui::BeginChild("##debugger");
    if (ImGui::Button(debugger.paused ? "Resume (F4)" : "Pause (F4)") || ImGui::IsKeyPressed(SDL_SCANCODE_F4, true)) {
        debugger.paused = !debugger.paused;
    }
    DebuggerRecord::ViewSettings& view = debugger.view;
    const DebuggerFrameStats stats = workload != nullptr ? debuggerFrameStats(*workload) : DebuggerFrameStats{};
    ImGui::SliderInt("View Framebuffer", &view.viewFramebufferIndex, -1, int(stats.pairs) - 1, "%d");
    ImGui::SameLine();
    if (view.viewFramebufferIndex < 0) ImGui::BeginDisabled();
    ImGui::Checkbox("View Depth Buffer", &view.viewDepthBuffer);
    if (view.viewFramebufferIndex < 0) ImGui::EndDisabled();
    ImGui::SliderInt("View Draw Call", &view.viewDrawCallIndex, -1, int(stats.drawCalls), "%d");
    ImGui::SliderFloat("Interpolation Weight", &view.interpolationWeight, 0.0f, 1.0f, "%.3f");
    ImGui::Checkbox("View Transform Groups", &debugger.viewTransformGroups);
    ImGui::Checkbox("View Native Samplers", &debugger.viewNativeSamplers);
    ImGui::Separator();
    if (workload != nullptr) {
        clampDebuggerView(debugger, *workload);
        ImGui::Text("Framebuffer pairs: %u", stats.pairs);
        ImGui::Text("Projections: %u", stats.projections);
        ImGui::Text("Draw calls: %u", stats.drawCalls);
        ImGui::Text("Triangles: %llu", static_cast<unsigned long long>(stats.triangles));
        ImGui::Text("RDRAM synchronizations: %u", stats.rdramSyncs);
    } else {
        ImGui::TextDisabled("No workload yet.");
    }
    ImGui::EndChild();
}

namespace {

void drawTimerLine(const char* name, const ProfilingTimer& timer) {
    ImGui::Text("%s: %.3f ms", name, timer.average());
}

}  // namespace

void State::drawGameEditor() {
    if (links_.presentQueue == nullptr) return;
    PresentQueue& queue = *links_.presentQueue;
    std::lock_guard lock(queue.inspectorMutex);
    Inspector* inspector = queue.inspector.get();
    if (inspector == nullptr || inspector->context() == nullptr) return;
    // The first frame of a new overlay turns the free camera off.
    if (links_.application != nullptr && links_.application->inspectorOpened.exchange(false)) {
        debugger.camera.enabled = false;
    }
    inspector->newFrame();
    if (inspectorFrameHook != nullptr) inspectorFrameHook();
    const Workload* workload = nullptr;
    if (links_.workloadQueue != nullptr && inspectedWorkloadReady) {
        workload = &links_.workloadQueue->slot(inspectedWorkloadIndex);
    }
    ImGui::SetNextWindowPos(ImVec2(16.0f, 16.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(560.0f, 420.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Game editor")) {
        if (ImGui::BeginTabBar("##gameEditorTabs")) {
            if (ImGui::BeginTabItem("Debugger")) {
                ImGui::Text("Display lists: %llu", static_cast<unsigned long long>(displayListCounter));
                drawDebuggerPanel(debugger, workload);
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Render")) {
                drawTimerLine("Display lists (CPU)", displayListTimer);
                drawTimerLine("Screen updates (CPU)", screenUpdateTimer);
                drawTimerLine("VI changes (CPU)", viChangeTimer);
                drawTimerLine("Present", queue.presentTimer);
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
    }
    ImGui::End();
    inspector->endFrame();
}

}  // namespace VE64

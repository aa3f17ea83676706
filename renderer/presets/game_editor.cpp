/*
 * Draws the developer overlay's editor window and computes what it shows. State::drawGameEditor
 * runs one overlay frame under the queue's inspector lock: it starts the GUI frame, moves the free
 * camera, handles picking and its popup, draws the tabs, then lets the lock go before applying
 * settings and opening dialogs. DebuggerRecord carries the state between these steps: the hovered
 * and selected calls, the view settings, and requests kept until the frame ends. The popup has to
 * run before the panel, whose recolouring spares the call the popup marked as hovered.
 */
#include "renderer/presets/game_editor.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "common/log.h"
#include "renderer/app/application.h"
#include "renderer/frame/application_window.h"
#include "renderer/frame/frame_shared_state.h"
#include "renderer/frame/present_queue.h"
#include "renderer/frame/profiling_timer.h"
#include "renderer/frame/vi_pass.h"
#include "renderer/frame/workload.h"
#include "renderer/frame/workload_queue.h"
#include "renderer/presets/call_picking.h"
#include "renderer/presets/configuration_tab.h"
#include "renderer/presets/frame_tree.h"
#include "renderer/presets/free_camera.h"
#include "renderer/presets/inspector.h"
#include "renderer/presets/texture_replacement_panel.h"
#include "renderer/presets/textures_tab.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/display_lists/state/state.h"
#include "renderer/textures/pixel_conversions.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {

// Null means no hook. When set, it is called once per editor frame, after the picking popup and
// before the editor window begins, so it can open windows of its own. It runs with the inspector
// lock held and must not take that lock again.
InspectorFrameHook inspectorFrameHook = nullptr;

// Walks the whole workload on each call. The last pair counts as a synchronization whether it is
// flagged or not: three pairs with just the first flagged give 2, and an empty workload gives 0.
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

// Brings the view settings back into the range of this workload, which may be smaller than the one
// they were chosen in. It has to run before the framebuffer index is used on the pair list, as it
// is at the end of this function.
void clampDebuggerView(DebuggerRecord& debugger, const Workload& workload) {
    DebuggerRecord::ViewSettings& view = debugger.view;
    const int32_t pairs = int32_t(std::min<size_t>(workload.pairs.size(), INT32_MAX));
    // Without pairs the upper bound is -1, equal to the lower one, so the clamp stays valid and
    // the index becomes -1.
    view.viewFramebufferIndex = std::clamp(view.viewFramebufferIndex, -1, pairs - 1);
    const int32_t calls = int32_t(std::min<uint64_t>(debuggerFrameStats(workload).drawCalls, INT32_MAX));
    // The upper bound is the call count itself and not the last index, matching the panel's
    // slider: with 12 calls the values run from -1 to 12.
    view.viewDrawCallIndex = std::clamp(view.viewDrawCallIndex, -1, calls);
    if (!(view.interpolationWeight >= 0.0f)) view.interpolationWeight = 0.0f;  // NaN too
    view.interpolationWeight = std::min(view.interpolationWeight, 1.0f);
    // The address follows the chosen pair and the depth switch on every call. At index -1 it is
    // left as it was.
    if (view.viewFramebufferIndex >= 0) {
        const FramebufferPair& pair = workload.pairs[size_t(view.viewFramebufferIndex)];
        view.viewImageAddress = view.viewDepthBuffer ? pair.depthAddress : pair.colorAddress;
    }
}

// Decodes the registers into text lines with an indent level and makes no GUI calls. The panel
// turns each level into one GUI indent, so the order of the pushes here is the order on screen.
std::vector<VILine> viLines(const VI& vi) {
    using namespace n64os;
    const auto& r = vi.registers;
    // Extracts bits low to high, both included. For bits(0x300, 8, 9) the shift gives 3 and the
    // mask is (1 << 2) - 1 = 3, so the result is 3. The separate full-width case avoids a shift by
    // 32, which is undefined for a 32-bit value.
    const auto bits = [](uint32_t value, int low, int high) {
        return (value >> low) & ((high - low >= 31) ? 0xFFFFFFFFu : ((1u << (high - low + 1)) - 1));
    };
    // Text longer than 127 characters is cut by snprintf. The values go through C varargs, so
    // their types have to match the format exactly; that is why the scale and offset lines below
    // cast to double.
    const auto line = [](int indent, const char* format, auto... values) {
        char text[128];
        std::snprintf(text, sizeof text, format, values...);
        return VILine{indent, text};
    };
    // Both tables have four entries because each is indexed by a two-bit field, so no register
    // value can read past them.
    static constexpr const char* kTypes[] = {"BLANK", "RESERVED", "16_BIT", "TYPE_32_BIT"};
    static constexpr const char* kModes[] = {"RESAMP_ALWAYS_FETCH", "RESAMP_FETCH_IF_NEEDED", "RESAMP_ONLY", "Unknown"};
    const uint32_t status = r[VI_STATUS];
    std::vector<VILine> lines;
    lines.push_back({0, "Status:"});
    lines.push_back({1, std::string("Type: ") + kTypes[status & 3]});
    lines.push_back(line(1, "Gamma Dither Enable: %u", bits(status, 2, 2)));
    lines.push_back(line(1, "Gamma Correction Enable: %u", bits(status, 3, 3)));
    lines.push_back(line(1, "Divot Enable: %u", bits(status, 4, 4)));
    lines.push_back(line(1, "V Bus Clock Enable: %u", bits(status, 5, 5)));
    lines.push_back(line(1, "Serrate: %u", bits(status, 6, 6)));
    lines.push_back(line(1, "Test Mode: %u", bits(status, 7, 7)));
    lines.push_back({1, std::string("Anti-Aliasing Mode: ") + kModes[bits(status, 8, 9)]});
    lines.push_back(line(1, "Reserved: %u", bits(status, 10, 10)));
    lines.push_back(line(1, "Diagnostics: %u", bits(status, 11, 11)));
    lines.push_back(line(1, "Pixel Advance: %u", bits(status, 12, 15)));
    lines.push_back(line(1, "Dither Filter: %u", bits(status, 16, 16)));
    lines.push_back(line(0, "Origin: %u / 0x%X", r[VI_ORIGIN], r[VI_ORIGIN]));
    lines.push_back(line(0, "Width: %u", r[VI_WIDTH]));
    lines.push_back(line(0, "Intr: %u", r[VI_V_INTR]));
    lines.push_back(line(0, "V Current Line: %u", r[VI_V_CURRENT]));
    // Two registers share this layout, so one lambda appends the heading and the four fields for
    // either, at the place in the list where it is called.
    const auto burst = [&](const char* label, uint32_t value) {
        lines.push_back({0, label});
        lines.push_back(line(1, "H Sync Width: %u", bits(value, 0, 7)));
        lines.push_back(line(1, "Color Width: %u", bits(value, 8, 15)));
        lines.push_back(line(1, "V Sync Width: %u", bits(value, 16, 19)));
        lines.push_back(line(1, "Color Start: %u", bits(value, 20, 29)));
    };
    burst("Burst:", r[VI_BURST]);
    lines.push_back(line(0, "V Sync: %u", r[VI_V_SYNC]));
    lines.push_back({0, "H Sync:"});
    lines.push_back(line(1, "H Sync: %u", bits(r[VI_H_SYNC], 0, 11)));
    lines.push_back(line(1, "Leap: %u", bits(r[VI_H_SYNC], 16, 20)));
    lines.push_back({0, "Leap:"});
    lines.push_back(line(1, "Leap A: %u", bits(r[VI_LEAP], 16, 27)));
    lines.push_back(line(1, "Leap B: %u", bits(r[VI_LEAP], 0, 11)));
    lines.push_back({0, "H Region:"});
    lines.push_back(line(1, "H Start: %u", bits(r[VI_H_START], 16, 25)));
    lines.push_back(line(1, "H End: %u", bits(r[VI_H_START], 0, 9)));
    lines.push_back({0, "V Region:"});
    lines.push_back(line(1, "V Start: %u", bits(r[VI_V_START], 16, 25)));
    lines.push_back(line(1, "V End: %u", bits(r[VI_V_START], 0, 9)));
    burst("V Burst:", r[VI_V_BURST]);
    lines.push_back({0, "X Transform:"});
    lines.push_back(line(1, "X Scale: %f", double(vi.xScaleFactor())));
    lines.push_back(line(1, "X Offset: %f", double(vi.xOffset())));
    lines.push_back({0, "Y Transform:"});
    lines.push_back(line(1, "Y Scale: %f", double(vi.yScaleFactor())));
    lines.push_back(line(1, "Y Offset: %f", double(vi.yOffset())));
    return lines;
}

// A linear congruential step that advances the caller's seed, wrapping modulo 2^32. The low 24
// bits over 2^24 give a value from 0 up to but not including 1, which a float holds exactly. Seed
// 0 becomes 1013904223, whose low bits are 7271263, about 0.433. The same seed gives the same
// sequence, so colours do not flicker between frames.
float nextRandom(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return float(seed & 0xFFFFFF) / 16777216.0f;
}

// Rewrites the highlight colour of the workload's calls, so marks left from the previous pass
// disappear. The sampler view takes precedence over the transform group view, and with neither
// applying the colour is 0. It has to run before the frame tree is drawn, or it would wipe the
// highlights that hovering there sets.
void colorDrawCalls(const DebuggerRecord& debugger, Workload& w) {
    const DrawData& d = w.drawData;
    for (uint32_t p = 0; p < w.pairs.size(); ++p) {
        for (uint32_t j = 0; j < w.pairs[p].projections.size(); ++j) {
            Projection& projection = w.pairs[p].projections[j];
            for (uint32_t k = 0; k < projection.drawCalls.size(); ++k) {
                // The popup has already coloured this call earlier in the frame; writing here
                // would undo that.
                if (CallIndices{p, j, k} == debugger.hoveredCall) continue;
                DrawCall& call = projection.drawCalls[k];
                uint32_t color = 0;
                if (debugger.viewNativeSamplers) {
                    uint32_t native = 0, tiles = 0;
                    for (uint32_t t = 0; t < call.tileCount; ++t) {
                        // Added in 64 bits so that a large first tile cannot wrap round to a small
                        // index that passes the bounds check.
                        const uint64_t index = uint64_t(call.firstTile) + t;
                        if (index >= d.rdpTiles.size()) break;  // a range past the table counts what exists
                        ++tiles;
                        native += d.rdpTiles[index].nativeSampler != 0 ? 1 : 0;
                    }
                    // Grey for no tiles, green when all counted tiles are native, blue for a
                    // mixture and red for none. A call with three tiles of which one is native
                    // comes out blue.
                    const float4 c = tiles == 0           ? float4{0.25f, 0.25f, 0.25f, 0.5f}
                                     : native == tiles    ? float4{0.25f, 0.75f, 0.25f, 0.5f}
                                     : native > 0         ? float4{0.25f, 0.25f, 0.75f, 0.5f}
                                                          : float4{0.75f, 0.25f, 0.25f, 0.5f};
                    color = packRGBA32(c);
                } else if (projection.usesTransforms() && debugger.viewTransformGroups) {
                    // The call's lowest world matrix stands for the whole call. The lookup goes
                    // from matrix to group index to group; a matrix past its table yields
                    // UINT32_MAX, which fails the second check too and ends at the default group's
                    // id.
                    const uint32_t m = call.minWorldTransform;
                    const uint32_t group = m < d.worldTransformGroups.size() ? d.worldTransformGroups[m] : UINT32_MAX;
                    const uint32_t id = group < d.transformGroups.size() ? uint32_t(d.transformGroups[group].id)
                                                                         : uint32_t(kDefaultGroup.id);
                    float4 c{0.25f, 0.25f, 0.25f, 0.5f};
                    // With this id the matrix index is the seed, so calls with different matrices
                    // can be told apart, in blue and green. Other nonzero ids seed with the id
                    // itself, so all calls of a group share one red and green mix. Id 0 stays
                    // grey. Matrix 0 gives r1 of about 0.433 and so a blue of about 0.575.
                    if (id == 0xFFFFFFFFu) {
                        uint32_t seed = m;
                        // The two declarators are evaluated left to right, so r1 is the first
                        // number drawn and r2 the second. Swapping them would change the colours.
                        const float r1 = nextRandom(seed), r2 = nextRandom(seed);
                        c = {0.0f, 0.25f * r2, 0.25f + 0.75f * r1, 0.5f};
                    } else if (id != 0) {
                        uint32_t seed = id;
                        const float r1 = nextRandom(seed), r2 = nextRandom(seed);
                        c = {0.25f + 0.75f * r2, 0.25f * r1, 0.0f, 0.5f};
                    }
                    color = packRGBA32(c);
                }
                call.highlightColor = color;
            }
        }
    }
}

// Turns a clicked warning into a selection. Kind 2 brings its call along and ignores the index;
// kind 0 looks the index up in the calls' load operation ranges, and other kinds in their tile
// ranges. The search does not stop at a match, so when several calls share the entry the last one
// is selected. Without a match the selection stays as it was.
void selectWarning(DebuggerRecord& debugger, const Workload& w, uint32_t kind, uint32_t index,
                   const CallIndices& call) {
    if (kind == 2) {
        debugger.selectedCall = call;
        // -1 means none: the warning concerns the whole call, so a load operation or tile chosen
        // earlier must not stay marked.
        debugger.selectedLoadOperation = debugger.selectedTextureTile = -1;
        debugger.revealSelection = true;
        return;
    }
    for (uint32_t p = 0; p < w.pairs.size(); ++p) {
        for (uint32_t j = 0; j < w.pairs[p].projections.size(); ++j) {
            const Projection& projection = w.pairs[p].projections[j];
            for (uint32_t k = 0; k < projection.drawCalls.size(); ++k) {
                const DrawCall& c = projection.drawCalls[k];
                // The range is half open and held in 64 bits so its end cannot wrap. First 10 with
                // count 4 covers 10 to 13, and a count of 0 matches nothing.
                const uint64_t first = kind == 0 ? c.firstLoadOperation : c.firstTile;
                const uint64_t count = kind == 0 ? c.loadOperationCount : c.tileCount;
                if (index < first || index >= first + count) continue;
                (kind == 0 ? debugger.selectedLoadOperation : debugger.selectedTextureTile) = int32_t(index);
                debugger.selectedCall = {p, j, k};
                debugger.revealSelection = true;
            }
        }
    }
}

namespace {

// Steps 12 to 17 of the panel: warnings, S2D commands, fog, lights, look-ats,
// vertex modifications; each header only when its list has entries.
void drawWorkloadLists(DebuggerRecord& debugger, Workload& w, TextureReplacementPanel& panel) {
    const DrawData& d = w.drawData;
    const size_t warnings = d.messages.size() + w.messages.size();
    if (warnings > 0 && ImGui::CollapsingHeader("Warnings")) {
        ImGui::Indent();
        // The id runs on through both loops. GUI ids derive from the label, so two warnings with
        // the same text would otherwise collide.
        size_t id = 0;
        for (size_t i = 0; i < d.messages.size(); ++i, ++id) {
            ImGui::PushID(int(id));
            // The second list is parallel to the messages but is checked separately: a message
            // without an entry there is still shown, and clicking it selects nothing.
            if (ImGui::Selectable(d.messages[i].c_str()) && i < d.messageLoadOperations.size())
                selectWarning(debugger, w, 0, d.messageLoadOperations[i], {});
            ImGui::PopID();
        }
        for (const ValidationMessage& m : w.messages) {
            ImGui::PushID(int(id++));
            if (ImGui::Selectable(m.text.c_str())) {
                // Type 2 messages name a call by its three indices. For the other types the
                // pairIndex field is passed on as a tile index, and the call is found by searching
                // the tile ranges.
                if (m.type == 2) selectWarning(debugger, w, 2, 0, {m.pairIndex, m.projectionIndex, m.drawCallIndex});
                else selectWarning(debugger, w, 1, m.pairIndex, {});
            }
            ImGui::PopID();
        }
        ImGui::Unindent();
    }
    if (!w.replacementGroups.empty()) {
        const auto highlightRange = [&](const DrawCallRangeRecord& r) {
            // The counter is 64 bits wide so the loop still ends when first plus count goes past
            // the 32-bit range. Indices with no call behind them are ignored by highlightDrawCall.
            for (uint64_t k = r.firstDrawCall; k < uint64_t(r.firstDrawCall) + r.count; ++k)
                highlightDrawCall(w, {r.pairIndex, r.projectionIndex, uint32_t(k)});
        };
        const bool open = ImGui::CollapsingHeader("S2D Commands");
        // The hover query refers to the item submitted last, so it has to follow the header
        // directly, before the contents add items. It also works while the header is closed.
        if (ImGui::IsItemHovered())
            for (const ReplacementGroupRecord& g : w.replacementGroups) highlightRange(g.range);
        if (open) {
            ImGui::Indent();
            for (size_t i = 0; i < w.replacementGroups.size(); ++i) {
                const ReplacementGroupRecord& g = w.replacementGroups[i];
                const bool commandOpen = ImGui::CollapsingHeader(("Command #" + std::to_string(i)).c_str());
                if (ImGui::IsItemHovered()) highlightRange(g.range);
                if (commandOpen) {
                    // The replacement panel uses the same labels for each command; the pushed
                    // index keeps the controls of two open commands apart.
                    ImGui::PushID(int(i));
                    panel.draw(g.hash, ReplacementShift::Auto);
                    ImGui::PopID();
                }
            }
            ImGui::Unindent();
        }
    }
    if (!d.rspFogs.empty() && ImGui::CollapsingHeader("Fog")) {
        ImGui::Indent();
        for (size_t i = 0; i < d.rspFogs.size(); ++i)
            ImGui::Text("Fog #%zu: Mul %f Offset %f", i, d.rspFogs[i].mul, d.rspFogs[i].offset);
        ImGui::Unindent();
    }
    if (!d.rspLights.empty() && ImGui::CollapsingHeader("Lights")) {
        ImGui::Indent();
        for (size_t i = 0; i < d.rspLights.size(); ++i) {
            const RSPLight& l = d.rspLights[i];
            ImGui::Text("Light #%zu: DirPos %f %f %f COL %f %f %f COLC %f %f %f KC %u KL %u KQ %u", i, l.posDir[0],
                        l.posDir[1], l.posDir[2], l.col[0], l.col[1], l.col[2], l.colc[0], l.colc[1], l.colc[2], l.kc,
                        l.kl, l.kq);
        }
        ImGui::Unindent();
    }
    if (!d.rspLookAts.empty() && ImGui::CollapsingHeader("LookAt")) {
        ImGui::Indent();
        for (size_t i = 0; i < d.rspLookAts.size(); ++i) {
            const RSPLookAt& l = d.rspLookAts[i];
            ImGui::Text("LookAt #%zu: X %f %f %f Y %f %f %f", i, l.x[0], l.x[1], l.x[2], l.y[0], l.y[1], l.y[2]);
        }
        ImGui::Unindent();
    }
    if (d.modifyPosUints.size() >= 2 && ImGui::CollapsingHeader("Modify")) {
        ImGui::Indent();
        // Entries are pairs of a packed word and a value. The i + 1 bound leaves out a trailing
        // word without a value, and the header needs at least two words to appear.
        for (size_t i = 0; i + 1 < d.modifyPosUints.size(); i += 2) {
            // Bit 0 picks Z or XY and the remaining bits are the number shown: 13 reads as "Modify
            // Z" with #6, and 12 as "Modify XY" with #6.
            const uint32_t packed = d.modifyPosUints[i];
            ImGui::Text("%s", (packed & 1) != 0 ? "Modify Z" : "Modify XY");
            ImGui::SameLine();
            ImGui::Text("#%u: %u (Raw value)", packed >> 1, d.modifyPosUints[i + 1]);
        }
        ImGui::Unindent();
    }
}

}  // namespace

// Lists the calls found under the cursor. Hovering a row highlights its call, clicking one selects
// it and closes the popup. The result tells the caller to bring the Debugger tab forward; it is
// also true when a selection was already waiting to be revealed.
bool drawCallIndicesPopup(DebuggerRecord& debugger, Workload* workload) {
    // Reset on every frame, so the hover lasts just as long as the cursor stays on a row.
    debugger.hoveredCall = {};
    if (!ImGui::BeginPopup("##popupCallindices")) {
        // A closed popup drops its list. EndPopup must not be called on this path, as the GUI
        // pairs it with a BeginPopup that returned true.
        debugger.callIndicesUnderCursor.clear();
        return debugger.revealSelection;
    }
    for (const CallIndices& c : debugger.callIndicesUnderCursor) {
        // The list may be older than the workload.
        if (workload == nullptr || c.framebufferPairIndex >= workload->pairs.size()) continue;
        const FramebufferPair& pair = workload->pairs[c.framebufferPairIndex];
        if (c.projectionIndex >= pair.projections.size()) continue;
        const Projection& projection = pair.projections[c.projectionIndex];
        if (c.drawCallIndex >= projection.drawCalls.size()) continue;
        const std::string label = framebufferPairLabel(c.framebufferPairIndex) + " - " +
                                  projectionLabel(projection.type, c.projectionIndex) + " - Call #" +
                                  std::to_string(c.drawCallIndex);
        const bool clicked = ImGui::Selectable(label.c_str(), false);
        if (ImGui::IsItemHovered()) {
            highlightDrawCall(*workload, c);
            debugger.hoveredCall = c;
        }
        if (clicked) {
            debugger.selectedCall = c;
            debugger.selectedLoadOperation = debugger.selectedTextureTile = -1;
            debugger.revealSelection = true;
            ImGui::CloseCurrentPopup();
            // Leaves the loop and not the function, because EndPopup still has to run.
            break;
        }
    }
    ImGui::EndPopup();
    return debugger.revealSelection;
}

// Draws the Debugger tab's contents. Without a workload the counts are zero and the lists and tree
// are left out, while the VI section and the switches still work. The order matters: settings are
// clamped and calls recoloured before the tree draws, and the reveal request is cleared after the
// tree has had it.
void drawDebuggerPanel(DebuggerRecord& debugger, const VI& vi, Workload* workload, TextureCache* textureCache,
                       FramebufferManager* framebuffers) {
    // Lives for this call and owns nothing. Its pointers lead into the debugger record, where a
    // request survives until drawGameEditor runs the dialogs after the frame.
    TextureReplacementPanel panel;
    panel.textureCache = textureCache;
    panel.request = &debugger.replacement;
    panel.testPresses = &debugger.testPresses;
    ImGui::BeginChild("##debugger");
    ImGui::PushItemWidth(-ImGui::GetFontSize() * 17.0f);  // whole labels, as the editor's own
    // F5: F4 is the texture replacements' switch, which the application sees
    // whatever the overlay shows; one key has one meaning.
    if (debuggerButton(debugger, debugger.paused ? "Resume (F5)" : "Pause (F5)") ||
        ImGui::IsKeyPressed(SDL_SCANCODE_F5, true)) {
        // Button and key share one condition, so using both in the same frame toggles once and
        // does not cancel out.
        debugger.paused = !debugger.paused;
    }
    DebuggerRecord::ViewSettings& view = debugger.view;
    const DebuggerFrameStats stats = workload != nullptr ? debuggerFrameStats(*workload) : DebuggerFrameStats{};
    ImGui::SliderInt("View Framebuffer", &view.viewFramebufferIndex, -1, int(stats.pairs) - 1, "%d");
    ImGui::SameLine();
    // The index is tested again for EndDisabled. Nothing between the two tests changes it, which
    // keeps the begin and end calls paired.
    if (view.viewFramebufferIndex < 0) ImGui::BeginDisabled();
    ImGui::Checkbox("View Depth Buffer", &view.viewDepthBuffer);
    if (view.viewFramebufferIndex < 0) ImGui::EndDisabled();
    ImGui::SliderInt("View Draw Call", &view.viewDrawCallIndex, -1, int(stats.drawCalls), "%d");
    ImGui::SliderFloat("Interpolation Weight", &view.interpolationWeight, 0.0f, 1.0f, "%.3f");
    ImGui::Checkbox("View Transform Groups", &debugger.viewTransformGroups);
    ImGui::Checkbox("View Native Samplers", &debugger.viewNativeSamplers);
    ImGui::Separator();
    if (workload != nullptr) {
        // Clamped after the sliders, because Dear ImGui lets a value be typed into a slider with
        // Ctrl+click, and that value may lie outside the slider's range.
        clampDebuggerView(debugger, *workload);
        colorDrawCalls(debugger, *workload);
    }
    ImGui::Text("Frame stats");
    ImGui::Text("Draw calls: %u", stats.drawCalls);
    // The format prints 32 bits, so a larger total is shown as UINT32_MAX and not as its low half.
    ImGui::Text("Triangles: %u", uint32_t(std::min<uint64_t>(stats.triangles, UINT32_MAX)));
    ImGui::Text("Framebuffer Pairs: %u", stats.pairs);
    ImGui::Text("RDRAM Synchronizations: %u", stats.rdramSyncs);
    ImGui::Separator();
    const bool wasEnabled = debugger.camera.enabled;
    ImGui::Checkbox("Free Camera Enabled", &debugger.camera.enabled);
    // Seeds on the frame the box is switched on and not on later ones, as reseeding would undo the
    // player's moves. If no perspective projection is found, the camera keeps the matrices it had.
    if (debugger.camera.enabled && !wasEnabled && workload != nullptr) {
        // Seeded from each pair's first perspective projection: the last such pair wins.
        for (uint32_t p = 0; p < workload->pairs.size(); ++p) {
            const FramebufferPair& pair = workload->pairs[p];
            for (uint32_t j = 0; j < pair.projections.size(); ++j) {
                if (pair.projections[j].type != Projection::kPerspective) continue;
                enableFreeCamera(debugger, *workload, p, j);
                break;
            }
        }
    }
    if (ImGui::CollapsingHeader("VI")) {
        ImGui::Indent();
        for (const VILine& line : viLines(vi)) {
            for (int i = 0; i < line.indent; ++i) ImGui::Indent();
            ImGui::Text("%s", line.text.c_str());
            for (int i = 0; i < line.indent; ++i) ImGui::Unindent();
        }
        ImGui::Unindent();
    }
    if (workload != nullptr) drawWorkloadLists(debugger, *workload, panel);
    ImGui::Separator();
    if (workload != nullptr) {
        DrawCallInspectorLinks links;
        links.framebuffers = framebuffers;
        links.textureCache = textureCache;
        links.panel = &panel;
        drawFrameTree(debugger, *workload, links);
    }
    ImGui::PopItemWidth();
    ImGui::EndChild();
    // The request lasts for one drawing of the panel. Left set, it would make the popup function
    // report it every frame and force this tab to the front.
    debugger.revealSelection = false;
}

namespace {

// Holds borrowed pointers: the labels are string literals and the timers belong to the queues and
// the state, which have to outlive the frame's list.
struct NamedTimer {
    const char* line;     // in the plot
    const char* average;  // in the averages
    const ProfilingTimer* timer;
};

}  // namespace

// Maps sample histories to screen points inside the given rectangle. All lines share one scale,
// the largest sample or 20 if that is more, so they can be compared. The result keeps one slot per
// history, empty or not, so an index still names the same timer and colour.
std::vector<std::vector<ChartPoint>> frametimeLines(const std::vector<std::vector<double>>& histories, float left,
                                                    float top, float width, float height) {
    double highest = 20.0;
    for (const std::vector<double>& history : histories)
        for (double value : history) highest = std::max(highest, value);
    std::vector<std::vector<ChartPoint>> lines(histories.size());
    for (size_t n = 0; n < histories.size(); ++n) {
        const std::vector<double>& history = histories[n];
        const uint32_t count = uint32_t(history.size());
        // A single sample makes no line, and the x step below would divide by zero. The slot stays
        // empty and the plot skips it.
        if (count < 2) continue;
        lines[n].resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            const double value = history[i];
            // Samples spread evenly from the left edge to the right: three over a width of 100
            // land at 0, 50 and 100.
            lines[n][i].x = left + width * float(i) / float(count - 1);
            // Screen y grows downwards, so the share is subtracted from 1. With top 0, height 150
            // and a scale of 20, a sample of 5 lies at 112.5. The clamp keeps a negative sample on
            // the bottom edge.
            lines[n][i].y = top + height * (1.0f - float(std::clamp(value / highest, 0.0, 1.0)));
        }
    }
    return lines;
}

namespace {

// The "Frametimes" plot drawn with the GUI's draw lists: one line per timer over
// its whole history, the newest sample on the right, 0 to 20 ms or the largest
// sample.
void drawFrametimes(const std::vector<NamedTimer>& timers) {
    // Plot and legend both index this table by the timer's position modulo its size, so their
    // colours agree and a list longer than the table starts over.
    static constexpr ImU32 kColors[] = {IM_COL32(230, 80, 80, 255),  IM_COL32(80, 200, 80, 255),
                                        IM_COL32(80, 140, 240, 255), IM_COL32(230, 200, 60, 255),
                                        IM_COL32(200, 90, 220, 255), IM_COL32(70, 210, 210, 255),
                                        IM_COL32(240, 150, 60, 255), IM_COL32(160, 160, 160, 255),
                                        IM_COL32(250, 250, 250, 255), IM_COL32(120, 90, 60, 255)};
    ImGui::Text("Frametimes (ms)");
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // The width has a floor of 50 because InvisibleButton does not accept a zero size. The button
    // reserves the space in the layout; drawing through the draw list does not move the GUI
    // cursor.
    const ImVec2 size(std::max(ImGui::GetContentRegionAvail().x, 50.0f), 150.0f);
    ImGui::InvisibleButton("Frametimes", size);
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->AddRectFilled(origin, ImVec2(origin.x + size.x, origin.y + size.y), IM_COL32(20, 20, 20, 200));
    std::vector<std::vector<double>> histories;
    for (const NamedTimer& t : timers) histories.push_back(t.timer->orderedHistory());
    const std::vector<std::vector<ChartPoint>> lines = frametimeLines(histories, origin.x, origin.y, size.x, size.y);
    std::vector<ImVec2> points;
    for (size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].empty()) continue;
        points.clear();
        for (const ChartPoint& p : lines[n]) points.emplace_back(p.x, p.y);
        list->AddPolyline(points.data(), int(points.size()), kColors[n % std::size(kColors)], 0, 1.5f);
    }
    for (size_t n = 0; n < timers.size(); ++n) {
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kColors[n % std::size(kColors)]), "%s", timers[n].line);
        // Four legend entries to a row: no SameLine follows entry 3, 7 and so on, nor the last
        // one, so the averages start on a new line.
        if (n % 4 != 3 && n + 1 < timers.size()) ImGui::SameLine();
    }
    for (const NamedTimer& t : timers) {
        const double average = t.timer->average();
        // The rate is the inverse of the average in milliseconds: 20 ms gives 50 FPS. A timer
        // whose average is not above zero shows 0 and avoids the division.
        ImGui::Text("Average %s: %fms (%.1f FPS)\n", t.average, average, average > 0.0 ? 1000.0 / average : 0.0);
    }
}

}  // namespace

// The pool reports bytes, shown in units of 1048576: 1572864 bytes read as 1.5 MB. The stream time
// is divided by 1000 to be printed in milliseconds.
void drawTextureFigures(TextureCache& cache) {
    uint64_t used = 0, cached = 0, limit = 0;
    cache.poolStatistics(used, cached, limit);
    constexpr double kMegabyte = 1048576.0;
    ImGui::Text("Texture Pool Used: %.1f MB\n", double(used) / kMegabyte);
    ImGui::Text("Texture Pool Cached: %.1f MB\n", double(cached) / kMegabyte);
    ImGui::Text("Texture Pool Limit: %1.f MB\n", double(limit) / kMegabyte);
    ImGui::Text("Average Texture Stream: %fms\n", double(cache.getAverageStreamLoadTime()) / 1000.0);
}

// Collects the timers that are linked, plots them, then lists pool, shader and device figures.
// Links may be null, and each section tests its own. The order of the pushes decides legend order
// and colour, so a missing link shifts the colours of the timers after it.
void State::drawRenderTab(PresentQueue& queue) {
    std::vector<NamedTimer> timers = {{"Present", "Present (OS)", &queue.presentTimer}};
    if (links_.workloadQueue != nullptr) {
        WorkloadQueue& w = *links_.workloadQueue;
        timers.push_back({"Renderer (CPU)", "Renderer (CPU)", &w.frameRenderTimer});
        timers.push_back({"Renderer (GPU)", "Renderer (GPU)", &w.frameGPUTimer});
        timers.push_back({"Matching", "Matching (CPU)", &w.transformMatchTimer});
        timers.push_back({"Workload", "Workload", &w.workloadTimer});
    }
    if (links_.applicationTimers[0] != nullptr)
        timers.push_back({"Display List (API)", "Display List (API)", links_.applicationTimers[0]});
    timers.push_back({"Display List (CPU)", "Display List (CPU)", &displayListTimer});
    if (links_.applicationTimers[1] != nullptr)
        timers.push_back({"Update Screen (API)", "Update Screen (API)", links_.applicationTimers[1]});
    timers.push_back({"Update Screen (VI Changed)", "Update Screen (VI Changed)", &viChangeTimer});
    timers.push_back({"Update Screen (CPU)", "Update Screen (CPU)", &screenUpdateTimer});
    drawFrametimes(timers);
    if (links_.textureCache != nullptr) {
        ImGui::NewLine();
        drawTextureFigures(*links_.textureCache);
    }
    ImGui::NewLine();
    if (links_.rasterShaderCache != nullptr) ImGui::Text("Specialized Shaders: %u", links_.rasterShaderCache->shaderCount());
    ImGui::NewLine();
    if (links_.workloadQueue != nullptr) {
        // The checkbox needs a pointer to a plain bool, so the shared flag is loaded into a local
        // and stored back after the widget has had its chance to change it.
        bool only = links_.workloadQueue->ubershadersOnly.load();
        ImGui::Checkbox("Ubershaders Only", &only);
        links_.workloadQueue->ubershadersOnly = only;
        bool visible = links_.workloadQueue->ubershadersVisible.load();
        ImGui::Checkbox("Ubershaders Visible", &visible);
        links_.workloadQueue->ubershadersVisible = visible;
    }
    ImGui::NewLine();
    ImGui::Text("Graphics API: Vulkan");
    if (links_.window != nullptr) ImGui::Text("Display Refresh Rate (OS): %d\n", int(links_.window->getRefreshRate()));
    if (links_.device != nullptr) {
        const rhi::RenderDeviceCapabilities& caps = links_.device->getCapabilities();
        if (caps.displayTiming && links_.swapChain != nullptr)
            ImGui::Text("Display Refresh Rate (RHI): %d\n", int(links_.swapChain->getRefreshRate()));
        const rhi::RenderDeviceDescription& description = links_.device->getDescription();
        ImGui::Text("Vendor ID: 0x%08x", description.vendor);
        ImGui::Text("Driver Version: 0x%016llx", static_cast<unsigned long long>(description.driverVersion));
        ImGui::Text("Raytracing: %d", caps.raytracing ? 1 : 0);
        ImGui::Text("Raytracing State Update: %d", caps.raytracingStateUpdate ? 1 : 0);
        ImGui::Text("Sample Locations: %d", caps.sampleLocations ? 1 : 0);
        ImGui::Text("Descriptor Indexing: %d", caps.descriptorIndexing ? 1 : 0);
        ImGui::Text("Scalar Block Layout: %d", caps.scalarBlockLayout ? 1 : 0);
        ImGui::Text("Sampler Mirror Clamp To Edge: %d", caps.samplerMirrorClampToEdge ? 1 : 0);
        ImGui::Text("Present Wait: %d", caps.presentWait ? 1 : 0);
        ImGui::Text("Display Timing: %d", caps.displayTiming ? 1 : 0);
        ImGui::Text("Prefer HDR: %d", caps.preferHDR ? 1 : 0);
    }
}

// Draws one overlay frame, or nothing without a present queue, a user configuration in developer
// mode and an overlay with a context. Once newFrame has been called there is no early return,
// since endFrame has to follow it. Setting changes and dialog requests are collected on the way
// and acted on at the end.
void State::drawGameEditor() {
    if (links_.presentQueue == nullptr || links_.userConfig == nullptr || !links_.userConfig->developerMode) return;
    PresentQueue& queue = *links_.presentQueue;
    // Held from finding the overlay to endFrame, so the inspector pointer stays usable throughout.
    // It is a unique_lock because it is released by hand before the end of the function.
    std::unique_lock lock(queue.inspectorMutex);
    Inspector* inspector = presentedInspector(queue);
    if (inspector == nullptr || inspector->context() == nullptr) return;
    // Taken before the Configuration tab can edit the settings; the comparison after the frame
    // uses it to detect a changed sample count.
    const uint32_t sampleCount = links_.userConfig != nullptr ? links_.userConfig->sampleCount() : 1;
    ConfigurationChanges changes;
    TextureDialog textureDialog = TextureDialog::None;
    // The first frame of a new overlay turns the free camera off.
    if (links_.application != nullptr && links_.application->inspectorOpened.exchange(false)) {
        debugger.camera.enabled = false;
    }
    inspector->newFrame();
    // Has to follow newFrame, which brings in this frame's mouse and key state.
    if (debugger.camera.enabled) updateFreeCameraFromGUI(freeCameraCursor, debugger.camera);
    Workload* workload = nullptr;
    // The slot is used only while the state marks its index as ready; otherwise the workload stays
    // null and the steps below do without it.
    if (links_.workloadQueue != nullptr && inspectedWorkloadReady) {
        workload = &links_.workloadQueue->slot(inspectedWorkloadIndex);
    }
    const VI& vi = viHistory.current().vi;
    // A right click starts picking when it falls on the game image; clicks that the GUI wants for
    // its own windows are left alone.
    if (workload != nullptr && ImGui::IsMouseClicked(ImGuiMouseButton_Right, false) &&
        !ImGui::GetIO().WantCaptureMouse && links_.swapChain != nullptr) {
        float scale[2] = {1.0f, 1.0f};
        bool removeBlackBorders = false;
        uint32_t downsample = 1;
        if (links_.sharedState != nullptr) {
            // Copies what is needed and lets go at the end of the block. The inspector lock is
            // already held here, so the order is inspector lock, then configuration lock; code
            // taking both the other way round could deadlock.
            std::lock_guard config(links_.sharedState->configMutex);
            scale[0] = links_.sharedState->resolutionScale[0];
            scale[1] = links_.sharedState->resolutionScale[1];
            removeBlackBorders = links_.sharedState->enhancementConfig.presentation.removeBlackBorders;
            // A multiplier below 1 is raised to 1 before the cast, so a negative setting cannot
            // become a huge unsigned number.
            downsample = uint32_t(std::max(links_.sharedState->userConfig.downsampleMultiplier, 1));
        }
        const VIScreenTransform screen = viScreenTransform(links_.swapChain, vi, scale, downsample, removeBlackBorders);
        const rhi::RenderViewport& v = screen.viewport;
        const VI::Rectangle view = vi.viewRectangle();
        const ImVec2 mouse = ImGui::GetIO().MousePos;
        // Guards the divisions below: an empty viewport or a zero vertical scale picks nothing.
        if (v.width > 0.0f && v.height > 0.0f && scale[1] != 0.0f) {
            // Maps the cursor to -1..1 across the viewport, then to pixels of the VI's view
            // rectangle; x is also scaled by the ratio of the two resolution scales. In a viewport
            // at 0 and 1280 wide, with equal scales and a view width of 320, a cursor at 960 gives
            // nx 0.5 and picks at 1.5 * 320 / 2 = 240.
            const float nx = (mouse.x - (v.x + v.width / 2)) / (v.width / 2) * (scale[0] / scale[1]);
            const float ny = (mouse.y - (v.y + v.height / 2)) / (v.height / 2);
            pickCallsAtCursor(debugger, *workload, (nx + 1) * float(view.width) / 2, (ny + 1) * float(view.height) / 2);
        }
    }
    const std::string testTab = debuggerTestSteps.beforeFrame(debugger, workload);
    // The popup call stands on the left of the || so that it runs every frame, whatever tab the
    // test step names.
    const bool showDebugger = drawCallIndicesPopup(debugger, workload) || testTab == "Debugger";
    if (inspectorFrameHook != nullptr) inspectorFrameHook();
    // The editor takes the screen's left half and other windows of the overlay
    // (the HUD inspector) the right one, so that none lies over another; a
    // layout the player made is kept (the overlay's layout file).
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(16.0f, 16.0f), ImGuiCond_FirstUseEver);
    // Never past a screen smaller than 320 x 240 plus the margins.
    const ImVec2 room(std::max(display.x - 32.0f, 32.0f), std::max(display.y - 32.0f, 32.0f));
    // Half the screen less a margin, kept between 320 and 640 wide and 240 and 560 high, with the
    // room as the last limit. A 1280 x 720 screen gives 616 x 560, and a 640 x 480 one gives 320 x
    // 448.
    ImGui::SetNextWindowSize(ImVec2(std::min(room.x, std::max(320.0f, std::min(640.0f, display.x / 2 - 24.0f))),
                                    std::min(room.y, std::max(240.0f, std::min(560.0f, display.y - 32.0f)))),
                             ImGuiCond_FirstUseEver);
    // Lines wider than a small screen's window scroll sideways, as longer pages scroll down.
    const bool editorOpen = ImGui::Begin("Game editor", nullptr, ImGuiWindowFlags_HorizontalScrollbar);
    // Every control leaves its label room for the longest one ("Extended GBI
    // Aspect Ratio Mode"): the labels are read whole, the controls shrink.
    ImGui::PushItemWidth(-ImGui::GetFontSize() * 17.0f);
    // Begin returns false for a collapsed window. The contents are skipped then, but PopItemWidth
    // and End below still run, as the GUI requires.
    if (editorOpen) {
        if (ImGui::BeginTabBar("##tabs")) {
            // The links are tested before BeginTabItem, so with one missing the tab is not begun
            // and needs no EndTabItem.
            if (links_.userConfig != nullptr && links_.enhancementConfig != nullptr && links_.emulatorConfig != nullptr &&
                ImGui::BeginTabItem("Configuration")) {
                ConfigurationTabContext context;
                context.runningAPI = UserConfiguration::GraphicsAPI::Vulkan;
                if (links_.device != nullptr) {
                    context.sampleLocations = links_.device->getCapabilities().sampleLocations;
                    const bool high = links_.shaderLibrary != nullptr && links_.shaderLibrary->usesHDR;
                    // The supported counts depend on the format, so the query uses the colour
                    // format that goes with the shader library's HDR setting.
                    context.colorSampleMask = links_.device->getSampleCountsSupported(
                        high ? rhi::RenderFormat::R16G16B16A16_UNORM : rhi::RenderFormat::R8G8B8A8_UNORM);
                    context.depthSampleMask = links_.device->getSampleCountsSupported(rhi::RenderFormat::D32_FLOAT);
                }
                if (links_.shaderLibrary != nullptr) context.hardwareResolve = &links_.shaderLibrary->usesHardwareResolve;
                context.initialColorFormat = &initialColorFormat;
                changes = drawConfigurationTab(*links_.userConfig, *links_.enhancementConfig, *links_.emulatorConfig,
                                               context);
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Textures", nullptr, testTab == "Textures" ? ImGuiTabItemFlags_SetSelected : 0)) {
                textureDialog = drawTexturesTab(links_.textureCache, textureDumpDirectory, &debugger.testPresses);
                ImGui::EndTabItem();
            }
            // The flag is passed just in frames with something to show, so at other times the
            // player can change tabs freely.
            if (ImGui::BeginTabItem("Debugger", nullptr, showDebugger ? ImGuiTabItemFlags_SetSelected : 0)) {
                ImGui::Text("Display lists: %llu", static_cast<unsigned long long>(displayListCounter));
                // Redirects the text of the widgets drawn next into the GUI's log buffer; the
                // argument is the depth to which tree nodes open by themselves while logging.
                if (debuggerTestSteps.textWanted) ImGui::LogToBuffer(16);
                drawDebuggerPanel(debugger, vi, workload, links_.textureCache, &framebufferManager);
                if (debuggerTestSteps.textWanted) {
                    // The buffer has to be read before LogFinish, which empties it.
                    debuggerTestSteps.afterPanel(ImGui::GetCurrentContext()->LogBuffer.c_str());
                    ImGui::LogFinish();
                }
                // "Create draw call mod": the draw-call editor takes the key as its template.
                if (debugger.createPreset) {
                    inspector->libraryEditors.drawCallEditor.beginPresetFromDrawCall(debugger.presetKey);
                    // Cleared as soon as the editor has the key, so one click begins one preset
                    // and later frames do not overwrite the player's edits.
                    debugger.createPreset = false;
                    const DrawCallKey& key = inspector->libraryEditors.drawCallEditor.presetTemplate.key;
                    cvlog::log(cvlog::Renderer, "draw-call preset begun: hash 0x%016llx, combine %u %u",
                               static_cast<unsigned long long>(key.tmemHashes[0]), key.combineL, key.combineH);
                }
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Render")) {
                drawRenderTab(queue);
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
    }
    ImGui::PopItemWidth();
    ImGui::End();
    inspector->endFrame();
    lock.unlock();

    // The frame's changes, pushed once the overlay's lock is let go.
    Application* application = links_.application;
    // Checked apart from the change flags, by comparing with the count taken before the tabs were
    // drawn.
    if (links_.userConfig != nullptr && links_.userConfig->sampleCount() != sampleCount && application != nullptr)
        application->updateMultisampling();
    // The settings are validated before the application receives them, so it works with values
    // already brought into range. Saving is just requested here through a flag.
    if (changes.user && links_.userConfig != nullptr) {
        configurationSaveRequested = true;
        links_.userConfig->validate();
        if (application != nullptr) application->updateUserConfig(changes.size);
    }
    if (changes.enhancement && application != nullptr) application->updateEnhancementConfig();
    if (changes.emulator && application != nullptr) application->updateEmulatorConfig();
    // Dialogs block: opened only now that the overlay's lock is let go.
    runTextureDialog(textureDialog, links_.textureCache, textureDumpDirectory, textureTracker.dumpedHashes);
    // The record keeps the request made by the panel while it was drawn, whether under the S2D
    // commands or in the call inspector, so it can be carried out here.
    runTextureReplacementDialog(debugger.replacement, links_.textureCache);
    runDebuggerDumpDialog(debugger.dump);
}

}  // namespace VE64

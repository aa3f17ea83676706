/*
 * Draws a workload as nested headers: framebuffer pairs, their projections, and the draw calls of
 * each, with drawCallInspector filling an open call. drawFrameTree walks the three levels by
 * index, and the same three indices identify a call for selection and highlighting. Hovering a
 * header writes a colour into the highlightColor of the calls beneath it, so the workload is
 * changed while it is being shown. When the debugger asks to reveal its selection, the headers on
 * the path to it are opened and the others closed. The text helpers turn raw codes into readable
 * labels and have a fallback for values they do not know.
 */
#include "renderer/presets/frame_tree.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "renderer/frame/workload.h"
#include "renderer/presets/draw_call_inspector.h"
#include "renderer/textures/pixel_conversions.h"

namespace VE64 {

namespace {

const uint32_t kHoveredColor = packRGBA32({1.0f, 0.0f, 1.0f, 0.5f});

// Indexes pairs and projections without a check, so p and j must come from a loop over this
// workload.
void highlightProjection(Workload& w, uint32_t p, uint32_t j) {
    const uint32_t calls = uint32_t(w.pairs[p].projections[j].drawCalls.size());
    for (uint32_t k = 0; k < calls; ++k) highlightDrawCall(w, {p, j, k});
}

// A null matrix still takes four rows, each "(none)", so the section keeps its height.
void matrixLines(const char* label, const Matrix4* m) {
    ImGui::Text("%s", label);
    ImGui::Indent();
    for (int r = 0; r < 4; ++r) {
        if (m != nullptr) ImGui::Text("%f %f %f %f", m->m[r][0], m->m[r][1], m->m[r][2], m->m[r][3]);
        else ImGui::TextDisabled("(none)");
    }
    ImGui::Unindent();
    ImGui::Separator();
}

// Gives null instead of reading past the end. The pointer leads into the table itself and holds
// only while the vector is not resized.
template <typename T>
const T* entry(const std::vector<T>& table, size_t index) {
    return index < table.size() ? &table[index] : nullptr;
}

// Which fields are read depends on the type: an upload's tile is textureId, a copy's is
// tileCopyId, and a reinterpretation has a source and a destination. An unknown type prints
// nothing, but the indent is still undone.
void operationLines(const FramebufferOperation& o) {
    ImGui::Indent();
    switch (o.type) {
    case FramebufferOperation::kUpload:
        ImGui::Text("Address: 0x%08X", o.address);
        ImGui::Text("Tile ID: %llu", static_cast<unsigned long long>(o.textureId));
        break;
    case FramebufferOperation::kCopy:
        ImGui::Text("Address (Operation): 0x%08X", o.address);
        ImGui::Text("Tile ID: %llu", static_cast<unsigned long long>(o.tileCopyId));
        ImGui::Text("Address (Tile): 0x%08X", o.region.address);
        ImGui::Text("Left: %u", o.region.left);
        ImGui::Text("Top: %u", o.region.top);
        ImGui::Text("Right: %u", o.region.right);
        ImGui::Text("Bottom: %u", o.region.bottom);
        codeLine("Pixel Size:", sizeText(o.region.siz));
        codeLine("Pixel Format:", formatText(o.region.format));
        break;
    case FramebufferOperation::kReinterpret:
        ImGui::Text("Source Tile ID: %llu", static_cast<unsigned long long>(o.srcId));
        codeLine("Source Pixel Size:", sizeText(o.srcSiz));
        codeLine("Source Pixel Format:", formatText(o.srcFormat));
        ImGui::Text("Destination Tile ID: %llu", static_cast<unsigned long long>(o.dstId));
        codeLine("Destination Pixel Size:", sizeText(o.dstSiz));
        codeLine("Destination Pixel Format:", formatText(o.dstFormat));
        ImGui::Text("UL Scale S: %d", o.ulScaleS);
        ImGui::Text("UL Scale T: %d", o.ulScaleT);
        ImGui::Text("Texel Shift: %u %u", o.texelShift[0], o.texelShift[1]);
        ImGui::Text("Texel Mask: 0x%X 0x%X", o.texelMask[0], o.texelMask[1]);
        ImGui::Text("TLUT Hash: 0x%016llx", static_cast<unsigned long long>(o.tlutHash));
        break;
    default:
        break;
    }
    ImGui::Unindent();
}

const char* operationName(uint32_t type) {
    switch (type) {
    case FramebufferOperation::kUpload: return "WriteChanges";
    case FramebufferOperation::kCopy: return "CreateTileCopy";
    case FramebufferOperation::kReinterpret: return "ReinterpretTile";
    default: return "Unknown";
    }
}

// One transforms index selects the viewport, clip ratios, group and all three matrices. Each
// lookup is checked separately, so a short table blanks its own section and leaves the others
// readable.
void projectionDetails(const Workload& w, const Projection& projection) {
    const DrawData& d = w.drawData;
    const size_t t = projection.transformsIndex;
    const RSPViewport* viewport = entry(d.rspViewports, t);
    // Clip ratios lie flat, four to a transform: index 2 uses elements 8 to 11, so the table must
    // hold at least 12.
    const int16_t* clip = 4 * t + 3 < d.clipRatios.size() ? &d.clipRatios[4 * t] : nullptr;
    ImGui::Separator();
    if (viewport != nullptr && clip != nullptr) {
        const FixedRect rect = viewportRectangle(*viewport, clip);
        ImGui::Text("Viewport Scale: %f %f %f", viewport->scale[0], viewport->scale[1], viewport->scale[2]);
        ImGui::Text("Viewport Translate: %f %f %f", viewport->translate[0], viewport->translate[1],
                    viewport->translate[2]);
        ImGui::Text("Viewport Clip Ratios: %d %d %d %d", clip[0], clip[1], clip[2], clip[3]);
        ImGui::Text("Viewport Rect: %d %d %d %d", rect.ulx, rect.uly, rect.lrx, rect.lry);
    } else {
        ImGui::TextDisabled("No viewport for transforms #%zu.", t);
    }
    ImGui::Separator();
    ImGui::Text("Matrix group:");
    ImGui::Indent();
    // The group is found in two steps, from the transforms index to a group index and from there
    // to the group. A miss at either step shows "(none)".
    const uint32_t* groupIndex = entry(d.viewProjTransformGroups, t);
    const TransformGroup* g = groupIndex != nullptr ? entry(d.transformGroups, *groupIndex) : nullptr;
    if (g != nullptr) {
        ImGui::Text("%s", transformGroupLine(*g).c_str());
    } else {
        ImGui::TextDisabled("(none)");
    }
    ImGui::Unindent();
    matrixLines("View (estimate):", entry(d.viewTransforms, t));
    matrixLines("Projection (estimate):", entry(d.projTransforms, t));
    matrixLines("Merged projection (RSP):", entry(d.viewProjTransforms, t));
    ImGui::Separator();
}

}  // namespace

void codeLine(const char* label, const std::string& text) {
    ImGui::Text("%s", label);
    ImGui::SameLine();
    ImGui::Text("%s", text.c_str());
}

// The id is cut to its low 32 bits for display, and the ORDER column prints matchByDrawCall.
std::string transformGroupLine(const TransformGroup& g) {
    return formatString("0x%08X (POS %u ROT %u SCA %u SKEW %u PERSP %u VERT %u TC %u TILE %u LOOKAT %u ORDER %u "
                        "ASPECT %u EDIT %u)",
                        uint32_t(g.id), g.positionMode, g.rotationMode, g.scaleMode, g.skewMode, g.perspectiveMode,
                        g.vertexMode, g.texcoordMode, g.tileMode, g.lookAtMode, g.matchByDrawCall, g.aspectMode,
                        g.editable);
}

std::string flushReasonText(int32_t reason) {
    switch (reason) {
    case 1: return "The next framebuffer pair samples from this color image.";
    case 2: return "The next framebuffer pair samples from this depth image.";
    case 3: return "The color image was changed.";
    case 4: return "The depth image was changed.";
    case 5: return "All display lists were processed.";
    default: return "No valid reason provided.";
    }
}

// Codes without a name here, such as 1, keep their number: "Unknown (1)".
std::string formatText(int32_t format) {
    switch (format) {
    case 0: return "G_IM_FMT_RGBA";
    case 2: return "G_IM_FMT_CI";
    case 3: return "G_IM_FMT_IA";
    case 4: return "G_IM_FMT_I";
    default: return "Unknown (" + std::to_string(format) + ")";
    }
}

// Each step doubles the bits per texel, 4 << size: 0 gives 4 and 3 gives 32.
std::string sizeText(int32_t size) {
    switch (size) {
    case 0: return "G_IM_SIZ_4b";
    case 1: return "G_IM_SIZ_8b";
    case 2: return "G_IM_SIZ_16b";
    case 3: return "G_IM_SIZ_32b";
    default: return "Unknown (" + std::to_string(size) + ")";
    }
}

std::string framebufferPairLabel(uint32_t pair) { return "Framebuffers #" + std::to_string(pair); }

std::string projectionLabel(uint32_t type, uint32_t projection) {
    static constexpr const char* kNames[] = {"Perspective", "Orthographic", "Rectangle", "Triangle"};
    // Types count from 1, so type 2 with projection 5 reads "Orthographic #5". The range test
    // comes first because an unsigned 0 minus 1 would wrap to a huge index.
    const char* name = type >= 1 && type <= 4 ? kNames[type - 1] : "Unknown";
    return std::string(name) + " #" + std::to_string(projection);
}

// Each corner is translate minus clip ratio times scale, in quarter pixels. With translate and
// scale both 160 and ratios 1 and -1, x runs from 0 to 320 pixels and is returned as 0 to 1280.
FixedRect viewportRectangle(const RSPViewport& v, const int16_t c[4]) {
    // Halves away from zero (std::lround); values past 32 bits are held at its limits.
    const auto nearest = [](float value) {
        const double x = double(value) * 4.0;
        // The negated comparison also catches NaN, which becomes 0. The limits must be applied
        // before std::lround, whose result type is only 32 bits wide on some platforms.
        if (!(x > -2147483648.0)) return x != x ? int32_t(0) : INT32_MIN;
        if (x >= 2147483647.0) return INT32_MAX;
        return int32_t(std::lround(x));
    };
    const int32_t a = nearest(v.translate[0] - float(c[0]) * v.scale[0]);
    const int32_t b = nearest(v.translate[1] - float(c[1]) * v.scale[1]);
    const int32_t cc = nearest(v.translate[0] - float(c[2]) * v.scale[0]);
    const int32_t d = nearest(v.translate[1] - float(c[3]) * v.scale[1]);
    // The corners are sorted because a negative scale or swapped ratios would otherwise put the
    // left edge right of the right one, or the top below the bottom.
    return FixedRect(std::min(a, cc), std::min(b, d), std::max(a, cc), std::max(b, d));
}

// Each index is checked before the next level is touched, so indices that do not fit this workload
// change nothing.
void highlightDrawCall(Workload& w, const CallIndices& c) {
    if (c.framebufferPairIndex >= w.pairs.size()) return;
    FramebufferPair& pair = w.pairs[c.framebufferPairIndex];
    if (c.projectionIndex >= pair.projections.size()) return;
    Projection& projection = pair.projections[c.projectionIndex];
    if (c.drawCallIndex >= projection.drawCalls.size()) return;
    projection.drawCalls[c.drawCallIndex].highlightColor = kHoveredColor;
}

void drawFrameTree(DebuggerRecord& debugger, Workload& w, const DrawCallInspectorLinks& links) {
    // Read once before the loops, so that one answer holds for the whole tree.
    const bool reveal = debugger.revealSelection;
    const CallIndices& selected = debugger.selectedCall;
    for (uint32_t p = 0; p < w.pairs.size(); ++p) {
        FramebufferPair& pair = w.pairs[p];
        ImGui::PushID(int(p));
        const bool pairOnPath = p == selected.framebufferPairIndex;
        // Set for pairs off the path too, which closes them. Without a reveal the user's own open
        // and closed headers are kept.
        if (reveal) ImGui::SetNextItemOpen(pairOnPath);
        const bool pairOpen = ImGui::CollapsingHeader(framebufferPairLabel(p).c_str());
        // Hovering is asked right after the header because ImGui answers for the last item
        // submitted.
        const bool pairHovered = ImGui::IsItemHovered();
        if (!pairOpen) {
            // A closed pair draws no rows below it, so its calls are highlighted here. An open one
            // passes pairHovered down to its projections instead.
            if (pairHovered) {
                for (uint32_t j = 0; j < pair.projections.size(); ++j) highlightProjection(w, p, j);
            }
            ImGui::PopID();
            continue;
        }
        ImGui::Indent();
        ImGui::Text("Display List Address: 0x%08X", pair.displayListAddress);
        ImGui::Text("Display List Counter: %llu", static_cast<unsigned long long>(pair.displayListCounter));
        codeLine("Flush Reason:", flushReasonText(int32_t(pair.reason)));
        ImGui::Separator();
        ImGui::Text("Color:");
        ImGui::Indent();
        ImGui::Text("Address: %u / 0x%X", pair.colorAddress, pair.colorAddress);
        codeLine("Format:", formatText(pair.colorFormat));
        codeLine("Size:", sizeText(pair.colorSiz));
        ImGui::Text("Width: %u", pair.colorWidth);
        ImGui::Unindent();
        ImGui::Text("Depth:");
        ImGui::Indent();
        ImGui::Text("Address: %u / 0x%X", pair.depthAddress, pair.depthAddress);
        ImGui::Text("Read: %d", pair.depthRead ? 1 : 0);
        ImGui::Text("Write: %d", pair.depthWrite ? 1 : 0);
        ImGui::Unindent();
        const FixedRect& color = pair.drawColorRect;
        const FixedRect& depth = pair.drawDepthRect;
        ImGui::Text("Draw Color Area: %d %d %d %d", color.ulx, color.uly, color.lrx, color.lry);
        ImGui::Text("Draw Depth Area: %d %d %d %d", depth.ulx, depth.uly, depth.lrx, depth.lry);
        ImGui::Unindent();
        ImGui::Separator();

        for (int s = 0; s < 2; ++s) {
            // Pass 0 shows the start operations and pass 1 the end operations; an empty list gets
            // no node.
            const std::vector<FramebufferOperation> operations = s == 0 ? pair.startOperations : pair.endOperations;
            if (operations.empty()) continue;
            ImGui::PushID(s);
            if (ImGui::TreeNode(s == 0 ? "Framebuffer Operations(Start)" : "Framebuffer Operations(End)")) {
                for (size_t o = 0; o < operations.size(); ++o) {
                    // The operation's position serves as the node's id. TreePop may follow only a
                    // node that returned open, while the name beside it is drawn either way.
                    const bool open = ImGui::TreeNode(reinterpret_cast<void*>(o), "Operation #%zu", o);
                    ImGui::SameLine();
                    ImGui::Text("%s", operationName(operations[o].type));
                    if (open) {
                        operationLines(operations[o]);
                        ImGui::TreePop();
                    }
                }
                ImGui::TreePop();
            }
            ImGui::PopID();
        }

        ImGui::Indent();
        for (uint32_t j = 0; j < pair.projections.size(); ++j) {
            Projection& projection = pair.projections[j];
            ImGui::PushID(int(j));
            // The pair must match as well, or projection 2 of every pair would open for a
            // selection in just one of them.
            const bool projectionOnPath = pairOnPath && j == selected.projectionIndex;
            if (reveal) ImGui::SetNextItemOpen(projectionOnPath);
            const bool projectionOpen = ImGui::CollapsingHeader(projectionLabel(projection.type, j).c_str());
            // Hovering the pair or this projection covers all calls below: at once if the
            // projection is closed, otherwise call by call in the loop.
            const bool highlightAll = pairHovered || ImGui::IsItemHovered();
            if (!projectionOpen) {
                if (highlightAll) highlightProjection(w, p, j);
                ImGui::PopID();
                continue;
            }
            ImGui::Indent();
            const FixedRect& scissor = projection.scissor;
            ImGui::Text("Scissor: %d %d %d %d", scissor.ulx, scissor.uly, scissor.lrx, scissor.lry);
            ImGui::Separator();
            // Projections that use no transforms have no viewport or matrices to look up.
            if (projection.usesTransforms()) projectionDetails(w, projection);
            for (uint32_t k = 0; k < projection.drawCalls.size(); ++k) {
                ImGui::PushID(int(k));
                const bool callOnPath = projectionOnPath && k == selected.drawCallIndex;
                if (reveal) ImGui::SetNextItemOpen(callOnPath);
                const bool callOpen = ImGui::CollapsingHeader(("Call #" + std::to_string(k)).c_str());
                // Scrolls the selected call's header to the top of the window. It comes before the
                // inspector's rows, which would move the position scrolled to, and it adds no
                // item, so the hover test below still refers to the header.
                if (reveal && callOnPath) ImGui::SetScrollHereY(0.0f);
                if (highlightAll || ImGui::IsItemHovered()) highlightDrawCall(w, {p, j, k});
                if (callOpen) {
                    ImGui::Indent();
                    drawCallInspector(debugger, w, {p, j, k}, links);
                    ImGui::Unindent();
                }
                ImGui::PopID();
            }
            ImGui::Unindent();
            ImGui::PopID();
        }
        ImGui::Unindent();
        ImGui::PopID();
    }
}

}  // namespace VE64

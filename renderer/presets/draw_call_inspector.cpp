/*
 * Draws the details of one draw call and serves the buttons that dump data from it.
 * drawCallInspector checks the three indices, then lets one helper per section print from the
 * tables the workload's calls share. A call reaches its faces, load operations and tiles by a
 * start and a count stored in it, while for raw triangles and rectangles rawVertexStart has to add
 * the start up. The dump buttons write no file: they fill the debugger's dump request, and
 * runDebuggerDumpDialog takes it from there, asks for a path and saves it.
 */
#include "renderer/presets/draw_call_inspector.h"

#include <imgui.h>

#include <cstdio>
#include <fstream>

#include "renderer/app/file_dialog.h"
#include "renderer/display_lists/modes/blender_analysis.h"
#include "renderer/display_lists/modes/combiner_text.h"
#include "renderer/frame/draw_call_changes.h"
#include "renderer/frame/framebuffer_manager.h"
#include "renderer/frame/workload.h"
#include "renderer/presets/frame_tree.h"
#include "renderer/presets/texture_replacement_panel.h"
#include "renderer/shaders/raster_shader_text.h"
#include "renderer/textures/pixel_conversions.h"
#include "renderer/textures/texture.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {

bool testPressButton(std::vector<std::string>* presses, const char* label) {
    // Drawn before the queue is looked at, so a scripted press leaves the layout as it is. Only
    // the label at the front of the queue counts, and it is used up, so presses play back in
    // order: with "A" then "B" queued and B drawn above A, A fires in this frame and B in the
    // next.
    const bool clicked = ImGui::Button(label);
    if (presses != nullptr && !presses->empty() && presses->front() == label) {
        presses->erase(presses->begin());
        return true;
    }
    return clicked;
}

std::string addressingText(int32_t mode) {
    // Bit 0 mirrors and bit 1 clamps, so 3 is both at once.
    switch (mode) {
    case 0: return "G_TX_WRAP";
    case 1: return "G_TX_MIRROR";
    case 2: return "G_TX_CLAMP";
    case 3: return "G_TX_MIRROR | G_TX_CLAMP";
    default: return "Unknown (" + std::to_string(mode) + ")";
    }
}

float4 fillColorOf(uint32_t fillWord, uint8_t colorSiz) {
    // Size 3 is a 32-bit colour image, which uses the whole word. Other sizes read one 16-bit
    // pixel from the low half: 0xFFFF0001 is shown as pixel 0x0001.
    return colorSiz == 3 ? unpackRGBA32(fillWord) : unpackRGBA16(uint16_t(fillWord & 0xFFFF));
}

// The raw tables hold vertices call after call and a call does not store its start, so the calls
// ahead of it are added up: two of them with 2 and 4 triangles give 18. The order of pairs,
// projections and calls must stay that of callsAtPoint, which keeps the same running count.
// Projections with transforms take no room here. Indices that name no raw call give the total, so
// readers must check their bounds.
uint64_t rawVertexStart(const Workload& w, const CallIndices& c) {
    uint64_t start = 0;
    for (uint32_t p = 0; p < w.pairs.size(); ++p) {
        const FramebufferPair& pair = w.pairs[p];
        for (uint32_t j = 0; j < pair.projections.size(); ++j) {
            const Projection& projection = pair.projections[j];
            if (projection.usesTransforms()) continue;
            for (uint32_t k = 0; k < projection.drawCalls.size(); ++k) {
                if (CallIndices{p, j, k} == c) return start;
                start += 3ull * projection.drawCalls[k].triangleCount;
            }
        }
    }
    return start;
}

namespace {

// Null past the end of the table. The index is 64 bits wide so that a start plus an offset arrives
// without wrapping. The pointer aims into the vector and must not be kept across a change to it.
template <typename T>
const T* at(const std::vector<T>& table, uint64_t index) {
    return index < table.size() ? &table[index] : nullptr;
}

// The tile lines the load operations and the texture tiles share.
void tileLines(const TileDescriptor& t) {
    codeLine("Addressing S", addressingText(t.cms));
    codeLine("Addressing T", addressingText(t.cmt));
    ImGui::Text("Mask S %u", t.masks);
    ImGui::Text("Mask T %u", t.maskt);
    ImGui::Text("Shift S %u", t.shifts);
    ImGui::Text("Shift T %u", t.shiftt);
    // Tile corners are in quarter texels: 124 is printed as 124 (31.00).
    ImGui::Text("Upper left S %u (%0.2f)", t.uls, t.uls * 0.25f);
    ImGui::Text("Upper left T %u (%0.2f)", t.ult, t.ult * 0.25f);
    ImGui::Text("Lower right S %u (%0.2f)", t.lrs, t.lrs * 0.25f);
    ImGui::Text("Lower right T %u (%0.2f)", t.lrt, t.lrt * 0.25f);
    codeLine("Format:", formatText(t.fmt));
    codeLine("Size:", sizeText(t.siz));
    ImGui::Text("Line %u", t.line);
    ImGui::Text("TMEM %u", t.tmem);
    ImGui::Text("Palette %u", t.palette);
}

// A node revealed by the debugger's selection: opened when `index` is the
// selected one (closed otherwise) and scrolled to.
bool revealedNode(const DebuggerRecord& debugger, int64_t index, int32_t selected, const char* id, const char* label,
                  uint32_t number) {
    // The index comes from an unsigned sum and is never negative, so a negative selection matches
    // no node.
    const bool chosen = index == selected;
    // Has to come before the TreeNode it acts on. It is skipped when no reveal is asked for, so
    // that nodes the user opened or closed stay that way.
    if (debugger.revealSelection) ImGui::SetNextItemOpen(chosen);
    const bool open = ImGui::TreeNode(id, label, number);
    // Scrolls to the item drawn last, which is why it follows the TreeNode; 0.0 puts the node at
    // the top of the view.
    if (debugger.revealSelection && chosen) ImGui::SetScrollHereY(0.0f);
    return open;
}

void changedAttributes(const DrawCall& call) {
    const DrawCallChanges changes{call.changes};
    if (!changes.any()) return;
    ImGui::Text("Draw Attributes Changed");
    ImGui::Indent();
    // The bound is written out here, so an attribute at a higher bit is not listed until it is
    // raised.
    for (uint32_t bit = 0; bit <= 27; ++bit)
        if (changes.test(bit)) ImGui::Text("%s", DrawCallChanges::name(bit));
    ImGui::Unindent();
}

void vertexContents(const Workload& w, const DrawCall& call) {
    const DrawData& d = w.drawData;
    ImGui::Text("Face Indices Start: %u", call.faceStart);
    if (ImGui::TreeNode("Vertex contents")) {
        ImGui::Indent();
        // Widened before the multiplication, so a large count cannot wrap the end to below the
        // start.
        const uint64_t end = uint64_t(call.faceStart) + 3 * uint64_t(call.triangleCount);
        for (uint64_t i = call.faceStart; i < end && i < d.faceIndices.size(); ++i) {
            const uint64_t v = d.faceIndices[i];
            // The vertex tables have strides of 2, 3 and 4 and are checked one by one for the last
            // element read: index 10 needs 33 values in posFloats, 22 in tcFloats and 44 in
            // posTransformed. A vertex that fails prints its index alone and the list goes on,
            // since a later face index may be good again. The per-vertex index tables rest on
            // vertexCount alone, so they need an entry for each vertex it counts.
            if (v >= d.vertexCount() || 3 * v + 2 >= d.posFloats.size() || 2 * v + 1 >= d.tcFloats.size() ||
                4 * v + 3 >= d.normColBytes.size() || 4 * v + 3 >= d.posTransformed.size() ||
                4 * v + 2 >= d.posScreen.size()) {
                ImGui::Text("#%u: INDEX %u", uint32_t(i), uint32_t(v));
                continue;
            }
            const float* p = &d.posFloats[3 * v];
            const float* tc = &d.tcFloats[2 * v];
            const uint8_t* n = &d.normColBytes[4 * v];
            const float* tf = &d.posTransformed[4 * v];
            const float* s = &d.posScreen[4 * v];
            ImGui::Text("#%u: INDEX %u POS %0.2f %0.2f %0.2f TC %0.2f %0.2f NORM/COL %u %u %u %u VIEWPROJ %u WORLD %u "
                        "FOG %u LIGHT %u/%u LOOKAT %u POS_TF %0.2f %0.2f %0.2f %0.2f POS_SCR %0.2f %0.2f %0.4f",
                        uint32_t(i), uint32_t(v), p[0], p[1], p[2], tc[0], tc[1], n[0], n[1], n[2], n[3],
                        d.viewProjIndices[v], d.worldIndices[v], d.fogIndices[v], d.lightIndices[v], d.lightCounts[v],
                        d.lookAtIndices[v], tf[0], tf[1], tf[2], tf[3], s[0], s[1], s[2]);
        }
        ImGui::Unindent();
        ImGui::TreePop();
    }
}

void modelMatrix(const DrawData& d, uint32_t index, const char* which) {
    // Missing entries do not stop the section: an address is printed as 0, and an absent group or
    // matrix leaves its heading with nothing below it.
    const uint32_t* segmented = at(d.worldTransformSegmentedAddresses, index);
    const uint32_t* physical = at(d.worldTransformPhysicalAddresses, index);
    ImGui::Text("%s matrix segmented address: 0x%08X", which, segmented ? *segmented : 0u);
    ImGui::Text("%s matrix physical address: 0x%08X", which, physical ? *physical : 0u);
    ImGui::Text("%s matrix group:", which);
    ImGui::Indent();
    const uint32_t* group = at(d.worldTransformGroups, index);
    // Two steps: the transform's entry gives a group number, and that number picks the group
    // record. Either can be out of range, so the second lookup waits for the first.
    const TransformGroup* g = group ? at(d.transformGroups, *group) : nullptr;
    if (g != nullptr) ImGui::Text("%s", transformGroupLine(*g).c_str());
    ImGui::Unindent();
    ImGui::Text("%s matrix:", which);
    ImGui::Indent();
    if (const Matrix4* m = at(d.worldTransforms, index)) {
        for (int r = 0; r < 4; ++r) ImGui::Text("%f %f %f %f", m->m[r][0], m->m[r][1], m->m[r][2], m->m[r][3]);
    }
    ImGui::Unindent();
}

void modelMatrices(const Workload& w, const DrawCall& call) {
    // The first argument is the node's id and the second its label. With a fixed id the node stays
    // open when another call, with other numbers in the label, is selected. The combine, other
    // mode and geometry nodes rely on the same thing.
    if (ImGui::TreeNode("Min/Max model matrix", "Min/Max model matrix: %u/%u", call.minWorldTransform,
                        call.maxWorldTransform)) {
        ImGui::Indent();
        modelMatrix(w.drawData, call.minWorldTransform, "Min");
        modelMatrix(w.drawData, call.maxWorldTransform, "Max");
        ImGui::Unindent();
        ImGui::TreePop();
    }
}

void triangleContents(const Workload& w, const CallIndices& indices, const DrawCall& call) {
    const DrawData& d = w.drawData;
    // A closed node returns before the Indent, and without a TreePop, which ImGui expects only
    // after a TreeNode that returned true.
    if (!ImGui::TreeNode("Triangle contents")) return;
    ImGui::Indent();
    // Worked out only while the node is open, as it walks the workload up to this call in every
    // frame.
    const uint64_t start = rawVertexStart(w, indices);
    const uint64_t end = start + 3 * uint64_t(call.triangleCount);
    for (uint64_t i = start; i < end; ++i) {
        // Ends the list, where vertexContents skips one entry: these indices only grow, so once
        // one is past a table the rest are too.
        if (4 * i + 3 >= d.triPosFloats.size() || 2 * i + 1 >= d.triTcFloats.size() ||
            4 * i + 3 >= d.triColorFloats.size())
            break;
        const float* p = &d.triPosFloats[4 * i];
        const float* tc = &d.triTcFloats[2 * i];
        const float* c = &d.triColorFloats[4 * i];
        ImGui::Text("#%u: POS %0.3f %0.3f %0.3f %0.3f TC %0.3f %0.3f COL %0.3f %0.3f %0.3f %0.3f", uint32_t(i), p[0],
                    p[1], p[2], p[3], tc[0], tc[1], c[0], c[1], c[2], c[3]);
    }
    ImGui::Unindent();
    ImGui::TreePop();
}

void loadOperations(const DebuggerRecord& debugger, const Workload& w, const DrawCall& call) {
    const std::vector<LoadOperation>& operations = w.drawData.loadOperations;
    for (uint32_t i = 0; i < call.loadOperationCount; ++i) {
        const uint64_t index = uint64_t(call.firstLoadOperation) + i;
        const LoadOperation* o = at(operations, index);
        if (o == nullptr) break;
        // The entries share one node id, and the pushed i keeps them apart. The break above comes
        // before this push, and the PopID sits outside the node's block, so the ID stack stays
        // balanced for closed nodes.
        ImGui::PushID(int(i));
        // The selection is compared with the position in the workload's table, while the label
        // counts within the call: with firstLoadOperation at 12, the node labelled #2 is the one
        // revealed by a selection of 14.
        if (revealedNode(debugger, int64_t(index), debugger.selectedLoadOperation, "Load operation",
                         "Load operation #%d:", i)) {
            ImGui::Indent();
            ImGui::Text("Texture");
            ImGui::Indent();
            ImGui::Text("Address: 0x%08X", o->textureImage.address);
            codeLine("Format:", formatText(o->textureImage.fmt));
            codeLine("Size:", sizeText(o->textureImage.siz));
            ImGui::Text("Width: %u", o->textureImage.width);
            ImGui::Unindent();
            ImGui::Text("Tile");
            ImGui::Indent();
            tileLines(o->tile);
            ImGui::Unindent();
            ImGui::Text("Operation");
            ImGui::Indent();
            ImGui::Text("Type:");
            ImGui::SameLine();
            if (o->type == LoadOperation::Tile || o->type == LoadOperation::TLUT) {
                ImGui::Text("%s", o->type == LoadOperation::Tile ? "Tile" : "TLUT");
                ImGui::Text("Tile #%u", o->tileIndex);
                ImGui::Text("Upper left S %u", o->uls);
                ImGui::Text("Upper left T %u", o->ult);
                ImGui::Text("Lower right S %u", o->lrs);
                ImGui::Text("Lower right T %u", o->lrt);
            } else if (o->type == LoadOperation::Block) {
                ImGui::Text("Block");
                ImGui::Text("Tile #%u", o->tileIndex);
                ImGui::Text("Upper left S %u", o->uls);
                ImGui::Text("Upper left T %u", o->ult);
                ImGui::Text("Lower right S %u", o->lrs);
                // A block load has no lower right T; the field that holds it for the other types
                // carries DXT here.
                ImGui::Text("DXT %u", o->lrt);
            } else {
                // Ends the line that the SameLine after "Type:" left open.
                ImGui::NewLine();
            }
            ImGui::Unindent();
            ImGui::Unindent();
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

void textureTiles(DebuggerRecord& debugger, Workload& w, const DrawCall& call, const DrawCallInspectorLinks& links) {
    const std::vector<DrawCallTile>& tiles = w.drawData.callTiles;
    for (uint32_t i = 0; i < call.tileCount; ++i) {
        const uint64_t index = uint64_t(call.firstTile) + i;
        const DrawCallTile* tile = at(tiles, index);
        // As with the load operations, the range is contiguous, so the first tile past the table
        // ends the list.
        if (tile == nullptr) break;
        ImGui::PushID(int(i));
        if (revealedNode(debugger, int64_t(index), debugger.selectedTextureTile, "Texture tile", "Texture tile #%d:",
                         i)) {
            ImGui::Indent();
            tileLines(tile->tile);
            ImGui::Text("Sample Width %u", tile->sampledWidth);
            ImGui::Text("Sample Height %u", tile->sampledHeight);
            // A range whose minimum lies above its maximum on either axis holds no coordinates, so
            // it is not printed.
            if (tile->maxS >= tile->minS && tile->maxT >= tile->minT) {
                ImGui::Text("Min Texcoord: %d %d", tile->minS, tile->minT);
                ImGui::Text("Max Texcoord: %d %d", tile->maxS, tile->maxT);
            }
            if (tile->fromFramebuffer) {
                // For a framebuffer tile the reference is looked up as a tile copy; for other
                // tiles the panel gets it as a texture. An unknown copy, or no framebuffer
                // manager, shows no node.
                const TileCopy* copy =
                    links.framebuffers != nullptr ? links.framebuffers->findTileCopy(tile->textureReference) : nullptr;
                if (copy != nullptr &&
                    ImGui::TreeNode("Tile Copy", "Tile Copy ID %llu", static_cast<unsigned long long>(copy->id))) {
                    ImGui::Indent();
                    ImGui::Text("Address %u / 0x%X", copy->address, copy->address);
                    ImGui::Text("Left %u", copy->left);
                    ImGui::Text("Top %u", copy->top);
                    ImGui::Text("Width %u", copy->width);
                    ImGui::Text("Height %u", copy->height);
                    ImGui::Unindent();
                    ImGui::TreePop();
                }
            } else if (links.panel != nullptr) {
                const uint32_t h = call.otherModeH();
                // Automatic shift needs a filter other than G_TF_POINT (bits 12-13) and a cycle
                // type other than G_CYC_COPY (bits 20-21): 0x00002000 gives Auto, 0x00202000 gives
                // None.
                const bool filtered = ((h >> 12) & 3) != 0 && ((h >> 20) & 3) != 2;
                links.panel->draw(tile->textureReference, filtered ? ReplacementShift::Auto : ReplacementShift::None);
            }
            // The button stands first in the condition so that it is drawn even without a texture
            // cache.
            if (debuggerButton(debugger, "Dump TMEM") && links.textureCache != nullptr) {
                uint32_t slot = 0;
                // useTexture fills in the slot, so getTexture is asked only after it has
                // succeeded. A texture that is not found leaves the dump request untouched.
                const Texture* texture = links.textureCache->useTexture(tile->textureReference, w.id, slot)
                                             ? links.textureCache->getTexture(slot)
                                             : nullptr;
                if (texture != nullptr) {
                    DebuggerRecord::DumpRequest& dump = debugger.dump;
                    dump.asked = true;
                    dump.filterName = "BIN Files";
                    dump.filterSpec = "bin";
                    // Copied into the request, so the dump no longer depends on the cached texture
                    // by the time the dialog runs.
                    dump.contents.assign(texture->bytes.begin(), texture->bytes.end());
                    dump.binary = true;
                }
            }
            ImGui::Unindent();
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

void combinerLines(const DrawCall& call) {
    // The 64-bit combine word is split here because the equation functions take its low and high
    // halves separately.
    const uint32_t l = uint32_t(call.combine), h = uint32_t(call.combine >> 32);
    if (!ImGui::TreeNode("Combine", "Combine: %u %u", l, h)) return;
    ImGui::Indent();
    for (uint32_t cycle = 0; cycle < 2; ++cycle) {
        ImGui::Text("Cycle #%u:", cycle);
        ImGui::Indent();
        ImGui::Text("Color: %s", colorCombinerEquation(l, h, cycle).c_str());
        ImGui::Text("Alpha: %s", alphaCombinerEquation(l, h, cycle).c_str());
        ImGui::Unindent();
    }
    ImGui::Unindent();
    ImGui::TreePop();
}

void otherModeLowLines(const DrawCall& call) {
    const uint32_t l = call.otherModeL();
    if (!ImGui::TreeNode("Other mode low", "Other mode low: %u", l)) return;
    ImGui::Indent();
    // These tables are indexed by two-bit fields, so four entries cover any word. As an example,
    // 0x2078 reads as G_AC_NONE, CVG_DST_CLAMP and ZMODE_OPA, with alpha coverage select,
    // anti-aliasing, Z compare and Z update at 1.
    static constexpr const char* kAlphaCompare[] = {"G_AC_NONE", "G_AC_THRESHOLD", "UNKNOWN", "G_AC_DITHER"};
    static constexpr const char* kCoverage[] = {"CVG_DST_CLAMP", "CVG_DST_WRAP", "CVG_DST_FULL", "CVG_DST_SAVE"};
    static constexpr const char* kZMode[] = {"ZMODE_OPA", "ZMODE_INTER", "ZMODE_XLU", "ZMODE_DEC"};
    ImGui::Text("Alpha compare: %s", kAlphaCompare[l & 3]);
    ImGui::Text("Coverage destination: %s", kCoverage[(l >> 8) & 3]);
    ImGui::Text("Coverage multiply alpha: %d", int((l >> 12) & 1));
    ImGui::Text("Alpha coverage select: %d", int((l >> 13) & 1));
    ImGui::Text("Color on coverage: %d", int((l >> 7) & 1));
    ImGui::Text("Anti-aliasing enabled: %d", int((l >> 3) & 1));
    ImGui::Text("Z source: %s", (l & 4) ? "G_ZS_PRIM" : "G_ZS_PIXEL");
    ImGui::Text("Z compare: %d", int((l >> 4) & 1));
    ImGui::Text("Z update: %d", int((l >> 5) & 1));
    ImGui::Text("Z mode: %s", kZMode[(l >> 10) & 3]);
    ImGui::Text("Force blender: %d", int((l >> 14) & 1));
    // Needs both words: the blender's inputs are chosen in the low one, the cycle type in the high
    // one.
    const BlenderAnalysis b = analyzeBlender(l, call.otherModeH());
    ImGui::Text("Blender cycles used: %d", int(b.cyclesUsed));
    ImGui::Text("Blender cycles computed: %d", int(b.cyclesComputed));
    ImGui::Text("Blender simple emulation: %d", b.simpleEmulation ? 1 : 0);
    if (!b.simpleEmulation) ImGui::Text("Blender approximation: %d", int(b.approximation));
    for (uint32_t c = 0; c < 2; ++c) {
        const BlenderCycle& cycle = b.cycles[c];
        const char* p = blenderColorInputName(cycle.p);
        const char* m = blenderColorInputName(cycle.m);
        const char* a = blenderAlphaInputName(cycle.a);
        const char* bb = blenderFactorInputName(cycle.b);
        ImGui::Text("Cycle #%d:", int(c));
        ImGui::Indent();
        ImGui::Text("P: %s", p);
        ImGui::Text("M: %s", m);
        ImGui::Text("A: %s", a);
        ImGui::Text("B: %s", bb);
        ImGui::Text("Color = (%s * %s + %s * %s)", p, a, m, bb);
        // The divisor belongs to the last computed cycle alone: with cyclesComputed at 2, cycle #1
        // gets it and cycle #0 does not. SameLine joins it to the equation just printed.
        if (b.cyclesComputed == c + 1) {
            ImGui::SameLine();
            ImGui::Text(" / (%s + %s)", a, bb);
        }
        if (!b.simpleEmulation) {
            ImGui::Text("Passthrough: %d", cycle.passthrough ? 1 : 0);
            ImGui::Text("Numerator can overflow: %d", cycle.numeratorCanOverflow ? 1 : 0);
            ImGui::Text("Uses framebuffer color: %d", cycle.usesFramebufferColor ? 1 : 0);
        }
        ImGui::Unindent();
    }
    ImGui::Unindent();
    ImGui::TreePop();
}

void otherModeHighLines(const DrawCall& call) {
    const uint32_t h = call.otherModeH();
    if (!ImGui::TreeNode("Other mode high", "Other mode high: %u", h)) return;
    ImGui::Indent();
    static constexpr const char* kCycle[] = {"G_CYC_1CYCLE", "G_CYC_2CYCLE", "G_CYC_COPY", "G_CYC_FILL"};
    // "Unknown" fills the unused value 1, here and in the LUT table, so that the names after it
    // keep their own index.
    static constexpr const char* kFilter[] = {"G_TF_POINT", "Unknown", "G_TF_BILERP", "G_TF_AVERAGE"};
    static constexpr const char* kDetail[] = {"G_TD_CLAMP", "G_TD_SHARPEN", "G_TD_DETAIL", "G_TD_SHARPEN | G_TD_DETAIL"};
    static constexpr const char* kLUT[] = {"G_TT_NONE", "Unknown", "G_TT_RGBA16", "G_TT_IA16"};
    static constexpr const char* kAlphaDither[] = {"G_AD_PATTERN", "G_AD_NOTPATTERN", "G_AD_NOISE", "G_AD_DISABLE"};
    static constexpr const char* kRGBDither[] = {"G_CD_MAGICSQ", "G_CD_BAYER", "G_CD_NOISE", "G_CD_DISABLE"};
    // For example, 0x00102000 reads as G_CYC_2CYCLE with G_TF_BILERP.
    codeLine("Cycle type:", kCycle[(h >> 20) & 3]);
    codeLine("Texture filtering:", kFilter[(h >> 12) & 3]);
    codeLine("Texture detail:", kDetail[(h >> 17) & 3]);
    codeLine("Texture LUT:", kLUT[(h >> 14) & 3]);
    codeLine("Alpha Dither:", kAlphaDither[(h >> 4) & 3]);
    codeLine("RGB Dither:", kRGBDither[(h >> 6) & 3]);
    ImGui::Text("Combiner key: %s", (h & (1u << 8)) ? "G_CK_KEY" : "G_CK_NONE");
    ImGui::Text("Texture LOD: %s", (h & (1u << 16)) ? "G_TL_LOD" : "G_TL_TILE");
    ImGui::Text("Texture perspective: %s", (h & (1u << 19)) ? "G_TP_PERSP" : "G_TP_NONE");
    ImGui::Unindent();
    ImGui::TreePop();
}

void geometryModeLines(const DrawCall& call) {
    const uint32_t g = call.geometryMode;
    if (!ImGui::TreeNode("Geometry mode", "Geometry mode: %u", g)) return;
    ImGui::Indent();
    ImGui::Text("Lighting: %d", int((g >> 17) & 1));
    ImGui::Text("Point lighting: %d", int((g >> 22) & 1));
    ImGui::Text("Texture gen: %d", int((g >> 18) & 1));
    ImGui::Text("Texture gen linear: %d", int((g >> 19) & 1));
    ImGui::Text("Fog: %d", int((g >> 16) & 1));
    // The cull and smooth shading bits sit in different places in different microcodes, so the
    // call brings its own masks, while the other bits are read at fixed positions. The cull flags
    // are printed as the masked number, not decoded.
    ImGui::Text("Cull flags: %u", g & call.cullBothMask);
    ImGui::Text("Shading: %u", (g >> 2) & 1);
    ImGui::Text("Shading smooth: %u", (g & call.shadingSmoothMask) != 0 ? 1u : 0u);
    ImGui::Unindent();
    ImGui::TreePop();
}

void colorLines(const DrawCall& call, const FramebufferPair& pair) {
    const float* p = call.primColor;
    ImGui::Text("Prim color: %f %f %f %f", p[0], p[1], p[2], p[3]);
    ImGui::Text("Prim LOD (Frac/Min): %f %f", call.primLOD[0], call.primLOD[1]);
    ImGui::Text("Prim depth (Z/DZ): %f %f", call.primDepth[0], call.primDepth[1]);
    const float* e = call.envColor;
    ImGui::Text("Env color: %f %f %f %f", e[0], e[1], e[2], e[3]);
    const float* f = call.fogColor;
    ImGui::Text("Fog color: %f %f %f %f", f[0], f[1], f[2], f[3]);
    // The fill word does not tell its own format; the colour size of the pair's image decides how
    // it is read.
    const float4 fill = fillColorOf(call.fillColor, pair.colorSiz);
    ImGui::Text("Fill color: %f %f %f %f", fill.x, fill.y, fill.z, fill.w);
    const float* b = call.blendColor;
    ImGui::Text("Blend color: %f %f %f %f", b[0], b[1], b[2], b[3]);
    const int32_t* k = call.convertK;
    ImGui::Text("Convert K: %d %d %d %d %d %d", k[0], k[1], k[2], k[3], k[4], k[5]);
    ImGui::Text("Key center: %f %f %f", call.keyCenter[0], call.keyCenter[1], call.keyCenter[2]);
    ImGui::Text("Key scale: %f %f %f", call.keyScale[0], call.keyScale[1], call.keyScale[2]);
    const FixedRect& s = call.scissor;
    // Printed as the stored fixed-point integers, without the pixel values that the rectangle line
    // adds.
    ImGui::Text("Scissor: %d %d %d %d", s.ulx, s.uly, s.lrx, s.lry);
    ImGui::Text("Scissor Mode: %u", call.scissorMode);
}

}  // namespace

void drawCallInspector(DebuggerRecord& debugger, Workload& w, const CallIndices& indices,
                       const DrawCallInspectorLinks& links) {
    // An index is checked at its own level before it is used to reach the next, so a selection
    // that does not fit this workload draws nothing.
    if (indices.framebufferPairIndex >= w.pairs.size()) return;
    const FramebufferPair& pair = w.pairs[indices.framebufferPairIndex];
    if (indices.projectionIndex >= pair.projections.size()) return;
    const Projection& projection = pair.projections[indices.projectionIndex];
    if (indices.drawCallIndex >= projection.drawCalls.size()) return;
    const DrawCall& call = projection.drawCalls[indices.drawCallIndex];

    if (debuggerButton(debugger, "Create draw call mod")) {
        // The key's eight slots hold the first eight tiles; a call with more
        // tiles keeps the rest out of it.
        DrawCallKey key = DrawCallKey::fromDrawCall(call, {});
        for (uint32_t i = 0; i < call.tileCount && i < DrawCallKey::kHashSlots; ++i) {
            if (const DrawCallTile* tile = at(w.drawData.callTiles, uint64_t(call.firstTile) + i))
                key.tmemHashes[i] = tile->textureReference;
        }
        // The preset is not made here: the key and the flag are left in the debugger's record for
        // later.
        debugger.presetKey = key;
        debugger.createPreset = true;
    }
    changedAttributes(call);
    if (projection.type == Projection::kRectangle) {
        ImGui::Separator();
        const FixedRect& r = call.rect;
        // Rectangle edges are in quarter pixels: 1280 is shown as 320.00.
        ImGui::Text("Rect: %d %d %d %d (%0.2f %0.2f %0.2f %0.2f)", r.ulx, r.uly, r.lrx, r.lry, r.ulx * 0.25f,
                    r.uly * 0.25f, r.lrx * 0.25f, r.lry * 0.25f);
        // The steps have ten fraction bits, so 1024 is one texel per pixel. The first number shows
        // the sign-extended 32 bits without a sign: -1024 is printed as 4294966272 (-1.000000).
        ImGui::Text("Dsdx: %u (%0.6f)", uint32_t(int32_t(call.dsdx)), call.dsdx / 1024.0f);
        ImGui::Text("Dtdy: %u (%0.6f)", uint32_t(int32_t(call.dtdy)), call.dtdy / 1024.0f);
    }
    ImGui::Separator();
    ImGui::Text("Triangle count: %u", call.triangleCount);
    // The same test as in rawVertexStart, so calls sent to triangleContents are those the raw
    // tables hold vertices for.
    if (projection.usesTransforms()) {
        vertexContents(w, call);
        modelMatrices(w, call);
        ImGui::Separator();
    } else {
        triangleContents(w, indices, call);
    }
    loadOperations(debugger, w, call);
    textureTiles(debugger, w, call, links);
    combinerLines(call);
    otherModeLowLines(call);
    otherModeHighLines(call);
    geometryModeLines(call);
    colorLines(call, pair);

    // Both buttons are drawn before either result is used. Joined in one || condition, a press on
    // the first would leave the second undrawn for that frame.
    const bool pixel = debuggerButton(debugger, "Dump Pixel Shader");
    ImGui::SameLine();
    const bool vertex = debuggerButton(debugger, "Dump Vertex Shader");
    // The call's id is its place in renderParams; without an entry there the press does nothing.
    if ((pixel || vertex) && call.id < w.drawData.renderParams.size()) {
        const auto texts = generateRasterShaderText(w.drawData.renderParams[call.id]);
        DebuggerRecord::DumpRequest& dump = debugger.dump;
        dump.asked = true;
        dump.filterName = "HLSL";
        dump.filterSpec = "hlsl";
        // The pair holds the vertex text first and the pixel text second. The pixel shader wins if
        // both presses arrive in one frame.
        dump.contents = pixel ? texts.second : texts.first;
        dump.binary = false;
    }
}

void runDebuggerDumpDialog(DebuggerRecord::DumpRequest& request) {
    if (!request.asked) return;
    // Cleared before the dialog, so a cancelled or failed save does not bring it up again on the
    // next run.
    request.asked = false;
    const std::filesystem::path path = FileDialog::getSaveFilename({{request.filterName, request.filterSpec}});
    // Taken out before the path is checked, so a cancelled dump gives up its bytes as well. The
    // clear afterwards is needed because a moved-from string has no specified contents.
    std::string contents = std::move(request.contents);
    request.contents.clear();
    if (path.empty()) return;
    // Binary mode keeps texture bytes exactly as they are; in text mode the platform may translate
    // the line ends of the shader text.
    std::ofstream out(path, request.binary ? std::ios::binary | std::ios::trunc : std::ios::trunc);
    if (!out) return;
    out.write(contents.data(), std::streamsize(contents.size()));
}

}  // namespace VE64

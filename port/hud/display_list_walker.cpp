/*
 * Steps through a display list two words at a time, keeping the drawing state in the pass's
 * members, so that segments, matrices and vertices carry over into a called list and back out of
 * it. With collect set, vertices are transformed as they are loaded, and triangles and rectangles
 * end in add_element as boxes merged by key. Without it the same commands feed counters and the
 * describe_ texts. Nothing resets the budget, the counters or the matrices between walks, so a
 * pass serves one top-level walk.
 */
#include "port/hud/display_list_walker.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "common/log.h"
#include "port/hud/dl_census.h"
#include "port/hud/hud_keys.h"
#include "port/port_system.h"
#include "renderer/display_lists/records/gbi_commands.h"

namespace cv::hud {

namespace {

constexpr uint32_t kRdramLast = 0x7FFFFF;
constexpr uint32_t kWordMask = 0x7FFFFC;

constexpr Matrix4 kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The game's two overscan scissors and what they become (the mode byte of w1 kept).
struct ScissorSnap {
    // w0 is compared whole, w1 without its top byte, which holds the scissor mode.
    uint32_t w0, w1, new_w0, new_w1;
};
constexpr ScissorSnap kScissorSnaps[] = {
    {0xED040020u, 0x4C03A0u, 0xED000000u, 0x5003C0u},  // 16,8..304,232 -> 0,0..320,240
    {0xED080040u, 0x980740u, 0xED000000u, 0xA00780u},  // 32,16..608,464 -> 0,0..640,480
};

detail::HudState& st() { return port_system().hud; }

void store_rdram_word(uint8_t* rdram, uint32_t address, uint32_t value) {
    std::memcpy(rdram + (address & kWordMask), &value, 4);
}

}  // namespace

// The mask also drops the low two bits, so an unaligned address reads the word that contains it.
// The word comes in host byte order; the halves are then taken by shifts, the first one from the
// upper 16 bits.
uint32_t read_rdram_word(const uint8_t* rdram, uint32_t address) {
    uint32_t value;
    std::memcpy(&value, rdram + (address & kWordMask), 4);
    return value;
}

// Two elements share a word, the even one in its upper half. Element 13 has its integer part in
// the low half of the word at +24 and its fraction at +56. The integer part carries the sign and
// the fraction is added unsigned: -1 with 0x8000 gives -0.5.
double read_fixed_matrix_element(const uint8_t* rdram, uint32_t address, int i) {
    const uint32_t offset = 4u * static_cast<uint32_t>(i / 2);
    const int shift = (i % 2 == 0) ? 16 : 0;
    const auto integer = static_cast<int16_t>(read_rdram_word(rdram, address + offset) >> shift);
    const auto fraction = static_cast<uint16_t>(read_rdram_word(rdram, address + 32 + offset) >> shift);
    return (static_cast<double>(integer) * 65536.0 + fraction) / 65536.0;
}

void multiply_matrices(const Matrix4& a, const Matrix4& b, Matrix4& out) {
    // The product is built in a local because load_matrix passes the same matrix as b and out;
    // writing straight to out would spoil elements still to be read.
    Matrix4 r{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[row * 4 + k] * b[k * 4 + col];
            r[row * 4 + col] = sum;
        }
    out = r;
}

uint32_t resolve_segmented(const uint32_t (&segments)[16], uint32_t raw) {
    // With segments[6] = 0x200000, raw 0x06001000 gives 0x201000. Raw 0x80201000 skips the table
    // and gives the same address.
    if ((raw & 0x80000000u) == 0) raw = (raw & 0xFFFFFFu) + segments[(raw >> 24) & 0xF];
    return raw & 0x1FFFFFFFu;
}

DisplayListPass::DisplayListPass(const uint8_t* rdram_, uint8_t* snap_rdram_, bool collect_)
    : rdram(rdram_), snap_rdram(snap_rdram_), collect(collect_), projection(kIdentity) {
    // The other slots stay zero until a push copies into them; the bottom one must be the identity
    // for a multiply that comes before any load.
    modelview[0] = kIdentity;
}

// The list is kept as the raw address the command gave, so that the census can name its segment.
// Foreign opcodes, a spent budget and a list calling itself are all counted here.
void DisplayListPass::leave_list(uint32_t list) {
    ++left_list_walks;
    if (left_list_starts.size() < 4) left_list_starts.push_back(list);
}

bool DisplayListPass::enter_list(uint32_t list, uint32_t at) {
    // The resolved address is compared, so a list reached once through a segment and once directly
    // counts as the same. Calling one list several times in a row is fine, as walk takes it off
    // again on return.
    if (std::find(walking.begin(), walking.end(), at) == walking.end()) {
        walking.push_back(at);
        return true;
    }
    // Walked with the same commands again, it would call itself again: the
    // walk ends here.
    budget_spent = called_itself = true;
    leave_list(list);
    if (st().loop_reported.allow())
        cvlog::log(cvlog::General,
                   "HUD inspector: the display list at 0x%08X is called while it is being walked; the walk stopped",
                   at);
    return false;
}

void DisplayListPass::walk(uint32_t list, int32_t depth) {
    if (depth > kMaxDepth || budget_spent) return;
    uint32_t at = resolve_segmented(segments, list);
    if (at > kRdramLast) return;
    const size_t walking_at_start = walking.size();
    // Takes this level's entry off on every way out of the function, so that walking holds just
    // the lists still open.
    struct Unwind {
        std::vector<uint32_t>& walking;
        size_t size;
        ~Unwind() { walking.resize(size); }
    } unwind{walking, walking_at_start};
    if (!enter_list(list, at)) return;
    for (int n = 0; n < kCommandsPerLevel; ++n) {
        // Counted over all levels together, unlike n. A branch stays on its level and is not
        // entered in walking, so a loop made of branches is ended by one of these two limits.
        if (--budget < 0) {
            budget_spent = true;
            leave_list(list);
            if (st().budget_reported.allow())
                cvlog::log(cvlog::General,
                           "HUD inspector: a display-list walk stopped after %lld commands, as many as RDRAM holds",
                           static_cast<long long>(kCommandsPerWalk));
            return;
        }
        const uint32_t w0 = read_rdram_word(rdram, at);
        const uint32_t w1 = read_rdram_word(rdram, at + 4);
        // Ends this level only; the calling list goes on after its call.
        if (is_foreign_opcode(w0)) {
            leave_list(list);
            return;
        }
        ++commands;
        uint32_t next = at + 8;
        switch (w0 >> 24) {
            case VE64::kF3DEX2Vertex:
                ++vertex_loads;
                if (collect) load_vertices(w0, w1);
                break;
            case VE64::kF3DEX2Triangle1:
                triangles_of(w0);
                break;
            case VE64::kF3DEX2Triangle2:
            case VE64::kF3DEX2Quadrangle:
                triangles_of(w0);
                triangles_of(w1);
                break;
            case VE64::kF3DEX2PopMatrix:
                // The command gives bytes and a matrix has 64: w1 = 128 pops two. Popping too many
                // stops at the bottom slot.
                modelview_depth = std::max<int32_t>(0, modelview_depth - static_cast<int32_t>(w1 / 64));
                break;
            case VE64::kF3DEX2Matrix:
                ++matrix_loads;
                load_matrix(w0, w1);
                break;
            case VE64::kF3DEX2MoveWord:
                if (movewords.size() < 8) movewords.emplace_back(w0, w1);
                // Index 6 is the segment table and the low byte is the offset into it: 0x18 / 4
                // sets segment 6. The mask 0x3C keeps the index within 0..15.
                if (((w0 >> 16) & 0xFF) == 6) segments[(w0 & 0x3C) / 4] = w1 & 0x1FFFFFFFu;
                break;
            case VE64::kF3DEX2MoveMemory:
                if ((w0 & 0xFF) == 8) load_viewport(w1);
                break;
            case VE64::kF3DEX2DisplayList: {
                ++list_commands;
                const uint32_t target = resolve_segmented(segments, w1);
                // A nonzero byte here marks a branch: the walk continues at the target on the same
                // level and does not come back to the command after this one.
                if (((w0 >> 16) & 0xFF) != 0) {
                    current_list = w1;
                    if (collect) current_list_key = make_dl_key(rdram, w1, target);
                    next = target;
                    break;
                }
                // Triangles are keyed by the innermost list, so the caller's list and key are put
                // back after the call. Segments, matrices and vertices are left as the called list
                // set them.
                const uint32_t saved_list = current_list;
                std::string saved_key = current_list_key;
                current_list = w1;
                if (collect) current_list_key = make_dl_key(rdram, w1, target);
                walk(w1, depth + 1);
                current_list = saved_list;
                current_list_key = std::move(saved_key);
                // A stop inside the called list must end the callers too, or they would walk on
                // after the budget ran out.
                if (budget_spent) return;
                break;
            }
            case VE64::kF3DEX2EndDisplayList:
                return;
            case VE64::inDisplayList(VE64::kRDPTextureRectangle):
            case VE64::inDisplayList(VE64::kRDPTextureRectangleFlip):
                rectangle(w0 >> 24, w0, w1);
                // The two commands after a texture rectangle hold its texture coordinates and
                // steps. They are stepped over as part of it and so are not counted as commands.
                if ((read_rdram_word(rdram, next) >> 24) == VE64::kF3DEX2RDPHalf1) {
                    next += 8;
                    if ((read_rdram_word(rdram, next) >> 24) == VE64::kF3DEX2RDPHalf2) next += 8;
                }
                break;
            case VE64::inDisplayList(VE64::kRDPSetScissor):
                scissor(at, w0, w1);
                break;
            case VE64::inDisplayList(VE64::kRDPFillRectangle):
                rectangle(VE64::inDisplayList(VE64::kRDPFillRectangle), w0, w1);
                break;
            case VE64::inDisplayList(VE64::kRDPSetFillColor):
                fill_colour = w1;
                break;
            case VE64::inDisplayList(VE64::kRDPSetTextureImage):
                texture_image = w1;
                // The key is made with the segments as they stand now; a later segment change does
                // not alter it.
                if (collect) texture_key = make_tex_key(rdram, w1, resolve_segmented(segments, w1));
                break;
            case VE64::inDisplayList(VE64::kRDPSetColorImage):
                colour_images.push_back(w1);
                // Drawing into the image at 0x400000 is halved to fit the 320x240 frame, so x 640
                // becomes 320. The top byte is ignored, so 0x80400000 matches as well.
                coordinate_scale = (w1 & 0xFFFFFFu) == 0x400000u ? 0.5f : 1.0f;
                break;
            default:
                break;
        }
        // Reads wrap at the end of RDRAM through the mask; without this check a list running past
        // 0x7FFFF8 would go on at address 0.
        if (next > kRdramLast) return;
        at = next;
    }
}

void DisplayListPass::triangles_of(uint32_t word) {
    ++triangles;
    if (!collect) {
        // Triangles drawn before the first projection matrix are in the total but belong to no
        // projection.
        if (current_projection >= 0) ++projection_triangles[static_cast<size_t>(current_projection)];
        return;
    }
    // Indices are stored doubled, hence the odd shifts: 0x05020406 is the triangle 1, 2, 3.
    add_triangle((word >> 17) & 0x7F, (word >> 9) & 0x7F, (word >> 1) & 0x7F);
}

void DisplayListPass::load_matrix(uint32_t w0, uint32_t w1) {
    // The push bit is stored inverted. A low byte of 0x00 becomes 1, push and multiply the
    // modelview; 0x07 becomes 6, load the projection.
    const uint32_t params = (w0 & 0xFF) ^ 1;
    const bool push = params & 1, load = params & 2, is_projection = params & 4;
    const uint32_t at = resolve_segmented(segments, w1);
    if (!collect) {
        if (is_projection) {
            const std::string text = describe_projection(rdram, at, load);
            current_projection = find_or_append(projection_texts, text);
            // Keeps one counter for each projection text; the resize leaves existing counts alone
            // and starts a new one at 0.
            projection_triangles.resize(projection_texts.size(), 0);
        }
        return;
    }
    Matrix4 m;
    for (int i = 0; i < 16; ++i) m[static_cast<size_t>(i)] = read_fixed_matrix_element(rdram, at, i);
    if (is_projection) {
        if (load)
            projection = m;
        else
            multiply_matrices(m, projection, projection);
        return;
    }
    // The last push allowed goes from slot 16 to 17, the end of the array. With the stack full,
    // the matrix is applied to the top slot in place.
    if (push && modelview_depth <= 16) {
        modelview[static_cast<size_t>(modelview_depth + 1)] = modelview[static_cast<size_t>(modelview_depth)];
        ++modelview_depth;
    }
    Matrix4& current = modelview[static_cast<size_t>(modelview_depth)];
    if (load)
        current = m;
    else
        multiply_matrices(m, current, current);
}

void DisplayListPass::load_vertices(uint32_t w0, uint32_t w1) {
    const int count = static_cast<int>((w0 >> 12) & 0xFF);
    // The command gives the index after the last vertex: w0 = 0x0100400C has count 4 and end 6, so
    // slots 2..5 are filled.
    const int first = static_cast<int>((w0 >> 1) & 0x7F) - count;
    if (count == 0 || first < 0) return;
    const uint32_t at = resolve_segmented(segments, w1);
    const Matrix4& mv = modelview[static_cast<size_t>(modelview_depth)];
    for (int k = 0; k < count && first + k <= 63; ++k) {
        const uint32_t a = read_rdram_word(rdram, at + 16u * static_cast<uint32_t>(k));
        const uint32_t b = read_rdram_word(rdram, at + 16u * static_cast<uint32_t>(k) + 4);
        // A vertex takes 16 bytes, of which only the signed 16-bit x, y and z are used.
        const double v[4] = {static_cast<double>(static_cast<int16_t>(a >> 16)),
                             static_cast<double>(static_cast<int16_t>(a & 0xFFFF)),
                             static_cast<double>(static_cast<int16_t>(b >> 16)), 1.0};
        double e[4], c[4];
        for (int col = 0; col < 4; ++col) {
            e[col] = 0;
            for (int r = 0; r < 4; ++r) e[col] += v[r] * mv[static_cast<size_t>(r * 4 + col)];
        }
        for (int col = 0; col < 4; ++col) {
            c[col] = 0;
            for (int r = 0; r < 4; ++r) c[col] += e[r] * projection[static_cast<size_t>(r * 4 + col)];
        }
        Slot& slot = vertices[first + k];
        // A point with w of 0 or less cannot be projected. Its slot is cleared so that
        // add_triangle drops triangles using it, rather than taking the slot's previous vertex.
        if (c[3] <= 0) {
            slot = Slot{};
            continue;
        }
        slot.x = static_cast<float>((c[0] / c[3] * viewport[0] + viewport[2]) * coordinate_scale);
        // y is negated because it points up in clip space and down on the screen: with the default
        // viewport, y = 1 lands on row 0 and y = -1 on row 240.
        slot.y = static_cast<float>((-c[1] / c[3] * viewport[1] + viewport[3]) * coordinate_scale);
        slot.valid = true;
    }
}

void DisplayListPass::load_viewport(uint32_t w1) {
    const uint32_t at = resolve_segmented(segments, w1);
    const uint32_t scale = read_rdram_word(rdram, at);
    const uint32_t trans = read_rdram_word(rdram, at + 8);
    // Viewport values are in quarter pixels: a scale word of 0x028001E0 is 640 and 480, thus 160
    // and 120. The z halves are not read.
    const float v[4] = {static_cast<int16_t>(scale >> 16) * 0.25f, static_cast<int16_t>(scale & 0xFFFF) * 0.25f,
                        static_cast<int16_t>(trans >> 16) * 0.25f, static_cast<int16_t>(trans & 0xFFFF) * 0.25f};
    std::copy(v, v + 4, viewport);
    if (!collect) find_or_append(viewport_texts, describe_viewport(v));
}

void DisplayListPass::rectangle(uint32_t opcode, uint32_t w0, uint32_t w1) {
    // The upper left corner is in w1 and the lower right in w0, in quarter pixels.
    const float ulx = ((w1 >> 12) & 0xFFF) * 0.25f, uly = (w1 & 0xFFF) * 0.25f;
    const float lrx = ((w0 >> 12) & 0xFFF) * 0.25f, lry = (w0 & 0xFFF) * 0.25f;
    const bool fill = opcode == VE64::inDisplayList(VE64::kRDPFillRectangle);
    if (!collect) {
        census_rects.push_back(
            CensusRect{fill ? 'F' : 'T', ulx, uly, lrx, lry, fill ? fill_colour : texture_image, current_scissor});
        return;
    }
    const float s = coordinate_scale;
    if (!fill) {
        add_element(texture_key, std::string(), ulx * s, lrx * s, uly * s, lry * s, true);
        return;
    }
    const FillCorners k = fill_corners(w0, w1, s);
    if (k.covers_frame) return;
    // A fill includes its last column and row, hence the + 1 before scaling. The corners are part
    // of the key, so fills of one colour in different places stay separate elements.
    add_element(make_fill_key(fill_colour, k.k[0], k.k[1], k.k[2], k.k[3]), std::string(), ulx * s, (lrx + 1) * s,
                uly * s, (lry + 1) * s, true);
}

void DisplayListPass::scissor(uint32_t at, uint32_t w0, uint32_t w1) {
    // When snapping, the scissor is not recorded for the census. A snapped command no longer
    // matches the table, so walking the same memory again neither changes nor counts it twice.
    if (snap_rdram != nullptr) {
        for (const ScissorSnap& snap : kScissorSnaps) {
            if (w0 != snap.w0 || (w1 & 0xFFFFFFu) != snap.w1) continue;
            store_rdram_word(snap_rdram, at, snap.new_w0);
            store_rdram_word(snap_rdram, at + 4, (w1 & 0xFF000000u) | snap.new_w1);
            ++snapped_scissors;
            return;
        }
        return;
    }
    if (!collect) current_scissor = find_or_append(scissor_texts, describe_scissor(w0, w1));
}

bool DisplayListPass::orthographic() const {
    // With these three at zero, w does not depend on the position, which tells flat 2D drawing
    // from a perspective view.
    return projection[3] == 0 && projection[7] == 0 && projection[11] == 0 && projection[15] != 0;
}

void DisplayListPass::add_triangle(uint32_t a, uint32_t b, uint32_t c) {
    if (!collect || !orthographic()) return;
    // Indices have seven bits but there are 64 slots; the mask keeps the access in range.
    const Slot& va = vertices[a & 0x3F];
    const Slot& vb = vertices[b & 0x3F];
    const Slot& vc = vertices[c & 0x3F];
    if (!va.valid || !vb.valid || !vc.valid) return;
    const float x0 = std::min({va.x, vb.x, vc.x}), x1 = std::max({va.x, vb.x, vc.x});
    const float y0 = std::min({va.y, vb.y, vc.y}), y1 = std::max({va.y, vb.y, vc.y});
    // Outside any called list there is no list key, so the texture identifies the element;
    // otherwise the texture is just its label.
    if (current_list != 0)
        add_element(current_list_key, texture_key, x0, x1, y0, y1, false);
    else
        add_element(texture_key, std::string(), x0, x1, y0, y1, false);
}

void DisplayListPass::add_element(const std::string& key, const std::string& label, float x0, float x1, float y0,
                                  float y1, bool rect) {
    // Boxes with the same key and kind grow into one: x 10..20 and 30..40 give 10..40. The first
    // label is kept. Once kMaxElements is reached, new keys are dropped while known ones still
    // grow.
    for (PassElement& e : elements) {
        if (e.rect != rect || e.key != key) continue;
        e.x0 = std::min(e.x0, x0);
        e.x1 = std::max(e.x1, x1);
        e.y0 = std::min(e.y0, y0);
        e.y1 = std::max(e.y1, y1);
        return;
    }
    if (elements.size() < kMaxElements) elements.push_back(PassElement{key, label, x0, x1, y0, y1, rect});
}

}  // namespace cv::hud

#pragma once
// Forms of set pieces: the fall every falling part of a cut shares, and the
// building of a stage under its holder object.
//
// The fall: fall_timer_distance(the address of a float d on the emulated
// stack) gives the library's k t t for the fall timer; a falling field is
// [V] + d, V the word that kept its value when the fall began. `fall_step`
// makes the call (its answer unused) and the write; the trigger `fall_done`
// holds on a nonzero answer (the fall's end) without writing, and writes
// while it answers 0.
//
// A stage built in one step: part_create(the holder, template) per template,
// object_gather_parts(the holder) giving the count, set_part_animation(the
// holder, part, kind, entry) per row, then each written field through the
// table word (entry k, its state record, the field) in the order listed. The
// holder's and the table's words are read afresh for every use; a call for a
// missing holder, an animation or a field of a part at or past the gathered
// count, or a missing word on the way, is reported once for the step and
// skipped.
#include <initializer_list>

#include "game/scene_steps/stack_copy.h"
#include "game/scene_steps/step_forms.h"

namespace game::steps {

struct FallStep {
    static constexpr int role = kAction;
    Target target;
    uint32_t base;
};
struct FallDone {
    static constexpr int role = kTest;
    Target target;
    uint32_t base;
};

// A part's animation; or (image) its image entry instead: the state record's
// display word, animation word and the kind header's two file ids (u16 +0x00,
// +0x2C) cleared, then kind_entry_address(the holder, &record +0x40, kind,
// entry). Or (texture) a texture entry beside the part's model:
// kind_entry_address(the holder, &record +0x40, kind, entry) alone. All made in
// the list's order.
struct BuildAnimation {
    uint8_t part;
    int32_t kind, entry;
    bool image = false;
    bool texture = false;
};
// A field of a part's state record: a float (an immediate or [A]), a word, a
// halfword or a byte as it stands; or (own) a field of the part itself.
struct PartField {
    uint16_t field;
    Width width;
    Val v;
    bool own = false;
    bool ored = false;  // a word's bits ORed into what it holds
};
struct FieldGroup {
    uint8_t n;
    PartField f[4];
};
// One part's fields in the order they are written.
struct PartRow {
    uint8_t part;
    uint8_t n;
    PartField f[16];
};
inline constexpr uint8_t kStageParts = 24;       // the most parts a step creates
inline constexpr uint8_t kStageAnimations = 28;  // models and entries given
inline constexpr uint8_t kStageRows = 48;        // rows of fields (a part may have several)
// A word stored (a template's priority word, +4) just before the creation from
// template `before` (counting the build's templates from 0); it stays changed.
struct TemplateWord {
    uint8_t before;
    uint32_t addr, word;
};
struct StageBuild {
    static constexpr int role = kAction;
    uint32_t owner_word, table_word, record;
    uint8_t n_templates, n_animations, n_rows;
    uint32_t templates[kStageParts];
    BuildAnimation animations[kStageAnimations];
    PartRow rows[kStageRows];
    uint8_t n_words = 0;
    TemplateWord words[4] = {};
    uint32_t copied = 0;  // bit i: template i is the module's 16 bytes, passed as a copy on the stack
    uint32_t shared = 0;  // bit i: template i is passed the stack copy made for the creation before it
    StackCopy block = {};  // when its size is not 0: every template is passed its place in one stack copy of this block
    // A call made among the writes: before field `call_field` of row `call_row`
    // (none when call_row is past the rows), made whether that part is there or not.
    uint8_t call_row = 0xFF, call_field = 0;
    CopyCall call = {};
};

// A column of a holder's parts laid out first to last (compact records): x
// 0.0, y a running single-precision sum from `start` growing by `spacing`
// after each part, z 0.0, heading 0. Each field through the holder's part
// count (driver_part).
struct ColumnLayout {
    static constexpr int role = kAction;
    uint32_t pair;
    uint8_t first, last;
    Val start, spacing;
};

void act(uint8_t* rdram, vuderu_context* ctx, const FallStep& a);
bool test(uint8_t* rdram, vuderu_context* ctx, const FallDone& t);
void act(uint8_t* rdram, vuderu_context* ctx, const StageBuild& a);
void act(uint8_t* rdram, vuderu_context* ctx, const ColumnLayout& a);

constexpr ColumnLayout column_layout(uint32_t pair, uint8_t first, uint8_t last, Val start, Val spacing) {
    if (first > last) throw "a column runs first to last";
    return {.pair = pair, .first = first, .last = last, .start = start, .spacing = spacing};
}
constexpr FallStep fall_step(Target t, uint32_t base) { return {.target = t, .base = base}; }
constexpr FallDone fall_done(Target t, uint32_t base) { return {.target = t, .base = base}; }
constexpr ServiceResult fall_running() { return query(sv::fall_timer_active); }
constexpr ServiceResult fall_stopped() { return query(sv::fall_timer_active, true); }
constexpr ServiceCall fall_start() { return service(sv::fall_timer_start, {}); }
constexpr ServiceCall fall_stop() { return service(sv::fall_timer_stop, {}); }

constexpr PartField field_float(uint16_t field, Val v) { return {field, Width::f32, v}; }
constexpr PartField field_word(uint16_t field, uint32_t bits) {
    Val v;
    v.raw = bits;
    return {field, Width::u32, v};
}
// Bits ORed into a word of the record (a render-mode word's flags).
constexpr PartField field_or(uint16_t field, uint32_t bits) {
    PartField f = field_word(field, bits);
    f.ored = true;
    return f;
}
// A halfword of the state record as it stands (a kind header's file id cleared).
constexpr PartField field_half(uint16_t field, uint16_t v) { return {field, Width::u16, Val::bits(v)}; }
constexpr PartField heading(int16_t h) { return {0x12, Width::u16, Val::bits(static_cast<uint16_t>(h))}; }
// The part's own visible byte (+0x22: 0 hides it and its children).
constexpr PartField visible(uint8_t v) { return {0x22, Width::u8, Val::bits(v), true}; }
constexpr FieldGroup position(Val x, Val y, Val z) { return {3, {field_float(0x04, x), field_float(0x08, y), field_float(0x0C, z)}}; }
constexpr FieldGroup scale3(Val s) { return {3, {field_float(0x18, s), field_float(0x1C, s), field_float(0x20, s)}}; }
// Four colour bytes from +at: red, green, blue, alpha.
constexpr FieldGroup colour_bytes_at(uint16_t at, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {4, {{at, Width::u8, Val::bits(r)}, {static_cast<uint16_t>(at + 1), Width::u8, Val::bits(g)},
                {static_cast<uint16_t>(at + 2), Width::u8, Val::bits(b)}, {static_cast<uint16_t>(at + 3), Width::u8, Val::bits(a)}}};
}
// The first colour's bytes (+0x48..+0x4B of a compact record); the second's (+0x4C..+0x4F).
constexpr FieldGroup colour_bytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return colour_bytes_at(0x48, r, g, b, a); }
constexpr FieldGroup second_colour_bytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return colour_bytes_at(0x4C, r, g, b, a); }
constexpr void add_field(PartRow& r, const PartField& f) {
    if (r.n == 16) throw "at most sixteen fields a part";
    r.f[r.n++] = f;
}
constexpr void add_field(PartRow& r, const FieldGroup& g) {
    for (uint8_t i = 0; i < g.n; ++i) add_field(r, g.f[i]);
}
template <class... F>
constexpr PartRow part_fields(uint8_t part, const F&... fields) {
    PartRow r{.part = part, .n = 0, .f = {}};
    (add_field(r, fields), ...);
    return r;
}
// A part placed at x, y, z with its heading, then its other fields.
template <class... F>
constexpr PartRow placed(uint8_t part, Val x, Val y, Val z, int16_t h, const F&... more) {
    return part_fields(part, position(x, y, z), heading(h), more...);
}
// A part's row with more fields after those it has.
template <class... F>
constexpr PartRow with_fields(PartRow r, const F&... fields) {
    (add_field(r, fields), ...);
    return r;
}
constexpr BuildAnimation animation(uint8_t part, int32_t kind, int32_t entry) { return {part, kind, entry}; }
constexpr BuildAnimation image_entry(uint8_t part, int32_t kind, int32_t entry) { return {part, kind, entry, true}; }
constexpr BuildAnimation texture_entry(uint8_t part, int32_t kind, int32_t entry) { return {part, kind, entry, false, true}; }

constexpr StageBuild stage_build(uint32_t owner_word, uint32_t table_word, uint32_t record,
                                 std::initializer_list<uint32_t> templates,
                                 std::initializer_list<BuildAnimation> animations, std::initializer_list<PartRow> rows) {
    if (templates.size() > kStageParts || animations.size() > kStageAnimations || rows.size() > kStageRows)
        throw "a stage of at most 24 parts, 28 models and 48 rows";
    StageBuild b{.owner_word = owner_word, .table_word = table_word, .record = record, .n_templates = 0,
                 .n_animations = 0, .n_rows = 0, .templates = {}, .animations = {}, .rows = {}};
    for (uint32_t t : templates) b.templates[b.n_templates++] = t;
    for (const BuildAnimation& a : animations) b.animations[b.n_animations++] = a;
    for (const PartRow& r : rows) b.rows[b.n_rows++] = r;
    return b;
}
// The same build with template words stored between its creations.
constexpr TemplateWord template_word(uint8_t before, uint32_t addr, uint32_t word) { return {before, addr, word}; }
constexpr StageBuild storing(StageBuild b, std::initializer_list<TemplateWord> words) {
    if (words.size() > 4) throw "at most four template words";
    for (const TemplateWord& w : words) {
        if (w.before >= b.n_templates) throw "a template word comes before one of the build's creations";
        if (b.n_words > 0 && w.before < b.words[b.n_words - 1].before) throw "template words in creation order";
        b.words[b.n_words++] = w;
    }
    return b;
}

// The same build with a service called (given a stack copy) before field
// `field` of row `row` (counting the build's rows and a row's fields from 0).
constexpr StageBuild calling(StageBuild b, uint8_t row, uint8_t field, CopyCall c) {
    if (row >= b.n_rows || field > b.rows[row].n) throw "a call among the build's writes stands before one of them or after a row";
    b.call_row = row;
    b.call_field = field;
    b.call = c;
    return b;
}

// The same build with template i passed as a copy of its 16 bytes on the stack.
constexpr StageBuild with_stack_template(StageBuild b, unsigned i) {
    if (i >= b.n_templates) throw "no such template";
    if (b.block.bytes != 0) throw "a build copies its templates one way";
    b.copied |= 1u << i;
    return b;
}

// The same build with its templates read from one stack copy of the module's
// template block, made once before the first creation: each creation is passed
// its template's place in the copy (a template at block + 16 n, copy + 16 n).
constexpr StageBuild from_template_copy(StageBuild b, StackCopy block) {
    if (b.copied != 0) throw "a build copies its templates one way";
    for (unsigned i = 0; i < b.n_templates; ++i)
        if (b.templates[i] < block.from || b.templates[i] + 16 > block.from + block.bytes || (b.templates[i] - block.from) % 4 != 0)
            throw "each template lies whole within the copied block";
    b.block = block;
    return b;
}

// The same build with template i passed the stack copy the creation before it
// was passed (one copy serving both).
constexpr StageBuild sharing_stack_template(StageBuild b, unsigned i) {
    if (i == 0 || i >= b.n_templates || (b.copied >> (i - 1) & 1u) == 0) throw "a shared copy follows a copied template";
    if (b.templates[i] != b.templates[i - 1]) throw "a shared copy is of the same template";
    if (b.block.bytes != 0) throw "a build copies its templates one way";
    b.copied |= 1u << i;
    b.shared |= 1u << i;
    return b;
}

}  // namespace game::steps

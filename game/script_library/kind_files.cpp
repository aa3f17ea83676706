// Kind files and resource files: the two files of a kind made resident into a
// cast resource record, one file of a kind into a file record, their release,
// and the records' resets.
#include <initializer_list>
#include <utility>

#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/core/kind_table.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"

namespace game::script_library {

namespace {

namespace gv = ::game::vram;

// release_resource_file(id) and heap_free(address) for a file a record owns.
void release_owned(uint8_t* rdram, vuderu_context* ctx, uint32_t id, uint32_t address) {
    call(rdram, ctx, vram::release_resource_file, id);
    call(rdram, ctx, gv::heap_free, address);
}

// a0 records of `size` bytes at a1, each given the (offset, word) pairs.
void init_records(uint8_t* rdram, vuderu_context* ctx, uint32_t size,
                  std::initializer_list<std::pair<uint32_t, uint32_t>> words) {
    const int32_t n = static_cast<int32_t>(arg0(ctx));
    for (int32_t i = 0; i < n; ++i)
        for (const auto& [offset, word] : words)
            store_u32(rdram, arg1(ctx) + size * static_cast<uint32_t>(i) + offset, word);
}

// File number `which` (0 = A, 1 = B) of the kind's header; false (reported once)
// when the kind's asset record or its file-number word lies outside RDRAM.
bool kind_file_number(uint8_t* rdram, uint32_t kind, uint32_t which, const char* routine, uint32_t at,
                      uint16_t& number) {
    const uint32_t record = kinds::record(rdram, kind);
    if (!present_or_skip(record, routine, at, "the kind's asset record")) return false;
    if (!present_or_skip(load_u32(rdram, record), routine, at, "the kind's file numbers")) return false;
    number = which == 0 ? kinds::file_a(rdram, kind) : kinds::file_b(rdram, kind);
    return true;
}

// True when resource_find does not list the file.
bool absent(uint8_t* rdram, vuderu_context* ctx, uint16_t number) {
    return static_cast<int32_t>(call(rdram, ctx, gv::resource_find, number)) < 0;
}

}  // namespace

// a0 = kind, a1 = cast_resource_record: files A then B of the kind, when not
// resident and not 0, loaded (file_load_alloc) with their asset lists and
// recorded; a resident file leaves its words. v0 = 1.
void load_kind_files(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t kind = arg0(ctx), record = arg1(ctx);
    const std::pair<uint32_t, uint32_t> files[] = {{cast_resource::id_a, cast_resource::address_a},
                                                   {cast_resource::id_b, cast_resource::address_b}};
    for (uint32_t which = 0; which < 2; ++which) {
        uint16_t number = 0;
        if (!kind_file_number(rdram, kind, which, "load_kind_files", vram::load_kind_files, number)) break;
        if (!absent(rdram, ctx, number) || number == 0) continue;
        store_u32(rdram, record + files[which].first, number);
        const uint32_t address = call(rdram, ctx, gv::file_load_alloc, number);
        store_u32(rdram, record + files[which].second, address);
        call(rdram, ctx, gv::asset_list_load, number, address);
    }
    set_v0(ctx, 1);
}

// load_kind_file(a0, a1, 1): the kind's file B.
void load_kind_file_second(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::load_kind_file, arg0(ctx), arg1(ctx), 1u);
}

// load_kind_file(a0, a1, 0): the kind's file A.
void load_kind_file_first(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::load_kind_file, arg0(ctx), arg1(ctx), 0u);
}

// a0 = file record: when it owns its file, released and freed, size and address 0, v0 = 1; else 0.
void release_file_record(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = arg0(ctx);
    const uint32_t at = load_u32(rdram, record + file_record::address);
    if (at == 0) {
        set_v0(ctx, 0);
        return;
    }
    release_owned(rdram, ctx, load_u32(rdram, record + file_record::id), at);
    store_u32(rdram, record + file_record::size, 0);
    store_u32(rdram, record + file_record::address, 0);
    set_v0(ctx, 1);
}

// a0 = cast_resource_record: files A then B that it owns released and freed, their address words 0; v0 = 1.
void release_kind_files(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = arg0(ctx);
    const std::pair<uint32_t, uint32_t> files[] = {{cast_resource::id_a, cast_resource::address_a},
                                                   {cast_resource::id_b, cast_resource::address_b}};
    for (const auto& [id, address] : files) {
        const uint32_t at = load_u32(rdram, record + address);
        if (at == 0) continue;
        release_owned(rdram, ctx, load_u32(rdram, record + id), at);
        store_u32(rdram, record + address, 0);
    }
    set_v0(ctx, 1);
}

// a0 records at a1: ids -1, addresses 0.
void cast_resource_records_init(uint8_t* rdram, vuderu_context* ctx) {
    init_records(rdram, ctx, cast_resource::kSize,
                 {{cast_resource::id_a, 0xFFFFFFFF}, {cast_resource::id_b, 0xFFFFFFFF},
                  {cast_resource::address_a, 0}, {cast_resource::address_b, 0}});
}

// a0 records at a1: id -1, size 0, address 0.
void file_records_init(uint8_t* rdram, vuderu_context* ctx) {
    init_records(rdram, ctx, file_record::kSize,
                 {{file_record::id, 0xFFFFFFFF}, {file_record::size, 0}, {file_record::address, 0}});
}

// The rumble of every controller initialised.
void event_rumble_init(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, gv::rumble_init_all); }

// a0 = kind, a1 = file record, a2 = 0 (file A) or 1 (file B): a file that is
// not resident, not 0 and has a size word gets a heap buffer of that size,
// is registered and its asset list loaded, v0 = 1; otherwise v0 = 0 and the
// record is left. A heap that gives no buffer is reported: v0 = 0, the record
// left, nothing loaded.
void load_kind_file(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t kind = arg0(ctx), record = arg1(ctx), which = arg2(ctx);
    set_v0(ctx, 0);
    uint16_t number = 0;
    if (!kind_file_number(rdram, kind, which, "load_kind_file", vram::load_kind_file, number)) return;
    if (!absent(rdram, ctx, number) || number == 0) return set_v0(ctx, 0);
    const uint32_t size = load_u32(rdram, record + file_record::size);
    if (size == 0) return set_v0(ctx, 0);
    const uint32_t address = call(rdram, ctx, gv::heap_alloc, size);
    if (address == 0) {
        game_report("%s: the heap gave no buffer of %u bytes for file %u; nothing loaded",
                    GAME_REPORT_NAME(load_kind_file), size, number);
        return set_v0(ctx, 0);
    }
    store_u32(rdram, record + file_record::id, number);
    store_u32(rdram, record + file_record::address, address);
    call(rdram, ctx, gv::resource_register, number, address);
    call(rdram, ctx, gv::asset_list_load, number, address);
    set_v0(ctx, 1);
}

// a0 = file id: -1 gives 1; a resident file's entry removed (v0 1 when the
// removal succeeded); an absent one gives the table's report call and 0.
void release_resource_file(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx);
    if (id == 0xFFFFFFFF) return set_v0(ctx, 1);
    const int32_t index = static_cast<int32_t>(call(rdram, ctx, gv::resource_find, id & 0xFFFF));
    if (index >= 0) {
        const int32_t removed = static_cast<int32_t>(call(rdram, ctx, gv::resource_remove, static_cast<uint32_t>(index)));
        return set_v0(ctx, removed == 0 ? 1 : 0);
    }
    call(rdram, ctx, gv::resource_table_report);
    set_v0(ctx, 0);
}

}  // namespace game::script_library

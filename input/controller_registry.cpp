/*
 * Gives each controller an identity hash and maps that hash to an entry holding its profile index.
 * register_controller is the way in: a known hash is left alone, a new one gets an entry at once,
 * or waits in the pending map during single-player mode until register_pending_controllers turns
 * it into an entry. Appends and map lookups take the registry mutex, while entries are read by
 * index without it, so profile values are stored and loaded atomically.
 */
#include "input/controller_registry.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_joystick.h>
#include <xxhash.h>

#include "input/input_system.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "input/stable_vector.h"

namespace vuderuinput {
namespace {

using Registry = detail::ControllerRegistryState;

Registry& registry() { return input_system().controller_registry; }

// Writes the bytes by shifting, so the hash input is the same whatever the host's byte order:
// 0x1234 becomes 34 12 00 00.
void put_le32(unsigned char* out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    out[0] = static_cast<unsigned char>(v);
    out[1] = static_cast<unsigned char>(v >> 8);
    out[2] = static_cast<unsigned char>(v >> 16);
    out[3] = static_cast<unsigned char>(v >> 24);
}

// The caller must hold the registry mutex.
int32_t find_locked(Registry& r, uint64_t hash) {
    auto it = r.by_hash.find(hash);
    return it == r.by_hash.end() ? -1 : it->second;
}

}  // namespace

// The serial is not part of the hash, so two controllers that differ only in serial share one
// registry entry.
uint64_t compute_controller_hash(int32_t vendor, int32_t product, int32_t version, int32_t crc16) {
    unsigned char bytes[16];
    put_le32(bytes, vendor);
    put_le32(bytes + 4, product);
    put_le32(bytes + 8, version);
    put_le32(bytes + 12, crc16);
    return XXH3_64bits(bytes, sizeof(bytes));
}

// A null controller or one without a joystick leaves the hash at 0, which callers test as "no
// identity". The serial stays empty when SDL has none.
ControllerGUID get_controller_guid(SDL_GameController* controller) {
    ControllerGUID guid;
    if (controller == nullptr) {
        return guid;
    }
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
    if (joystick == nullptr) {
        return guid;
    }
    if (const char* serial = SDL_JoystickGetSerial(joystick)) {
        guid.serial = serial;
    }
    Uint16 vendor = 0, product = 0, version = 0, crc16 = 0;
    SDL_GetJoystickGUIDInfo(SDL_JoystickGetGUID(joystick), &vendor, &product, &version, &crc16);
    guid.vendor = vendor;
    guid.product = product;
    guid.version = version;
    guid.crc16 = crc16;
    guid.hash = compute_controller_hash(guid.vendor, guid.product, guid.version, guid.crc16);
    return guid;
}

// This text is the key under which the controller's profile is looked up, so changing its form
// makes existing profiles unfindable. Unlike the hash, it includes the serial.
std::string controller_guid_to_string(const ControllerGUID& guid) {
    return "SERIAL_" + guid.serial + "_VID_" + std::to_string(guid.vendor) + "_PID_" +
           std::to_string(guid.product) + "_VERSION_" + std::to_string(guid.version) + "_CRC16_" +
           std::to_string(guid.crc16);
}

int32_t set_controller_profile(const ControllerGUID& guid, int32_t profile) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const int32_t found = find_locked(r, guid.hash);
    if (found >= 0) {
        // Only the profile changes; the entry keeps the identity it was created with. The store is
        // atomic because get_controller_entry_profile reads without the mutex.
        std::atomic_ref<int32_t>(r.entries[static_cast<std::size_t>(found)].profile).store(profile);
        return found;
    }
    const auto index = static_cast<int32_t>(r.entries.emplace_back(ControllerEntry{guid, profile}));
    r.by_hash.emplace(guid.hash, index);
    return index;
}

int32_t find_controller_entry(const ControllerGUID& guid) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return find_locked(r, guid.hash);
}

// The index is not checked, so pass one that find_controller_entry or set_controller_profile
// returned, never -1. Read the profile through get_controller_entry_profile when another thread
// may be changing it.
const ControllerEntry& get_controller_entry(int32_t entry) {
    return registry().entries[static_cast<std::size_t>(entry)];
}

int32_t get_controller_entry_profile(int32_t entry) {
    return std::atomic_ref<int32_t>(registry().entries[static_cast<std::size_t>(entry)].profile).load();
}

int32_t get_controller_entry_count() { return static_cast<int32_t>(registry().entries.size()); }

// Returns -1 for a null controller, one without identity and one without an entry, which includes
// a controller still pending.
int32_t get_controller_profile_index(SDL_GameController* controller) {
    if (controller == nullptr) {
        return -1;
    }
    const ControllerGUID guid = get_controller_guid(controller);
    if (guid.hash == 0) {
        return -1;
    }
    const int32_t entry = find_controller_entry(guid);
    return entry < 0 ? -1 : get_controller_entry_profile(entry);
}

// The key decides whether a profile exists; a new one has its bindings reset before its index is
// handed out.
int32_t get_or_create_controller_profile(const ControllerGUID& guid) {
    const std::string key = controller_guid_to_string(guid);
    const int32_t existing = get_profile_index(key);
    if (existing >= 0) {
        return existing;
    }
    const int32_t created = add_profile(key, "Controller", InputDevice::Controller, false);
    reset_profile_bindings(created, InputDevice::Controller);
    return created;
}

void register_controller(SDL_GameController* controller) {
    const ControllerGUID guid = get_controller_guid(controller);
    if (guid.hash == 0 || find_controller_entry(guid) >= 0) {
        return;
    }
    // Creates neither profile nor entry yet, so the controller stays unknown to
    // find_controller_entry while it waits.
    if (is_single_player_mode()) {
        add_pending_controller(guid);
        return;
    }
    set_controller_profile(guid, get_or_create_controller_profile(guid));
}

void add_pending_controller(const ControllerGUID& guid) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.pending.insert_or_assign(guid.hash, guid);
}

std::size_t get_pending_controller_count() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.pending.size();
}

// Holds the mutex while set_controller_profile locks it again, which is why it is a recursive one.
// That call changes the entries and the hash map but not the pending map, so the loop's iterators
// stay valid. The map is cleared only after each waiting controller has its entry.
void register_pending_controllers() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const auto& [hash, guid] : r.pending) {
        set_controller_profile(guid, get_or_create_controller_profile(guid));
    }
    r.pending.clear();
}

}  // namespace vuderuinput

#pragma once
// Controller identity and the controller registry: which profile each known
// controller uses, recognised across runs by its vendor, product, version and
// CRC16. Entries are only appended and never move, so the game's controller
// thread may read them while another thread registers a controller.

#include <cstdint>
#include <string>

#include <SDL2/SDL_gamecontroller.h>

namespace vuderuinput {

struct ControllerGUID {
    uint64_t hash = 0;  // 0: no identity
    std::string serial;
    int32_t vendor = 0;
    int32_t product = 0;
    int32_t version = 0;
    int32_t crc16 = 0;
};

struct ControllerEntry {
    ControllerGUID guid;
    int32_t profile = -1;
};

// XXH3 64-bit of the four parts, each a 32-bit little-endian integer, in order.
uint64_t compute_controller_hash(int32_t vendor, int32_t product, int32_t version, int32_t crc16);

ControllerGUID get_controller_guid(SDL_GameController* controller);
std::string controller_guid_to_string(const ControllerGUID& guid);

int32_t set_controller_profile(const ControllerGUID& guid, int32_t profile);
int32_t find_controller_entry(const ControllerGUID& guid);
const ControllerEntry& get_controller_entry(int32_t entry);
int32_t get_controller_entry_profile(int32_t entry);
int32_t get_controller_entry_count();
int32_t get_controller_profile_index(SDL_GameController* controller);
int32_t get_or_create_controller_profile(const ControllerGUID& guid);

// Gives a controller seen for the first time its profile (its own, created when
// missing), or puts it among the pending ones in single-player mode; a known
// controller keeps the profile it has. Whoever opens a controller first calls
// it, before the controller is handed to a player.
void register_controller(SDL_GameController* controller);

// Controllers seen in single-player mode without an entry wait here until
// single-player mode ends; an identity with the same hash replaces the waiting one.
void add_pending_controller(const ControllerGUID& guid);
std::size_t get_pending_controller_count();
void register_pending_controllers();

}  // namespace vuderuinput

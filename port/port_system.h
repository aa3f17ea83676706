#pragma once
// The one owner of the port's state for a run: the audio path, the Controller
// Paks, the code sections loaded, the window and its input, the texture packs,
// the menus' frame thread, the renderer context's machine records and callbacks
// and the HUD inspector. The run sequence creates one and installs it for the
// run; a test installs a fresh one to start clean.
//
// Left outside, as the process's: what signal handlers read (the crash report
// with its symbolizer, the quit signals, the watchdog and the thread sampler),
// the starting folder (taken once at start), the read-once switches, the test
// switches' threads (frontend_setup.cpp: a fatal exit may run while static
// objects go), the HUD table's saver thread and status line
// (hud/hud_classes.cpp: a save asked for finishes before the process ends),
// the resampler's vector and weight-cache switches (for tests and benchmarks
// comparing the paths) and the code section tables (built once from the
// listings, never changed).

#include "common/installed_owner.h"
#include "port/audio_state.h"
#include "port/controller_pak_state.h"
#include "port/hud/hud_state.h"
#include "port/port_state.h"

namespace cv {

class PortSystem {
public:
    PortSystem() = default;
    PortSystem(const PortSystem&) = delete;
    PortSystem& operator=(const PortSystem&) = delete;

    detail::AudioCallbacksState audio_callbacks;
    detail::AudioOutputState audio_output;
    detail::AudioDeviceWatchState audio_device_watch;
    detail::AudioTaskState audio_task;
    detail::PakState pak;
    detail::PakSiState pak_si;
    detail::LoaderState loader;
    detail::WindowState window;
    detail::ControllersState controllers;
    detail::TexturePacksState texture_packs;
    detail::FrontendState frontend;
    detail::FrameAdapterState frame_adapter;
    hud::detail::HudState hud;
};

// The installed owner. The port is reached from SDL's audio and event
// callbacks, the game's SDK replacements (which carry only RDRAM and a register
// context), the Gfx and audio threads and the menus' hooks, none of which can
// be handed an object. Until one is installed a process-wide owner stands in.
inline PortSystem& port_system() { return cvowner::InstalledOwner<PortSystem>::current(); }

// Installs an owner for its lifetime and puts back the one before. Every
// thread that uses the owner must be done before it goes.
using InstalledPortSystem = cvowner::InstalledOwner<PortSystem>;

}  // namespace cv

#pragma once
// A small synthetic game that test builds of the program register in place of
// the real one (port/game_build.h): its own dump (a header matching the tests'
// pinned target, then a pattern) and its own entry routine. The entry makes an
// idle thread and a main thread through the runtime's SDK routines; the main
// thread waits for three retraces, submits one graphics task, waits for two
// more retraces and asks the runtime to quit.
//
// With "CV_SYNTHETIC_SCENE=sound" the main thread runs the sound scene instead:
// the game's scheduler and sound system over a test bank and sequence in the
// dump (the sound driver's end-to-end scene); at retrace kSceneEffectAt it
// plays an effect of three centred notes, at kSceneSequenceAt a sequence of two
// tracks, one hard left and one hard right, and quits at kSceneEndAt.
//
// With "CV_SYNTHETIC_SCENE=controls" the main thread reads the controllers
// through the runtime's controller routines at every retrace and logs what it
// reads ("test game: controllers answering 0x..", "test game: status 0x..",
// "test game: pad N buttons 0x.... stick X Y" at each change), then quits;
// CV_TEST_PAD_PLUG has virtual pads plugged in, pressed and pulled out meanwhile
// (tests/port/synthetic_pads.h).
//
// With "CV_SYNTHETIC_SCENE=frames" the main thread sets the audio rate to
// kFramesAudioRate, then at every retrace for kFramesRetraces retraces shows a
// new framebuffer (osViSwapBuffer) and queues a retrace of audio at the level
// kFramesAudioLevel on both channels (osAiSetNextBuffer), then quits.
//
// With "CV_SYNTHETIC_SCENE=moving" the main thread draws a game frame every
// 60 / CV_TEST_GAME_RATE retraces (20 or 30 frames a second; 20 without it)
// until the runtime stops: each frame a graphics task over a black screen with a
// white textured triangle whose vertical left edge stands at
// kMovingTriangleX + kMovingStep * (frame % kMovingFrames), and a textured quad
// from kMovingQuadX whose tile scrolls by 4 texels (kMovingStep pixels) a frame,
// so that its red stripes move kMovingStep pixels; then it shows the frame's
// framebuffer. Both span the rows kMovingTop to kMovingBottom. Above them a
// white bar from the left edge, kMovingCounterWidth * (frame % kMovingRound + 1)
// pixels wide over the rows kMovingCounterTop to kMovingCounterBottom, tells the
// game frames apart across kMovingRound frames. The game plants every frame's
// data before the first and never writes it again, so a task still queued
// reads what it was submitted with.
//
// With "CV_SYNTHETIC_SCENE=rewrite" the main thread, until the runtime stops,
// draws a frame with the RDP every kRewriteRetraces retraces, into one of two
// framebuffers in turn (black, with a white bar kMovingCounterWidth * (frame %
// kMovingRound + 1) pixels wide over the rows kMovingCounterTop to
// kMovingCounterBottom), waits for the RDP to finish it, and at each of those
// retraces rewrites part of it from the CPU, as a game that draws over its
// picture in software does: a band of kRewriteTexel kRewriteBandWidth pixels wide
// from x = kRewriteStep * retrace % 320 over the rows kRewriteTop to
// kRewriteBottom, then shows it. Its task names a microcode of zeroed memory: run
// it with CV_GBI_FAMILY=F3DEX2.
//
// With "CV_SYNTHETIC_SCENE=texture" the main thread draws, at every retrace for
// kTextureRetraces retraces, a screen-wide texture rectangle of an 8 x 8 RGBA16
// texture whose every texel is kTextureTexel, shows it, and then quits; with
// CV_TEST_KEY that key is pressed at retrace kTextureKeyAt; with
// "CV_TEST_TOGGLE_MOD=<mod id>" that mod is switched on at retrace
// kTextureModOnAt and off at kTextureKeyAt while the game runs; with
// "CV_TEST_AFTER_SEEN=<folder>" each of those actions waits instead for the test
// to make "<folder>/<k>" (k counts them from 1: on, key, off). (This scene and
// the HUD, background and triangle scenes wait for the RDP to finish a frame
// before they draw the next one, so a retrace that finds it busy is let pass:
// their retraces count the frames drawn.) Its task names a
// microcode of zeroed memory: run it with CV_GBI_FAMILY=F3DEX2.
//
// With "CV_SYNTHETIC_SCENE=background" the main thread draws, at every retrace
// for kBackgroundRetraces retraces, a 2D microcode frame: a 320 x 240 RGBA16
// background (its image rows below kBackgroundSplitRow kBackgroundTopTexel, the
// rest kBackgroundBottomTexel) drawn by G_BG_1CYC from image row
// kBackgroundImageY, so that the screen shows the top colour, then the bottom
// one, then the top one again where the image wraps; over it a 16 x 16 sprite of
// kBackgroundSpriteTexel loaded by G_OBJ_LOADTXTR and drawn by a texture
// rectangle over kBackgroundSpriteRect; then it quits. Its lists are in the
// S2DEX2 numbering and its microcode zeroed memory: run it with
// CV_GBI_FAMILY=S2DEX2.
//
// With "CV_SYNTHETIC_SCENE=f3d" or "f3dex" the main thread draws, at every
// retrace for kTrianglesRetraces retraces, a screen filled with
// kTrianglesClearTexel, a shaded triangle
// of kTrianglesTriangleColor (its right angle at the top left of
// kTrianglesTriangle) and a shaded quad of kTrianglesQuadColor over
// kTrianglesQuad, in the F3D or the F3DEX encoding (vertex indices by 10 or by
// 2; the quad as two G_TRI1 or one G_TRI2); it says "test game: triangles frame
// <n> shown" every tenth frame, then quits. Its microcode is zeroed memory: run
// it with CV_GBI_FAMILY=F3D or F3DEX.
//
// "CV_TEST_BLOCKED_MOD=<mod id>" registers every version of that mod as blocked
// (reason ModHasIssues) when the program asks for its game build.
//
// "CV_TEST_DROPS=<steps>" drops files on the window and presses keys once the
// launcher shows (tests/port/synthetic_drops.h).
//
// "CV_TEST_QUIT_AT_START_STEP=<name>" quits as the game's start reaches the
// step of that name (vuderu::start_step_name), as a quit signal would.
//
// In both scenes "CV_TEST_FOCUS_LOST" makes the window lose focus early on, and
// "CV_TEST_KEY=<SDL key name>" presses that key once on the way.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace cvtest {

// With "CV_TEST_SAVES=menu_save" the main thread plants a game state (the
// patterns below), saves it through the game's save menu into slot 2 of
// controller 1's pak (down, down, A; every message answers 0) and quits; with
// "menu_load" it loads slot 2 through the load menu and says whether each part
// came back ("test game: loaded ... records match, ..."). The parts' bytes:
inline uint8_t save_pattern_record(uint32_t i) { return static_cast<uint8_t>(i * 7 + 3); }     // save record 0
inline uint8_t save_pattern_flag(uint32_t i) { return static_cast<uint8_t>(0xC0 ^ (i * 3)); }  // event flags
inline uint8_t save_pattern_actor(uint32_t i) { return static_cast<uint8_t>(i * 5 + 1); }      // saved actor records
// The note's identity in its header's first 13 bytes.
inline constexpr char kSaveIdentity[] = "CV SAVE NOTE.";

// The start arguments the two game threads are made with.
inline constexpr uint32_t kSyntheticIdleArg = 0x00001D1Eu;
inline constexpr uint32_t kSyntheticMainArg = 0x00003A17u;
// The graphics task's display list and its four commands.
inline constexpr uint32_t kSyntheticDisplayList = 0x80230000u;

// The moving scene's screen positions, in pixels of the 320 x 240 picture.
inline constexpr int kMovingStep = 12, kMovingFrames = 8;
inline constexpr int kMovingTriangleX = 10, kMovingQuadX = 180, kMovingQuadWidth = 96;
inline constexpr int kMovingTop = 80, kMovingBottom = 160;
inline constexpr int kMovingRound = 32, kMovingCounterWidth = 4;
inline constexpr int kMovingCounterTop = 20, kMovingCounterBottom = 30;
// The rewrite scene's band, written by the CPU into each frame the RDP drew.
inline constexpr int kRewriteRetraces = 3, kRewriteStep = 4, kRewriteBandWidth = 24;
inline constexpr int kRewriteTop = 100, kRewriteBottom = 140;
inline constexpr uint16_t kRewriteTexel = 0xF801u;  // red
//
// The texture scene's length, key press and texel (its two bytes equal, so that
// TMEM holds the same bytes in either byte order; alpha set).
inline constexpr uint32_t kTextureRetraces = 900, kTextureKeyAt = 180, kTextureModOnAt = 60;
// The HUD scene: at every retrace for kHudRetraces retraces, under the game's
// overscan scissor (16,8 to 304,232), a fill rectangle of kHudFillTexel over
// kHudFillRect and a texture rectangle of the texture scene's texture over
// kHudTextureRect (pixels, lower-right exclusive) of the 8 x 8 texture at
// kHudTextureImage, both near the frame's right edge; run it with CV_GBI_FAMILY=F3DEX2.
inline constexpr uint32_t kHudRetraces = 900;
inline constexpr uint32_t kHudTextureImage = 0x80260000u;  // every texel kTextureTexel
inline constexpr uint16_t kHudFillTexel = 0xF801u;  // red
inline constexpr int kHudFillRect[4] = {284, 100, 304, 140};
inline constexpr int kHudTextureRect[4] = {284, 150, 304, 190};
inline constexpr uint32_t kTextureTexel = 0x4B4Bu;

// The background scene's length, image and sprite (pixels of the 320 x 240 picture).
inline constexpr uint32_t kBackgroundRetraces = 900;
inline constexpr uint32_t kBackgroundSplitRow = 120, kBackgroundImageY = 60;
inline constexpr uint16_t kBackgroundTopTexel = 0xF801u, kBackgroundBottomTexel = 0x003Fu;
inline constexpr uint16_t kBackgroundSpriteTexel = 0x07C1u;
inline constexpr int kBackgroundSpriteRect[4] = {128, 88, 192, 152};  // left, top, right, bottom
// With "CV_SYNTHETIC_SCENE=background_load" the background scene's lists are
// F3DEX2 lists that load a microcode of the test's own (text and data of these
// sizes at these addresses, planted by plant_loaded_ucode) and then run the 2D
// commands; a test names it S2DEX2 through CV_TEST_GBI_ROWS.
inline constexpr uint32_t kLoadedUcodeText = 0x802B0000u, kLoadedUcodeTextBytes = 0x100;
inline constexpr uint32_t kLoadedUcodeData = 0x802B1000u, kLoadedUcodeDataBytes = 0x80;
void plant_loaded_ucode(uint8_t* rdram);

// The triangle scenes' length, shapes (left, top, right, bottom pixels of the
// 320 x 240 picture) and vertex colours (RGBA).
inline constexpr uint32_t kTrianglesRetraces = 900;
inline constexpr int kTrianglesTriangle[4] = {40, 60, 140, 180};
inline constexpr int kTrianglesQuad[4] = {180, 60, 280, 180};
inline constexpr uint32_t kTrianglesTriangleColor = 0xF80000FFu, kTrianglesQuadColor = 0x00F800FFu;
inline constexpr uint16_t kTrianglesClearTexel = 0x003Fu;  // RGBA5551 blue

// The frames scene's length in retraces and its audio rate.
inline constexpr uint32_t kFramesRetraces = 150;
inline constexpr uint32_t kFramesAudioRate = 32000;
inline constexpr uint32_t kFramesAudioLevel = 1000;

// The sound scene's timeline in retraces, and the effect's and sequence's notes.
inline constexpr uint32_t kSceneEffectAt = 60, kSceneSequenceAt = 150, kSceneEndAt = 230;
inline constexpr uint32_t kSceneEffectNotes[3] = {57, 64, 60};
inline constexpr uint32_t kSceneSequenceLeftNote = 57, kSceneSequenceRightNote = 64;
// Said at the end of the sound scene with the time in milliseconds from the
// effect's request on the game thread to the queueing of its first sound.
inline constexpr const char* kSceneLatencyText = "sound scene: from the request to the first sample queued";
// The cartridge data of the sound scene lies in the dump from here.
inline constexpr uint32_t kSceneSoundRom = 0x00800000u;

// The whole dump, big-endian, 16 MiB.
const std::vector<uint8_t>& synthetic_dump();
void write_synthetic_dump(const std::filesystem::path& path);

}  // namespace cvtest

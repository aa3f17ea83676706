#pragma once
// The game's code sections as the runtime takes them: row 0 the boot segment,
// row i + 1 the code file of file-map row i (overlay number i), each with the
// table joined from the file's rows (game/code_files.h) at the link address and
// size the file map gives.

namespace cv {

// Registers the 93 code sections and the overlay table with the runtime (before
// it starts, or again after a code file's rows changed; the runtime's sections
// are prepared anew after). A row the joiner refuses ends the process.
void register_code_sections();

// At start, before the game is registered: the code sections, then the
// lookup-miss report as the runtime's lookup-miss hook.
void register_section_tables();

}  // namespace cv

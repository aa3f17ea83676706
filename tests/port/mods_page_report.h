#pragma once
// Where the settings' mods page lies in the window, said on standard error
// each time it changes, so that a test can find what to click and see whether
// the player can reach it. "CV_TEST_MODS_PAGE=1" starts it. A line (window
// pixels, boxes as x,y,w,h):
//   test: mods page: window W,H; panel B; page B; install B; refresh B;
//   open B; toggle B; configure B; list B; failures B|none; rows N;
//   last row B; first row B; focus row <i>|install|refresh|open|toggle|configure|tab|other|none;
//   scroll T; dialog open|closed; selected tab B
// "panel" is the settings' panel, "list" the box that shows the rows (the
// scrolled list's box), "failures" the list of files that could not be
// opened, "scroll" the list's scroll position, "dialog" the mod's Configure
// dialog, "selected tab" the settings' selected tab ("tab": it has the focus).

namespace cvtest {

// Starts the reports on a thread of their own; the program's end stops it.
void start_mods_page_report();

}  // namespace cvtest

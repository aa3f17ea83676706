#pragma once
// Where the settings' mods page lies in the window, said on standard error
// each time it changes, so that a test can find what to click and see whether
// the player can reach it. "CV_TEST_MODS_PAGE=1" starts it. A line (window
// pixels, boxes as x,y,w,h):
//   test: mods page: window W,H; panel B; page B; install B; refresh B;
//   open B; toggle B; configure B; list B; failures B|none; rows N;
//   last row B; first row B; focus row <i>|install|refresh|open|toggle|configure|tab|other|none;
//   scroll T; dialog open|closed; keys K; notches N; presses P; releases R;
//   glide on|off; prompt open|closed; selected tab B
// "panel" is the settings' panel, "list" the box that shows the rows (the
// scrolled list's box), "failures" the list of files that could not be
// opened, "scroll" the list's scroll position, "dialog" the mod's Configure
// dialog. "keys", "notches", "presses" and "releases" count the key presses,
// wheel notches and mouse button presses and releases the menus have taken
// from their queue (each handled before it is counted), "glide" whether the
// list still glides towards where a notch, key or press on its bar sent it: a
// line comes for every change, so each gesture the menus take is said, and the
// line with the count a test waits for and "glide off" shows what came of it.
// "prompt" is whether a prompt (a question or a notice) is open over the menus,
// "selected tab" the settings' selected tab ("tab": it has the focus).

namespace cvtest {

// Starts the reports on a thread of their own; the program's end stops it.
void start_mods_page_report();

}  // namespace cvtest

#pragma once
// Files dropped on the window by the test game, as a user drags them from a
// file manager. "CV_TEST_DROPS" holds steps separated by ";", made once the
// launcher is shown, each after the previous one settled:
//   <file>[|<file>...]   one drop of those files: SDL_DROPBEGIN, an
//                        SDL_DROPFILE per file, SDL_DROPCOMPLETE;
//   file:<path>          waits (at most a minute) for the file at <path>,
//                        which the test makes once it has done its part,
//                        then says 'test: drop step <n>: <path> is there';
//   keys:<key>[,<key>]   each SDL key pressed in turn, the UI having handled
//                        the previous one (its focus move included);
//   press:<key>[,<key>]  the same, but the step settles once the keys are
//                        handled (it waits for no prompt);
//   type:<text>          the text typed a key every 30 ms (key down, text,
//                        key up), settled once handled;
//   mouse                the mouse moved far enough to be what the player
//                        uses, settled once handled;
//   wheel:<n>            the mouse over the controls page's binding list, then
//                        the wheel turned <n> notches down it, each handled;
//   names                says the controls page's input names that take more
//                        lines than the shortest: 'test: names (step <n>): on
//                        more lines <names>|none';
//   menus                says what the menus show: 'test: menus (step <n>):
//                        settings on <tab>|hidden, a list open|no list open';
//   prompt               says where the shown prompt's panel lies: 'test:
//                        prompt (step <n>): panel <x>,<y> <w>x<h>, buttons at
//                        <y>' (window pixels; the top of its buttons' row),
//                        then each shown button (', button <x>,<y> <w>x<h>
//                        "<text>"') and its text's scroll (', text scrolled
//                        <top> of <range>, <n> wider than its box');
//   scrolled, scrolled:end, closed
//                        wait (at most a minute) for the player to scroll the
//                        prompt's text (to its end, its glide over) or close the prompt, then say 'test:
//                        prompt scrolled (step <n>): text at <top> of <range>'
//                        or 'test: prompt closed (step <n>): yes|no';
//   select[:<until>]     says the first player card's profile select: 'test:
//                        select (step <n>): select <x>,<y> <w>x<h>, open|closed,
//                        list <x>,<y> <w>x<h> in a window of <w>x<h>, chosen
//                        <i> of <count> shown|hidden, scrolled <top>, value
//                        past the select by <n>'; with
//                        "open", "scrolled" or "chosen=<i>", once the list is
//                        open, scrolled, or its choice at <i> or past it;
//   config[:<until>]     says the mods page's Configure and a mod's open
//                        configuration dialog: 'test: config (step <n>):
//                        configure <x>,<y> <w>x<h>|none, dialog closed|open,
//                        ...' (its list, what runs past it, the focused
//                        option); with "open", "focused=<i>" or "focused<<i>",
//                        once the dialog is open or the focus is on option <i>
//                        or past, or on an option before <i>;
//   details              says, once the mods page's details panel shows a
//                        mod's description, how far its text reaches: 'test:
//                        details (step <n>): panel <x>,<y> <w>x<h>,
//                        description on <k> lines, past the panel by <n>';
//   field[:<n>]          says the path entry dialog's ("Open File") text
//                        field once the dialog is shown (with <n>, once its
//                        text holds <n> characters or more): 'test: field
//                        (step <n>): field <x>,<y> <w>x<h>, content <x>,<y>
//                        <w>x<h>, panel <x>,<y> <w>x<h>, <n> characters:
//                        <text>' (window pixels);
//   controls             says the controls page's binding rows: 'test: controls
//                        (step <n>): focused <name> inside|outside; shown
//                        <names>' (the rows wholly inside the part of the page
//                        that shows them).
// A step has settled once the prompt overlay shows something other than
// before the step (the wait notice "Installing Mods" aside), or the mods page
// has been asked to refresh (at most 60 seconds). Then the step is said, as
// the menus show it: 'test: drop step <n> done: settings on <tab>, prompt
// "<header>": <body lines joined by " | ">' (or "no prompt"; "settings
// hidden" when the settings are not shown).

namespace cvtest {

// Starts the steps on a thread of their own; the program's end stops it.
void start_drop_steps(const char* steps);
// Presses and releases an SDL key once the menus exist.
void press_key(const char* key);

}  // namespace cvtest

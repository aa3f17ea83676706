#pragma once
// Tests walk an X server's top-level windows while the programs they run open
// and close theirs: a window can close between the walk and the next question
// about it. Xlib's default answer to that (BadWindow) ends the whole test
// program, from whatever thread asked; after this call such a question only
// fails, as a window that is not there should.
namespace cvtest {

// Installs, once for the process, an X error handler that passes over errors
// about windows and drawables that are gone and hands every other error to the
// handler that was there before.
void pass_over_vanished_windows();

}  // namespace cvtest

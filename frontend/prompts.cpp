/*
 * Quits the runtime only once the question is confirmed; focus index 1 starts on Cancel, so a
 * hasty press quits nothing.
 */
#include "frontend/prompts.h"

#include "frontend/prompt.h"
#include "services/runtime_start.h"

namespace vuderuui {

void open_quit_game_prompt() {
    open_prompt("Are you sure you want to quit?", "Any progress since your last save will be lost.", "Quit", "Cancel",
                [] { vuderu::quit(); }, [] {}, ButtonStyle::Danger, ButtonStyle::Tertiary, 1);
}

}  // namespace vuderuui

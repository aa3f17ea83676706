#pragma once
// Scene 112 on the event-scene run: area 90 entered through start_area as
// scene 112 (the library's scene 12), files 25 and 38 loaded by the code-set
// loader and file 100 as the scene module from a synthetic dump, the twelve
// scripts given to the actors from step tables behind file 38's data.
#include "tests/game/scene_112/scene_112_run_data.h"

namespace scene_112_run_test {

class Scene112Run : public ColumnSceneRun<Scene112> {
protected:
    float camera(uint32_t field) { return f32(kCameraSlot + field); }
    // The cut to the rests of its camera, message script and kinds 41 and 283,
    // the scene clock restarted once the message script has passed step 20;
    // the frames it took (-1: not at rest within the limit).
    int play_to_rest(int limit = 60 * 120) {
        bool restarted = false;
        for (int frames = 0; frames < limit; ++frames) {
            if (slot_step(0, 0) == 33 && slot_step(7, 0) == 23 && slot_step(4, 0) == 30 && slot_step(4, 2) == 30) return frames;
            if (!restarted && slot_step(7, 0) > 20) restarted = true, run(v::scene_clock_reset);
            frame();
        }
        return -1;
    }
};

}  // namespace scene_112_run_test

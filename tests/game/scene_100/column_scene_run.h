#pragma once
// The event-scene run of a scene of area 90 whose props stand on actor 3's
// pair (scenes 112 and 113): the scene's module file, its cuts and dump words
// and the kinds it plants are its run data's, given as a record `Scene` of
// static members (kId, kNumber, kFile, kModuleBytes, kTablesAt, kCutEndUs,
// kCastKinds, kAssetKinds, cuts(), dump()).
#include "game/scene_steps/scene_shapes.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_100_run_test {

template <class Scene>
class ColumnSceneRun : public Scene100Run {
protected:
    ColumnSceneRun() {
        scene_id_ = Scene::kId;
        scene_number_ = Scene::kNumber;
        module_file_ = Scene::kFile;
        module_bytes_ = Scene::kModuleBytes;
        tables_at_ = Scene::kTablesAt;
        cuts_ = Scene::cuts();
        cut_end_us_ = {Scene::kCutEndUs};
    }
    void add_to_dump(FileBytes& f25, FileBytes& module) override { Scene::dump(f25, module); }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : Scene::kCastKinds) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : Scene::kAssetKinds) plant_asset_kind(kind);
    }
    uint32_t prop_part(uint32_t n) { return listed_part(game::steps::shapes::kActor3Pair, n); }
    uint32_t prop(uint32_t n) { return listed_record(game::steps::shapes::kActor3Pair, n); }
    int8_t light0_x() { return static_cast<int8_t>(mem().u8(sl::lights::kBlock + sl::lights::light_direction(0))); }
};

}  // namespace scene_100_run_test

#pragma once
// Scene 108's steps under test: file 34's rows on the kit's fakes, the cast
// chain of three under a cast manager, the support object with ten parts in
// its list and its gathered table (compact records), and the helpers the
// step tests share (the support scenes' fixture).
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "game/scene_108/scene_108.h"
#include "game/scene_108/scene_108_words.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_108_steps_test {

namespace sv = ::game::step_services;
namespace s108 = ::game::scene_108;
using scene_101_test::member_record;

using Support = scenetest::SupportSceneTest;
constexpr uint32_t kManager = Support::kManager;
constexpr uint32_t kSupport = Support::kSupport, kSupportTable = Support::kSupportTable, kSupportParts = Support::kSupportParts;

class Scene108Steps : public Support {
protected:
    Scene108Steps() : SupportSceneTest(s108::kFile, 3, 10, 10) {}
};

}  // namespace scene_108_steps_test

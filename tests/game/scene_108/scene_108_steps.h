#pragma once
// Scene 108's steps under test: file 34's rows on the kit's fakes, the cast
// chain of three under a cast manager, the support object with ten parts in
// its list and its gathered table (compact records).
#include "game/scene_108/scene_108.h"
#include "game/scene_108/scene_108_words.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_108_steps_test {

namespace sv = ::game::step_services;
namespace s108 = ::game::scene_108;
using scene_101_test::member_record;

class Scene108Steps : public scenetest::SupportSceneTest {
protected:
    Scene108Steps() : SupportSceneTest(s108::kFile, 3, 10) {}
};

}  // namespace scene_108_steps_test

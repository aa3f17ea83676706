#pragma once
// Scene 111's rows under test: file 37's rows on the kit's fakes, the cast
// chain of two, the support object with `parts` parts in its list (sixteen
// unless a test makes fewer) and twenty entries of its gathered table.
#include "game/scene_111/scene_111.h"
#include "game/scene_111/scene_111_words.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_111_test {

namespace sv = ::game::step_services;
namespace s111 = ::game::scene_111;

class Scene111Test : public scenetest::SupportSceneTest {
protected:
    explicit Scene111Test(uint32_t parts = 16) : SupportSceneTest(s111::kFile, 2, parts, 20) {}
};

}  // namespace scene_111_test

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "ModuleBehaviours.h"
#include "engine/core/BehaviourType.h"
#include "engine/core/Hook.h"

namespace {

using namespace Kestrum::Benchmark;  // NOLINT: the module's types by their own names

struct Declared {
    std::string_view name;
    const lumo::BehaviourType& type;
};

// The off-screen stepping calls only public frame updates, and no behaviour of the module makes
// its own public: their frame updates run on the engine's schedule alone.
TEST(FrameUpdateVisibilityTest, NoBehaviourOfTheModuleHasAPublicFrameUpdate) {
#define LUMO_MODULE_BEHAVIOUR(T) Declared{#T, lumo::BehaviourType::Of<T>()},
    const std::vector<Declared> declared{LUMO_MODULE_BEHAVIOURS};
#undef LUMO_MODULE_BEHAVIOUR
    ASSERT_GE(declared.size(), 5u) << "the module's behaviours were not found in its headers";
    int withFrameUpdate = 0;
    for (const Declared& behaviour : declared) {
        EXPECT_EQ(behaviour.type.Name(), behaviour.name);
        EXPECT_EQ(behaviour.type.FindHook(lumo::Hook::Update, lumo::Visibility::PublicOnly),
                  nullptr)
            << behaviour.name << " makes its frame update public";
        withFrameUpdate += behaviour.type.Has(lumo::Hook::Update);
    }
    EXPECT_GE(withFrameUpdate, 2) << "GameController and OnTestPhysX have frame updates";
}

}  // namespace

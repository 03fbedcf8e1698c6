// A shorter soak than the benchmark's: the real scenes changed many times in one engine. Each
// return to a scene finds the same objects as its first visit (nothing piles up across
// changes), no component fails, and the sanitizer build checks that nothing leaks.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

#include "menu/main_menu.h"
#include "platform/ads/simulated_ad_sdks.h"
#include "platform/input/input_service.h"
#include "scenes/game_scenes.h"
#include "support/engine_fixture.h"

namespace {

class SceneSoak : public testing_support::EngineTest {};

TEST_F(SceneSoak, RepeatedSceneChangesLeaveNothingBehind) {
  constexpr int kChanges = 48;
  constexpr std::array<int, 4> kCycle = {scenes::kBoot, scenes::kMenu, scenes::kGameplay, scenes::kMenu};
  scenes::registerGameScenes(*game);
  game->use<engine::InputService>();
  engine::SimulatedAdSdks ads(*game, engine::SimulatedAdsConfig{});
  std::map<int, size_t> firstVisit;  // objects after a second in the scene, by build index
  for (int change = 0; change < kChanges; ++change) {
    const int scene = kCycle[static_cast<size_t>(change) % kCycle.size()];
    // The gameplay scene plays the level chosen in the menu: the same truck level every time,
    // so each visit builds the same objects.
    if (scene == scenes::kGameplay) mainmenu::currentlevel = 3;
    game->loadScene(scene);
    frames(60);
    ASSERT_EQ(game->activeScene(), scene) << "change " << change;
    const auto [it, first] = firstVisit.emplace(scene, game->objectCount());
    if (!first) {
      EXPECT_EQ(game->objectCount(), it->second) << "scene " << scene << ", change " << change;
    }
  }
  EXPECT_EQ(logs.errors(), 0u) << ::testing::PrintToString(logs.texts());
  EXPECT_EQ(firstVisit.size(), 3u) << "boot, menu and gameplay each visited";
}

}  // namespace

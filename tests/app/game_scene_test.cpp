// The assembled game scene: who hears each shared channel, and in which order.
#include "app/game_scene.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/game_channels.hpp"
#include "frame/screens.hpp"
#include "platform/clickable.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/offscreen.hpp"
#include "platform/paths.hpp"
#include "pickups/pickup.hpp"
#include "platform/scene.hpp"
#include "platform/sprite_library.hpp"
#include "player/hero_weapons.hpp"
#include "player/level_run.hpp"
#include "presentation/damage_numbers.hpp"

namespace hb {
namespace {

// The object name of every component in the scene, by the address a listener entry keeps of it.
std::map<const void*, std::string> ComponentOwners(Scene& scene) {
  std::map<const void*, std::string> owners;
  for (Component* component : scene.FindComponents<Component>()) {
    const bool pickup = component->gameObject().GetComponent<Pickup>() != nullptr;
    owners[dynamic_cast<const void*>(component)] = pickup ? "pickups" : component->gameObject().name;
  }
  return owners;
}

template <class List>
std::vector<std::string> ListenerNames(const List& list, const std::map<const void*, std::string>& owners) {
  std::vector<std::string> names;
  for (const void* target : list.Targets()) {
    const auto found = owners.find(target);
    const std::string name = found == owners.end() ? "?" : found->second;
    // The pickups placed on the ground come as a group; how many depends on the world's tiles.
    if (name == "pickups" && !names.empty() && names.back() == name) continue;
    names.push_back(name);
  }
  return names;
}

// The game's own scene from its own data, one frame in.
class GameSceneWiring : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(game.Build(engine), "");
    engine.Step();
  }

  struct ShippedContent {
    ShippedContent() { Paths::SetContentDir(std::string(HB_SOURCE_DIR) + "/data"); }
    ~ShippedContent() { Paths::Reset(); }
  } shipped;
  app::GameScene game;
  Engine engine{1};
};

TEST_F(GameSceneWiring, EachSharedChannelCallsItsListenersInTheWrittenOrder) {
  // A new player's hero choice starts the first run; then the level screen and the ground are up too.
  const std::vector<GameObject*> hero = engine.scene().FindAllByPath("UICharacterSelectScreen/Hero0");
  ASSERT_FALSE(hero.empty());
  hero.front()->GetComponent<Clickable>()->PerformClick();
  engine.StepFrames(2);
  const GameChannels& c = game.Channels();
  const auto owners = ComponentOwners(engine.scene());
  using Names = std::vector<std::string>;

  struct Case {
    const char* channel;
    Names listeners;
    Names heard;
  };
  // The music changes first on the four channels the audio controller hears (it is made before the rest).
  const Case cases[] = {
      // Each resets itself for the new run: the ground after the horde, the hero after its movement, the skills
      // before the weapons show (so the last run's aura stays hidden), the pickups on the ground after those.
      {"LevelRestarted",
       ListenerNames(c.levelRestarted.OnEventRaised, owners),
       {"AudioController", "LevelController", "EnemyController", "LevelScroller", "PlayerMovementController",
        "PlayerController", "SkillManager", "WeaponsController", "SummonsController", "pickups", "UILevelScreen"}},
      {"LevelCompleted",
       ListenerNames(c.levelCompleted.OnEventRaised, owners),
       {"EnemyController", "PlayerMovementController", "PlayerController", "WeaponsController", "UILevelScreen"}},
      // The run ends before the hero's death is handled; the player controller listens twice (end of run, death).
      {"PlayerDied",
       ListenerNames(c.playerDied.OnEventRaised, owners),
       {"AudioController", "LevelController", "PlayerMovementController", "PlayerController", "PlayerController",
        "WeaponsController", "UILevelScreen"}},
      // The kill is counted before anything shows the count.
      {"EnemyDied", ListenerNames(c.enemyDied.OnEventRaised, owners),
       {"LevelController", "EnemyController", "UILevelScreen"}},
      {"PlayerDamaged", ListenerNames(c.playerDamaged.OnEventRaised, owners), {"PlayerController"}},
      {"PlayerHPChanged", ListenerNames(c.playerHPChanged.OnEventRaised, owners), {"UILevelScreen"}},
      {"PlayerExpGained", ListenerNames(c.playerExpGained.OnEventRaised, owners), {"UILevelScreen"}},
      {"PlayerLevelUp", ListenerNames(c.playerLevelUp.OnEventRaised, owners), {"AudioController", "UILevelScreen"}},
      {"ExperienceCollected", ListenerNames(c.experienceCollected.OnEventRaised, owners), {"PlayerController"}},
      {"PlayerGoldChanged", ListenerNames(c.playerGoldChanged.OnEventRaised, owners), {"UILevelScreen"}},
      {"MainWeaponCooldownChanged", ListenerNames(c.mainWeaponCooldownChanged.OnEventRaised, owners),
       {"UILevelScreen"}},
      {"LevelMovement", ListenerNames(c.levelMovement.OnEventRaised, owners), {"PlayerMovementController"}},
      // The camera follows the hero before the ground recycles its tiles around the new view.
      {"PlayerMoved", ListenerNames(c.playerMoved.OnEventRaised, owners), {"CameraController", "LevelScroller"}},
      // The skill's new level is in place before the weapons and the summons react to it.
      {"SkillSelected", ListenerNames(c.skillSelected.OnEventRaised, owners),
       {"AudioController", "SkillManager", "WeaponsController", "SummonsController"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.channel);
    EXPECT_EQ(each.listeners, each.heard);
  }
}


// Each front is served by the one controller of the scene that sits above the floors that use it.
// The title and the hero choice hide the whole screen, so the run's world behind them is not drawn, and its
// ground is not even loaded for it (the first picture of a new player comes sooner); once the run shows, it is.
TEST_F(GameSceneWiring, TheWorldIsDrawnOnlyWhenNoMenuHidesIt) {
  Offscreen screen;
  ASSERT_EQ(screen.Open(), "");
  const Sprite* ground = SpriteLibrary::Find("ground_world01/tile_0");
  ASSERT_NE(ground, nullptr);
  game.Draw(screen.device());
  EXPECT_TRUE(ground->texture->uploads.empty());

  const std::vector<GameObject*> heroes = engine.scene().FindAllByPath("UICharacterSelectScreen/Hero0");
  ASSERT_FALSE(heroes.empty());
  heroes.front()->GetComponent<Clickable>()->PerformClick();
  engine.StepFrames(2);
  game.Draw(screen.device());
  EXPECT_FALSE(ground->texture->uploads.empty());
}

TEST_F(GameSceneWiring, EveryFrontIsServedByTheScenesOwnController) {
  const auto objectOf = [](const auto* implementation) -> std::string {
    const auto* component = dynamic_cast<const Component*>(implementation);
    return component ? component->gameObject().name : "none";
  };
  EXPECT_EQ(objectOf(Front<ScreenManager>::Get()), "UIController");
  EXPECT_EQ(objectOf(DamageNumbers::Current()), "LevelOnScreenTextController");
  EXPECT_EQ(objectOf(Front<HeroWeapons>::Get()), "WeaponsController");
  EXPECT_EQ(objectOf(LevelRun::Current()), "LevelController");
}

}  // namespace
}  // namespace hb

#pragma once
// The game's data records, loaded and checked from the content folder at start. The bodies the records describe are
// built by the builders beside their components (enemy_body, hero_body, weapon_bodies, pickup_bodies, tile_body, ...).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "presentation/audio_controller.hpp"

namespace hb {
class Character;
class EnemyConstantSpawnPatternSO;
class EnemyTemplateSO;
class FrameAnimationSO;
class IntEventChannelSO;
class LevelSO;
class PickupChestConfigSO;
class PremiumShopItemSO;
class ShopItemSO;
class ShopTreasure;
class SkillSO;
class VoidEventChannelSO;
class Weapon;
struct ObjectTemplate;
}  // namespace hb

namespace hb::app {

// Values of the scene that a designer tunes (data/records/scene.json).
struct SceneValues {
  float enemyBaseSpeed = 0.5f;
  float maxEnemyDistance = 10.0f;
  int startingGoldAmount = 0;
  float cameraSize = 5.0f;
  float cameraSizeChangeTime = 1.0f;
  bool InstantLevelUpMode = false;
  std::string allyDogTemplate;
  // The privacy page the settings open (an https address).
  std::string privacyPolicyUrl;
};

struct Content {
  Content();
  ~Content();
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  SceneValues scene;
  std::map<std::string, std::unique_ptr<EnemyTemplateSO>> enemies;
  std::map<std::string, std::unique_ptr<EnemyConstantSpawnPatternSO>> waves;
  std::vector<std::unique_ptr<LevelSO>> levels;
  std::vector<std::unique_ptr<Character>> characters;
  EnemyTemplateSO* allyDog = nullptr;
  // Every skill of the game, in the order of the skills file.
  std::vector<std::unique_ptr<SkillSO>> skills;
  // Every equipment template, in the order of the items file.
  std::vector<std::unique_ptr<ShopItemSO>> itemTemplates;
  // The two chest offers ("SmallTreasure", "BigTreasure"), the coin packs in display order, and the store's
  // catalogue (every product the store sells, with its title and price text).
  std::vector<std::unique_ptr<ShopTreasure>> treasures;
  std::vector<std::unique_ptr<PremiumShopItemSO>> coinPacks;
  struct StoreEntry {
    std::string id;
    bool consumable = true;
    std::string title;
    std::string price;
  };
  std::vector<StoreEntry> storeCatalogue;
  // The reminders of data/records/notifications.json.
  struct Reminders {
    std::vector<std::string> titles;
    std::vector<std::string> texts;
    int repeats = 0;
    int delayHours = 24;
    bool shortFirst = false;
    int firstDelayMinutes = 30;
  };
  Reminders reminders;
  // The sounds of data/records/sounds.json, in the audio controller's five lists.
  struct Sounds {
    std::vector<AudioSoundSO> music, playerSfx, pickupSfx, damageSfx, independentSfx;
  };
  Sounds sounds;
  // The four weapons: "Axe", "FlyingHatchet", "FlyingPizza", "GoodLight".
  std::map<std::string, std::unique_ptr<Weapon>> weapons;
  // Pickups by record name, as chests drop them and tiles place them.
  std::map<std::string, std::unique_ptr<ObjectTemplate>> pickups;
  std::map<std::string, std::unique_ptr<PickupChestConfigSO>> chests;
  std::map<std::string, std::unique_ptr<ObjectTemplate>> chestBodies;
  std::unique_ptr<ObjectTemplate> hatchetTemplate;
  std::unique_ptr<ObjectTemplate> damageTextTemplate;

  // The channels the templates' copies talk on, handed to the body builders as the records load: set them before
  // loading. Content loaded without a scene (tests) makes copies that talk to nobody.
  VoidEventChannelSO* levelRestarted = nullptr;
  IntEventChannelSO* experienceCollected = nullptr;
  // Frame animations made for the templates; they live as long as the content.
  std::vector<std::unique_ptr<FrameAnimationSO>> animations;
};

// Loads every record from `contentDir` (sprites must be loaded already: the bodies refer to them).
// Returns an error naming the file, the JSON path and the problem; empty on success.
std::string LoadContent(const std::string& contentDir, Content& content);

}  // namespace hb::app

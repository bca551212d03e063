/*
 * Reads the game's JSON records and localisation tables into a Content, and turns the names by
 * which records refer to one another into pointers and templates. A single Loader carries the
 * Content, the folder and the body reader through a series of loading steps. The order of the
 * steps matters, since later ones look names up in what earlier ones stored. The first problem
 * ends the load as an exception, which LoadContent turns into a text for its caller. Many loaded
 * objects hold raw pointers to others, so all of them rely on the one Content that owns them.
 */
#include "app/content.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "app/body_records.hpp"
#include "app/record_reader.hpp"
#include "enemies/enemy_body.hpp"
#include "enemies/enemy_spawn_pattern_so.hpp"
#include "enemies/enemy_template_so.hpp"
#include "level/level_so.hpp"
#include "level/tile_body.hpp"
#include "pickups/pickup_bodies.hpp"
#include "pickups/pickup_chest_config_so.hpp"
#include "platform/audio.hpp"
#include "platform/browser.hpp"
#include "platform/file_io.hpp"
#include "platform/localization.hpp"
#include "platform/quoted_text.hpp"
#include "player/character.hpp"
#include "player/hero_body.hpp"
#include "player/player_controller.hpp"
#include "presentation/frame_animation_so.hpp"
#include "items/shop_item.hpp"
#include "items/shop_treasure.hpp"
#include "skills/skill_so.hpp"
#include "skills/weapon.hpp"
#include "skills/weapon_bodies.hpp"
#include "ui/damage_text_body.hpp"
#include "ui/preview_bodies.hpp"

namespace hb::app {

// Constructor and destructor are defined here, where the types held by unique_ptr are complete;
// deleting through unique_ptr needs the full type.
Content::Content() = default;
Content::~Content() = default;

namespace {

using namespace limits;

// Everything the loaders share: the content being filled, where records are read from and the art they name.
struct Loader {
  // The body reader gets the content's own animation list, so the animations outlive the Loader,
  // which is gone when LoadContent returns.
  Loader(Content& into, std::string from) : content(into), dir(std::move(from)), bodies(into.animations) {}

  Content& content;
  std::string dir;
  BodyRecords bodies;
  // The heroes wait for the weapons they carry, whose records come last.
  struct HeroToBuild {
    // Not owned: the character belongs to the content's list. It lives on the heap, so this
    // pointer holds when its unique_ptr is moved there.
    Character* character;
    HeroBodyRecord body;
    HeroWeaponsArt weapons;
  };
  // Filled by LoadCharacters and used up by LoadWeapons.
  std::vector<HeroToBuild> heroes;

  // The path that is opened. Shown gives the path for messages instead.
  std::string FilePath(const std::string& name) const { return (std::filesystem::path(dir) / name).string(); }
  // Keeps only the last folder of the content path: for "/games/horde/data" the scene's records
  // are shown as "data/records/scene.json".
  std::string Shown(const std::string& name) const { return (std::filesystem::path(dir).filename() / name).string(); }
  PickupChannels Channels() const { return {content.levelRestarted, content.experienceCollected}; }

  // What stands on a ground tile: chests, and pickups that come back (or not) at every new run.
  std::vector<TileProp> TileProps(const RecordReader& tile, Vector2 tileSize) const {
    std::vector<TileProp> props;
    // Positions count from the tile's centre, so half the size is allowed each way: on a tile 10
    // wide, x may run from -5 to 5, edges included.
    auto inside = [&](const RecordReader& at) {
      const Vector2 p = at.Vec2("position", kBodyOffset);
      if (std::fabs(p.x) > tileSize.x / 2 || std::fabs(p.y) > tileSize.y / 2) at.FailAt("position", "is outside the tile");
      return p;
    };
    for (const RecordReader& c : tile.Array("Chests", 0, kMaxChestsPerTile)) {
      // Chests and pickups are found by name in what LoadPickups stored, so that step has to come
      // before the levels.
      const auto found = content.chestBodies.find(c.String("config"));
      if (found == content.chestBodies.end()) c.FailAt("config", "names no chest in records/pickups.json: '" + c.String("config") + "'");
      props.push_back({*found->second, inside(c)});
    }
    for (const RecordReader& p : tile.Array("Pickups", 0, kMaxPickupsPerTile)) {
      const auto found = content.pickups.find(p.String("template"));
      if (found == content.pickups.end()) p.FailAt("template", "names no pickup in records/pickups.json: '" + p.String("template") + "'");
      const Vector2 position = inside(p);
      const bool destroyOnLevelRestart = p.Bool("destroyOnLevelRestart");
      const bool destroyOnPickup = p.Bool("destroyOnPickup");
      // The two flags belong to this placement, not to the pickup's record, so each placed pickup
      // gets a body of its own made from the shared template.
      props.push_back({PlacedPickupBody(*found->second, destroyOnLevelRestart, destroyOnPickup), position});
    }
    return props;
  }

  // Joins the two halves of a tile: its props, which need the content's chests and pickups, and
  // its ground, which BodyRecords reads without them. The props are read first, so their errors
  // are reported first.
  ObjectTemplate GroundTile(const RecordReader& tile, Vector2 tileSize, const std::string& name) const {
    std::vector<TileProp> props = TileProps(tile, tileSize);
    TileBodyRecord body = BodyRecords::TileBody(tile);
    body.props = std::move(props);
    return TileBody(name, body, tileSize);
  }

  void LoadScene() {
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/scene.json"), Shown("records/scene.json"));
    const RecordReader r(json, Shown("records/scene.json"), "");
    SceneValues& s = content.scene;
    s.enemyBaseSpeed = r.Float("enemyBaseSpeed", kEnemyBaseSpeed);
    s.maxEnemyDistance = r.Float("maxEnemyDistance", kMaxEnemyDistance);
    s.startingGoldAmount = r.Int("startingGoldAmount", kGold);
    s.cameraSize = r.Float("cameraSize", kCameraSize);
    s.cameraSizeChangeTime = r.Float("cameraSizeChangeTime", kCameraSizeChangeTime);
    s.InstantLevelUpMode = r.Bool("InstantLevelUpMode");
    // Only a name at this point. LoadEnemies looks it up once the enemies exist.
    s.allyDogTemplate = r.String("allyDogTemplate");
    // Opened in the player's browser: only an https address.
    s.privacyPolicyUrl = r.String("privacyPolicyUrl");
    if (!Browser::IsSafeAddress(s.privacyPolicyUrl)) {
      r.FailAt("privacyPolicyUrl", "must be an https address without spaces or quotes, got " + QuoteInput(s.privacyPolicyUrl));
    }
  }

  // Pickups are read before chests, because a chest's loot names pickups of the same file.
  void LoadPickups() {
    const std::string shown = Shown("records/pickups.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/pickups.json"), shown);
    const RecordReader root(json, shown, "");
    for (const auto& [name, r] : root.Field("Pickups").Members(kMaxNamedRecords)) {
      // Two steps with similar names: the method of bodies reads the record, and the free function
      // builds the template from it.
      content.pickups[name] = std::make_unique<ObjectTemplate>(PickupBody(name, bodies.PickupBody(r), Channels()));
    }
    for (const auto& [name, r] : root.Field("PickupChestConfigSO").Members(kMaxNamedRecords)) {
      auto config = std::make_unique<PickupChestConfigSO>(name);
      config->MaxHP = r.Int("MaxHP", kHitPoints);
      config->RefreshTime = r.Float("RefreshTime", kRefreshTime);
      config->EmptyChestProbabilityWeight = r.Int("EmptyChestProbabilityWeight", kWeight);
      // The loot list may be empty.
      for (const RecordReader& e : r.Array("ChestLootConfig", 0, kMaxLootEntries)) {
        const auto found = content.pickups.find(e.String("PickupTemplate"));
        if (found == content.pickups.end()) {
          e.FailAt("PickupTemplate", "names no pickup of this file: '" + e.String("PickupTemplate") + "'");
        }
        PickupChestLootElement loot;
        loot.PickupTemplate = *found->second;
        loot.PickupProbabilityWeight = e.Int("PickupProbabilityWeight", kWeight);
        config->ChestLootConfig.push_back(std::move(loot));
      }
      // The chest's body is given a raw pointer to its config. This must happen before the move on
      // the next line, which leaves config null; the object itself keeps its address in its new
      // owner.
      content.chestBodies[name] = std::make_unique<ObjectTemplate>(ChestBody(name, bodies.ChestBody(r), config.get()));
      content.chests[name] = std::move(config);
    }
  }

  static SkillType SkillTypeFrom(const RecordReader& r) {
    const std::string name = r.String("SkillType");
    if (name == "Red") return SkillType::Red;
    if (name == "Blue") return SkillType::Blue;
    if (name == "Green") return SkillType::Green;
    r.FailAt("SkillType", "unknown colour '" + name + "' (Red, Blue or Green)");
  }

  static ModifierType ModifierTypeFrom(const RecordReader& r) {
    const std::string name = r.String("ModifierType");
    if (name == "Base") return ModifierType::Base;
    if (name == "Additive") return ModifierType::Additive;
    if (name == "Multiplier") return ModifierType::Multiplier;
    r.FailAt("ModifierType", "unknown kind '" + name + "' (Base, Additive or Multiplier)");
  }

  // Must run before LoadItems, where items look up the skill they grant.
  void LoadSkills() {
    const std::string shown = Shown("records/skills.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/skills.json"), shown);
    const RecordReader root(json, shown, "");
    // Gathered once for the whole file, so that each skill can be checked against the hero's real
    // statistics.
    const std::set<std::string> statistics = StatisticNames();
    std::set<std::string> names;
    for (const RecordReader& r : root.Array("SkillSO", 1, kMaxSkills)) {
      auto skill = std::make_unique<SkillSO>(r.String("name"));
      // insert reports false in second when the name is already there, which makes the set a check
      // for duplicates as well.
      if (!names.insert(skill->name).second) r.FailAt("name", "is used by another skill");
      skill->Id = r.String("Id");
      skill->NameLocalizationKey = r.String("NameLocalizationKey");
      skill->DescriptionLocalizationKey = r.String("DescriptionLocalizationKey");
      skill->SkillType = SkillTypeFrom(r);
      skill->Icon = BodyRecords::SpriteNamed(r, "Icon");
      skill->ModifiedStatistic = r.String("ModifiedStatistic");
      if (!statistics.contains(skill->ModifiedStatistic)) {
        r.FailAt("ModifiedStatistic", "names no statistic of the hero: '" + skill->ModifiedStatistic + "'");
      }
      skill->ModifierName = r.String("ModifierName");
      skill->ModifierType = ModifierTypeFrom(r);
      for (const RecordReader& v : r.Array("ModifierValues", 1, kMaxModifierValues)) {
        skill->ModifierValues.push_back(v.AsFloat(kModifierValue));
      }
      skill->_maxLevel = r.Int("_maxLevel", kSkillLevels);
      // Every level needs a value: with _maxLevel 5, four values are refused, while six pass and
      // the extra one is allowed.
      if (static_cast<int>(skill->ModifierValues.size()) < skill->_maxLevel) {
        r.FailAt("ModifierValues", "has " + std::to_string(skill->ModifierValues.size()) +
                                       " values, fewer than _maxLevel (" + std::to_string(skill->_maxLevel) + ")");
      }
      content.skills.push_back(std::move(skill));
    }
  }

  static ItemType ItemTypeOf(const RecordReader& r) {
    const std::string name = r.String("_itemType");
    // The names of the slots are known to ItemTypeFromName; an empty optional means that the name
    // is none of them.
    if (const std::optional<ItemType> type = ItemTypeFromName(name)) return *type;
    r.FailAt("_itemType", "unknown slot '" + name + "' (Weapon, Accessory, Feet, Head, Torso or Legs)");
  }

  void LoadItems() {
    const std::string shown = Shown("records/items.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/items.json"), shown);
    const RecordReader root(json, shown, "");
    std::set<std::string> ids;
    std::set<ItemType> slots;
    for (const RecordReader& r : root.Array("ShopItemSO", kMinItemTemplates, kMaxItemTemplates)) {
      auto item = std::make_unique<ShopItemSO>(r.String("name"));
      item->_id = r.String("_id");
      if (item->_id.empty()) r.FailAt("_id", "must not be empty");
      if (!ids.insert(item->_id).second) r.FailAt("_id", "is used by another item");
      item->_nameLocalizationKey = r.String("_nameLocalizationKey");
      item->_itemType = ItemTypeOf(r);
      // Collects the distinct slots seen so far, for the check after the loop.
      slots.insert(item->_itemType);
      item->_sprite = BodyRecords::SpriteNamed(r, "_sprite");
      item->_attackModifier = r.Int("_attackModifier", kItemBonus);
      item->_defenceModifier = r.Int("_defenceModifier", kItemBonus);
      item->_hpModifier = r.Int("_hpModifier", kItemBonus);
      const std::string skill = r.String("_skillGranted");
      // An empty text means that the item grants no skill.
      if (!skill.empty()) {
        for (const auto& candidate : content.skills) {
          // Matched by Id, not by name. The pointer is not owning: the skill stays in the
          // content's list.
          if (candidate->Id == skill) item->_skillGranted = candidate.get();
        }
        if (!item->_skillGranted) r.FailAt("_skillGranted", "names no skill: '" + skill + "'");
      }
      content.itemTemplates.push_back(std::move(item));
    }
    // Every slot of the hero screen can be filled.
    if (slots.size() != static_cast<std::size_t>(ShopItem::kTypeCount)) {
      // The set counts each slot once, so ten weapons count as one slot. Only when every slot has
      // an item does its size reach kTypeCount.
      root.FailAt("ShopItemSO", "needs at least one item for each of the six slots");
    }
  }

  // Reads the treasures, then the store catalogue, then the coin packs. The catalogue has to
  // precede the packs, since each pack must name one of its products.
  void LoadShop() {
    const std::string shown = Shown("records/shop.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/shop.json"), shown);
    const RecordReader root(json, shown, "");
    std::set<std::string> chests;
    // Exactly two entries are asked for. Together with the two allowed names and the check for
    // duplicates, this means that each treasure appears once.
    for (const RecordReader& r : root.Array("ShopTreasure", 2, 2)) {
      auto treasure = std::make_unique<ShopTreasure>(r.String("name"));
      // The name is the chest's timer: there is one for each of the two.
      if (treasure->name != "SmallTreasure" && treasure->name != "BigTreasure") {
        r.FailAt("name", "must be SmallTreasure or BigTreasure, got '" + treasure->name + "'");
      }
      if (!chests.insert(treasure->name).second) r.FailAt("name", "is used by the other treasure");
      treasure->_nameLocalizationKey = r.String("_nameLocalizationKey");
      treasure->_descriptionLocalizationKey = r.String("_descriptionLocalizationKey");
      // The chest's picture: "ART_idle_0..", looping, and "ART_opening_0..", played once at an opening.
      const std::string art = r.String("_chestTemplate");
      // Animation lowers the key, so "Idle" finds the "_idle_" frames. The rates, 8 and 12 frames
      // a second, are fixed here and not read from the record.
      treasure->_chestTemplate = ChestPreviewBody(treasure->name, bodies.Animation(r, art, "Idle", true, 8.0f),
                                                  bodies.Animation(r, art, "Opening", false, 12.0f));
      treasure->_cost = r.Int("_cost", kTreasureCost);
      // Drawn in the order of the rarities, whatever the order in the file.
      const RecordReader weights = r.Field("_rarityProbabilityWeight");
      float total = 0.0f;
      // Walks the rarities by their enum values, which are taken to run from 0 without gaps. A
      // rarity that the record leaves out gets no entry at all, not an entry of weight 0.
      for (int i = 0; i < ShopItem::kRarityCount; ++i) {
        const ItemRarity rarity = static_cast<ItemRarity>(i);
        if (!weights.Has(ItemRarityName(rarity))) continue;
        const float weight = weights.Float(ItemRarityName(rarity), kRarityWeight);
        treasure->_rarityProbabilityWeight.emplace_back(rarity, weight);
        total += weight;
      }
      // The loop above asks only for known names and would pass over a misspelt one in silence, so
      // the keys are walked again to catch it.
      for (const auto& [key, value] : weights.Members(ShopItem::kRarityCount + 1)) {
        // The key is turned into a rarity and back into its name, so only the exact spelling of
        // that name is accepted.
        if (!TryItemRarity(key) || key != ItemRarityName(*TryItemRarity(key))) {
          weights.FailAt(key, "is no rarity (Normal, Good, Best, Rare or Legendary)");
        }
      }
      // Weights of 70 and 30 give a total of 100 and pass. A record with no weights, or with zeros
      // only, leaves nothing to draw from. Written with a negation, the test refuses NaN too.
      if (!(total > 0.0f)) r.FailAt("_rarityProbabilityWeight", "needs a weight above 0");
      treasure->_numberOfItems = r.Int("_numberOfItems", kTreasureItems);
      treasure->_internalName = r.String("_internalName");
      content.treasures.push_back(std::move(treasure));
    }
    std::set<std::string> products;
    for (const RecordReader& r : root.Array("StoreCatalogue", 1, kMaxStoreProducts)) {
      Content::StoreEntry entry;
      entry.id = r.String("Id");
      if (entry.id.empty()) r.FailAt("Id", "must not be empty");
      // The ids gathered here are also what the coin packs are checked against below.
      if (!products.insert(entry.id).second) r.FailAt("Id", "is in the catalogue twice");
      const std::string kind = r.String("Kind");
      if (kind != "Consumable" && kind != "NonConsumable") r.FailAt("Kind", "must be Consumable or NonConsumable");
      // Just two kinds are left after the check above, so anything that is not "Consumable" is
      // "NonConsumable".
      entry.consumable = kind == "Consumable";
      entry.title = r.String("Title");
      entry.price = r.String("Price");
      content.storeCatalogue.push_back(std::move(entry));
    }
    for (const RecordReader& r : root.Array("PremiumShopItemSO", 1, kMaxCoinPacks)) {
      auto pack = std::make_unique<PremiumShopItemSO>(r.String("name"));
      pack->Id = r.String("Id");
      if (!products.contains(pack->Id)) r.FailAt("Id", "is not in the StoreCatalogue: '" + pack->Id + "'");
      pack->Amount = r.Int("Amount", kCoinPackAmount);
      content.coinPacks.push_back(std::move(pack));
    }
  }

  void LoadReminders() {
    const std::string shown = Shown("records/notifications.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/notifications.json"), shown);
    const RecordReader r(json, shown, "");
    Content::Reminders& reminders = content.reminders;
    for (const RecordReader& key : r.Array("notificationTitles", 1, kMaxReminderTexts)) {
      // A value that is not a string is stored as an empty text, so the one check below refuses
      // both a wrong type and an empty key.
      reminders.titles.push_back(key.json().is_string() ? key.json().get<std::string>() : std::string());
      if (reminders.titles.back().empty()) key.Fail("must be a localisation key");
    }
    // Titles and texts are separate lists, each with at least one entry; their lengths are not
    // compared.
    for (const RecordReader& key : r.Array("notificationTexts", 1, kMaxReminderTexts)) {
      reminders.texts.push_back(key.json().is_string() ? key.json().get<std::string>() : std::string());
      if (reminders.texts.back().empty()) key.Fail("must be a localisation key");
    }
    reminders.repeats = r.Int("notificationRepeats", kReminderRepeats);
    reminders.delayHours = r.Int("defaultNotificationDelayHours", kReminderHours);
    reminders.shortFirst = r.Bool("useShortTimeForFirstNotification");
    reminders.firstDelayMinutes = r.Int("firstNotificationDelayInMinuts", kReminderMinutes);
  }

  // Every sound of data/records/sounds.json into its list; each name the game plays must be there once, the
  // music in the music list. A sound's file is a path inside the content folder.
  void LoadSounds() {
    const std::string file = "records/sounds.json";
    const std::string shown = Shown(file);
    const nlohmann::json json = RecordReader::ParseFile(FilePath(file), shown);
    const RecordReader root(json, shown, "");
    // Maps the list names used in the file to the content's lists. The pointers lead straight into
    // content, so a sound is added where the game will look for it.
    const std::map<std::string, std::vector<AudioSoundSO>*> lists{
        {"music", &content.sounds.music},         {"playerSfx", &content.sounds.playerSfx},
        {"pickupSfx", &content.sounds.pickupSfx}, {"damageSfx", &content.sounds.damageSfx},
        {"independentSfx", &content.sounds.independentSfx}};
    // Remembers which list each sound went into. It serves twice: to find duplicates during the
    // loop, and to check the required sounds after it.
    std::map<std::string, std::string> listOf;
    for (const RecordReader& r : root.Array("sounds", 1, kMaxSounds)) {
      const std::string name = r.String("name");
      if (name.empty()) r.FailAt("name", "must not be empty");
      const std::string list = r.String("list");
      const auto target = lists.find(list);
      if (target == lists.end()) {
        r.FailAt("list", "must be music, playerSfx, pickupSfx, damageSfx or independentSfx, got " + QuoteInput(list));
      }
      // Names must be unique across all the lists, not just within one, as the map has a single
      // entry for each name.
      if (!listOf.emplace(name, list).second) r.FailAt("name", "names another sound too: " + QuoteInput(name));
      const std::string path = r.String("file");
      const std::filesystem::path relative(path);
      // Looks at the text of the path alone, part by part. "sounds/../x.ogg" is refused because
      // one part is "..", while "a..b.ogg" passes because the dots are only a piece of a name.
      const bool inside = !path.empty() && relative.is_relative() &&
                          std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
      if (!inside) r.FailAt("file", "must be a path inside the content folder, got " + QuoteInput(path));
      std::string error;
      // The list decides whether the clip is loaded as music. On failure the clip is null and
      // error holds the reason, which is then reported on the "file" field.
      std::shared_ptr<AudioClip> clip = AudioClip::Load(FilePath(path), Shown(path), list == "music", &error);
      if (!clip) r.FailAt("file", error);
      target->second->emplace_back(name, std::move(clip), r.Float("volume", kSoundVolume), r.Bool("loop"));
    }
    // Checks the sounds that the game's code asks for by name. Sounds in the file that are not
    // among these names are accepted.
    const auto require = [&](const std::vector<std::string>& names, bool musicOnly) {
      for (const std::string& name : names) {
        const auto it = listOf.find(name);
        if (it == listOf.end()) root.FailAt("sounds", "lacks the sound " + QuoteInput(name) + " that the game plays");
        // Fails when the two sides disagree, which covers both mistakes: a music name placed in an
        // effect list, and an effect name placed in the music list.
        if (musicOnly != (it->second == "music")) {
          root.FailAt("sounds", QuoteInput(name) + (musicOnly ? " must be in the music list" : " is an effect, not music"));
        }
      }
    };
    require(AudioController::MusicNames(), true);
    require(AudioController::EffectNames(), false);
  }

  // The names come from PlayerController itself, so a statistic added there is accepted in the
  // skills without a change here.
  static std::set<std::string> StatisticNames() {
    std::set<std::string> names;
    for (const FloatPlayerStatistic* s : PlayerController::AllStatistics()) names.insert(s->name);
    return names;
  }

  // The weapons, then the heroes that carry them.
  void LoadWeapons() {
    const std::string shown = Shown("records/weapons.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/weapons.json"), shown);
    const RecordReader root(json, shown, "");
    const RecordReader all = root.Field("Weapon");
    // A fixed set, the same four names whose shapes BodyRecords::WeaponBodies reads. Each must
    // have its record under "Weapon".
    for (const char* name : {"Axe", "FlyingHatchet", "FlyingPizza", "GoodLight"}) {
      const RecordReader r = all.Field(name);
      auto weapon = std::make_unique<Weapon>(name);
      weapon->AttackDelay = r.Float("AttackDelay", kAttackDelay);
      content.weapons[name] = std::move(weapon);
    }
    // Shapes are read once and shared: the hatchet's goes into its own template, and the whole set
    // goes to every hero.
    const WeaponBodiesRecord shapes = BodyRecords::WeaponBodies(all);
    const Sprite* hatchet = BodyRecords::RequireSprite(all, "combat/hatchet");
    content.hatchetTemplate = std::make_unique<ObjectTemplate>(FlyingHatchetBody(shapes.flyingHatchet, hatchet));
    content.damageTextTemplate = std::make_unique<ObjectTemplate>(DamageTextBody());
    // Finishes the heroes that LoadCharacters put aside. Until this loop a character has no
    // CharacterTemplate, so the weapons must be loaded after the characters, even though a hero
    // depends on its weapons.
    for (const HeroToBuild& hero : heroes) {
      hero.character->CharacterTemplate =
          HeroBody(hero.character->name, hero.body, HeroWeapons(shapes, hero.weapons));
    }
  }

  // Needs the scene's records loaded, for the name of the allied dog checked at the end, and must
  // come before the waves, which refer to enemies by name.
  void LoadEnemies() {
    const std::string shown = Shown("records/enemies.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/enemies.json"), shown);
    const RecordReader root(json, shown, "");
    for (const auto& [name, r] : root.Field("EnemyTemplateSO").Members(kMaxNamedRecords)) {
      auto t = std::make_unique<EnemyTemplateSO>(name);
      const EnemyBodyAndStar body = bodies.EnemyBody(r.Field("EnemyBody"));
      // The star is built first and handed to the enemy's body, so each kind of enemy carries the
      // template of the star it may leave.
      t->EnemyBody = EnemyBody(name, body.body, EnemyStarBody(body.stars, content.experienceCollected));
      t->Speed = r.Float("Speed", kSpeedFactor);
      t->MaxHP = r.Int("MaxHP", kHitPoints);
      t->Attack = r.Float("Attack", kAttack);
      t->Defense = r.Int("Defense", kDefense);
      t->EnemyRank = r.Int("EnemyRank", kEnemyRank);
      t->StarSpawnProbability = r.Float("StarSpawnProbability", kProbability);
      t->StarSpawnType = BodyRecords::StarTypeFrom(r, "StarSpawnType");
      t->MinDistanceToPlayer = r.Float("MinDistanceToPlayer", kMinDistanceToPlayer);
      t->IsAlly = r.Bool("IsAlly");
      content.enemies[name] = std::move(t);
    }
    if (content.enemies.empty()) root.FailAt("EnemyTemplateSO", "must not be empty");
    const auto ally = content.enemies.find(content.scene.allyDogTemplate);
    // The name must exist and belong to a kind marked IsAlly; an ordinary enemy is refused.
    if (ally == content.enemies.end() || !ally->second->IsAlly) {
      // Thrown directly instead of through root, because the wrong value stands in scene.json and
      // not in the enemies' file being read.
      throw ContentError(Shown("records/scene.json"), "allyDogTemplate",
                         "names no ally in records/enemies.json: '" + content.scene.allyDogTemplate + "'");
    }
    content.allyDog = ally->second.get();
  }

  // Runs between enemies and levels: a wave points to enemy kinds, and a level points to waves.
  void LoadWaves() {
    const std::string shown = Shown("records/waves.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/waves.json"), shown);
    const RecordReader root(json, shown, "");
    for (const auto& [name, r] : root.Field("EnemyConstantSpawnPatternSO").Members(kMaxNamedRecords)) {
      auto w = std::make_unique<EnemyConstantSpawnPatternSO>(name);
      w->SpawnBeginTime = r.Float("SpawnBeginTime", kClockTime);
      w->SpawnEndTime = r.Float("SpawnEndTime", kEndTime);
      w->NewCameraSize = r.Float("NewCameraSize", kCameraSize);
      w->DestroyAllOffscreenEnemies = r.Bool("DestroyAllOffscreenEnemies");
      w->EnemiesPerSecond = r.Float("EnemiesPerSecond", kEnemiesPerSecond);
      for (const RecordReader& e : r.Array("Enemies", 1, kMaxKindsPerWave)) {
        // Tested before get, which would otherwise throw the JSON library's own error, without the
        // place in the record.
        if (!e.json().is_string()) e.Fail("expected the name of an enemy kind");
        const auto found = content.enemies.find(e.json().get<std::string>());
        if (found == content.enemies.end()) e.Fail("unknown enemy kind '" + e.json().get<std::string>() + "'");
        // Names are not checked for repeats, so a kind listed twice stands in the wave twice.
        w->Enemies.push_back(found->second.get());
      }
      // Equal times are allowed: a wave from 60 to 60 passes, one from 60 to 59 does not.
      if (w->SpawnEndTime < w->SpawnBeginTime) r.FailAt("SpawnEndTime", "is before SpawnBeginTime");
      content.waves[name] = std::move(w);
    }
  }

  // Builds on the earlier steps: tiles need the chests and pickups, and the spawn patterns need
  // the waves.
  void LoadLevels() {
    const std::string shown = Shown("records/levels.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/levels.json"), shown);
    const RecordReader root(json, shown, "");
    std::set<std::string> ids;
    for (const RecordReader& r : root.Array("LevelSO", 1, kMaxWorlds)) {
      auto level = std::make_unique<LevelSO>(r.String("name"));
      level->LevelID = r.String("LevelID");
      if (!ids.insert(level->LevelID).second) r.FailAt("LevelID", "is used by another world");
      level->UnlockedAtStart = r.Bool("UnlockedAtStart");
      level->SingleTileSize = r.Vec2("SingleTileSize", kTileSide);
      // Asks for a minimum of 0 so that a list that is too short, even an empty one, gets the
      // message below with its explanation.
      const auto tiles = r.Array("LevelTiles", 0, kMaxTilesPerWorld);
      if (tiles.size() < kMinTilesPerWorld) {
        r.FailAt("LevelTiles", "needs at least nine tiles to cover the ground around the hero");
      }
      // Two tiles on one cell would lie on each other and their chests' bodies with them.
      std::set<std::pair<int, int>> cells;
      // Numbers the tiles in file order to give each template its own name: a world with LevelID
      // "Forest" would get "ForestTile0", "ForestTile1" and so on.
      int index = 0;
      for (const RecordReader& t : tiles) {
        LevelTile tile;
        tile.TileTemplate = GroundTile(t.Field("TileTemplate"), level->SingleTileSize,
                                       level->LevelID + "Tile" + std::to_string(index++));
        tile.StartingTilePosition = t.Vec2Int("StartingTilePosition", kTileCell);
        // Cells are compared within one world only, as the set is made anew for each level.
        if (!cells.insert({tile.StartingTilePosition.x, tile.StartingTilePosition.y}).second) {
          t.FailAt("StartingTilePosition", "is the cell of another tile of this world");
        }
        tile.TileCanScroll = t.Bool("TileCanScroll");
        level->LevelTiles.push_back(std::move(tile));
      }
      level->LevelNameLocalizationKey = r.String("LevelNameLocalizationKey");
      level->LevelUIPreviewTemplate = WorldPreviewBody(
          level->LevelID + "Preview", BodyRecords::SpriteNamed(r.Field("LevelUIPreviewTemplate"), "sprite"));
      level->LevelUIIcon = BodyRecords::SpriteNamed(r, "LevelUIIcon");
      level->LevelVictoryTime = r.Float("LevelVictoryTime", kEndTime);
      level->LevelCoinsReward = r.Int("LevelCoinsReward", kGoldReward);
      for (const RecordReader& w : r.Array("LevelSpawnPatterns", 1, kMaxWavesPerWorld)) {
        if (!w.json().is_string()) w.Fail("expected the name of a wave");
        const auto found = content.waves.find(w.json().get<std::string>());
        if (found == content.waves.end()) w.Fail("unknown wave '" + w.json().get<std::string>() + "'");
        // Points to the shared wave, so several worlds may use the same one.
        level->LevelSpawnPatterns.push_back(found->second.get());
      }
      content.levels.push_back(std::move(level));
    }
  }

  // Reads everything about a hero except the finished body, which has to wait for LoadWeapons.
  void LoadCharacters() {
    const std::string shown = Shown("records/characters.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/characters.json"), shown);
    const RecordReader root(json, shown, "");
    for (const RecordReader& r : root.Array("Character", 1, kMaxCharacters)) {
      auto character = std::make_unique<Character>(r.String("name"));
      const RecordReader body = r.Field("CharacterTemplate");
      // The reference stays valid only until the next emplace_back, which may move the entries; it
      // is not used beyond this turn of the loop. The raw character pointer is taken here, before
      // the character is moved into the content.
      HeroToBuild& hero = heroes.emplace_back(HeroToBuild{character.get(), bodies.HeroBody(body), {}});
      hero.weapons = bodies.HeroWeapons(body);
      const RecordReader preview = r.Field("UIPreviewTemplate");
      // The preview has its own "art" and "fps", so it can look different from the hero in play.
      const FrameAnimationSO* idle = bodies.Animation(preview, preview.String("art"), "Idle", true, preview.Float("fps", kFps));
      character->UIPreviewTemplate = HeroPreviewBody(character->name + "Preview", idle);
      character->NameLocalizationKey = r.String("NameLocalizationKey");
      content.characters.push_back(std::move(character));
    }
  }

  // Localisation tables: every Localization/*.csv (see localization.hpp for the format).
  void LoadLocalization() {
    // LoadFolder returns its problem instead of throwing. Rethrowing it as a ContentError sends it
    // down the same path as errors in the records.
    const auto error = Localization::LoadFolder((std::filesystem::path(dir) / "Localization").string(),
                                                Shown("Localization"));
    if (error) throw ContentError(error->file, "(file)", error->problem);
  }
};

}  // namespace

// Returns an empty text on success, otherwise the first problem found. After a failure content
// holds whatever was loaded up to that point, so the caller should not go on with it.
std::string LoadContent(const std::string& contentDir, Content& content) {
  Loader loader(content, contentDir);
  try {
    // The order is part of the logic: the scene before the enemies, for the ally's name; pickups
    // before levels; enemies before waves before levels; skills before items; characters before
    // weapons. A step moved ahead of one it needs would report good names as unknown, or leave
    // heroes without a body.
    loader.LoadScene();
    loader.LoadPickups();
    loader.LoadEnemies();
    loader.LoadWaves();
    loader.LoadLevels();
    loader.LoadCharacters();
    loader.LoadSkills();
    loader.LoadItems();
    loader.LoadShop();
    loader.LoadReminders();
    loader.LoadSounds();
    loader.LoadWeapons();
    loader.LoadLocalization();
  } catch (const ContentError& e) {
    return e.what();
  } catch (const nlohmann::json::exception& e) {
    // Catches what the JSON library throws itself. Such an error does not carry the record's file
    // and field, so a general prefix is added.
    return std::string("content: ") + e.what();
  }
  return {};
}

}  // namespace hb::app

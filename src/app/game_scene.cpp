/*
 * Builds the playable game from content and save files, then serves its frames, drawing, state
 * dumps and script commands. Build loads sprites, content and save data before Parts::Assemble
 * creates the objects and joins them through shared event channels and plain pointers. Parts owns
 * the content and the channels while the engine's scene owns the components, so the scene has to
 * be cleared before Parts is replaced. Reload works in that order and then builds again. The dump
 * and the commands go through Parts' pointers, which are null until assembly, and through static
 * state of the controllers.
 */
#include "app/game_scene.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/developer_password.hpp"
#include "app/dump_numbers.hpp"
#include "app/content.hpp"
#include "app/save_data.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_controller.hpp"
#include "enemies/enemy_spawn_pattern_so.hpp"
#include "enemies/enemy_template_so.hpp"
#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "frame/game_controller.hpp"
#include "frame/layers.hpp"
#include "frame/scene_reload.hpp"
#include "items/item_controller_database_linking.hpp"
#include "items/items_controller.hpp"
#include "items/shop_controller.hpp"
#include "items/shop_controller_database_linking.hpp"
#include "items/shop_treasure.hpp"
#include "level/camera_controller.hpp"
#include "level/level_controller.hpp"
#include "level/level_controller_database_linking.hpp"
#include "level/level_scroller.hpp"
#include "level/level_so.hpp"
#include "persistence/database_controller.hpp"
#include "platform/analytics_service.hpp"
#include "platform/camera.hpp"
#include "platform/notification_service.hpp"
#include "platform/store_service.hpp"
#include "platform/wall_clock.hpp"
#include "platform/rect_transform.hpp"
#include "platform/ui_graphic.hpp"
#include "platform/ui_system.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/localization.hpp"
#include "platform/paths.hpp"
#include "platform/physics_2d.hpp"
#include "platform/renderer.hpp"
#include "platform/sprite_library.hpp"
#include "platform/quoted_text.hpp"
#include "platform/time.hpp"
#include "player/character.hpp"
#include "player/player_controller.hpp"
#include "player/player_controller_database_linking.hpp"
#include "player/player_movement_controller.hpp"
#include "player/player_spawn_controller.hpp"
#include "pickups/experience.hpp"
#include "pickups/pickup_chest.hpp"
#include "platform/audio.hpp"
#include "platform/browser.hpp"
#include "platform/ui_controls.hpp"
#include "presentation/audio_controller.hpp"
#include "presentation/audio_controller_database_linking.hpp"
#include "services/ads_controller.hpp"
#include "services/analytics_controller.hpp"
#include "services/language_controller.hpp"
#include "services/language_controller_database_linking.hpp"
#include "services/notification_controller.hpp"
#include "skills/axe_controller.hpp"
#include "skills/flying_hatchets_controller.hpp"
#include "skills/flying_pizza_controller.hpp"
#include "skills/good_light_controller.hpp"
#include "skills/skill_manager.hpp"
#include "skills/skill_so.hpp"
#include "skills/summons_controller.hpp"
#include "skills/weapon.hpp"
#include "skills/weapons_controller.hpp"
#include "ui/level_on_screen_text_controller.hpp"
#include "ui/ui_all_items_screen.hpp"
#include "ui/ui_buy_coins_screen.hpp"
#include "ui/ui_character_select_screen.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_hero_menu_screen.hpp"
#include "ui/ui_item_panels.hpp"
#include "ui/ui_item_tile.hpp"
#include "ui/ui_level_continue_screen.hpp"
#include "ui/ui_level_screen.hpp"
#include "ui/ui_level_up_screen.hpp"
#include "ui/ui_level_victory_screen.hpp"
#include "ui/ui_no_internet_connection.hpp"
#include "ui/ui_pause_overlay.hpp"
#include "ui/ui_restart_level_screen.hpp"
#include "ui/ui_shop_menu.hpp"
#include "ui/ui_top_bar.hpp"
#include "ui/ui_special_skills_screen.hpp"
#include "ui/ui_settings_screen.hpp"
#include "ui/ui_title_overlay.hpp"
#include "ui/ui_world_select_screen.hpp"

namespace hb::app {

// The base holds the event channels, so `*this` is what each BindChannels call below receives. The
// component pointers own nothing, since the scene owns the components. Components in turn keep raw
// pointers to records in `content`, which is why this object has to outlive them.
struct GameScene::Parts : GameChannels {
  Content content;
  SaveDataFiles saveData;
  // The pointers from here on stay null until Assemble has run. They are null again when a reload
  // fails while loading content, so the dump and the commands test them before use.
  DatabaseController* database = nullptr;
  ItemsController* items = nullptr;
  UIAllItemsScreen* allItems = nullptr;
  ShopController* shop = nullptr;
  UIShopMenu* shopMenu = nullptr;
  UIHeroMenuScreen* heroMenu = nullptr;

  LevelController* level = nullptr;
  PlayerController* player = nullptr;
  AxeController* axe = nullptr;
  FlyingHatchetsController* hatchets = nullptr;
  FlyingPizzaController* pizzas = nullptr;
  UIController* ui = nullptr;
  Camera* levelCamera = nullptr;
  Transform* canvas = nullptr;  // every screen's root lives under it


  // Needs `content` and `saveData` filled beforehand, as Build does. It reports no errors of its
  // own, so whatever can fail has to fail in the loading steps before it.
  void Assemble(Scene& scene);
  // Every screen, built under the canvas and registered with the screen manager, in the order they are drawn
  // (later ones over earlier ones: the run's overlays over the level screen, the notice over everything).
  void AssembleScreens(GameController& game, PlayerSpawnController& spawner, SkillManager& skills);
  // Needs `database` set, since the item and shop links connect to it, and leaves `items` and
  // `shop` set. The controllers passed in are captured by reference in a callback that lives on in
  // the game controller.
  void AssembleItems(Scene& scene, GameController& game, SkillManager& skills, WeaponsController& weapons,
                     SummonsController& summons);
  UILevelUpScreen* levelUp = nullptr;
  UILevelScreen* levelHud = nullptr;
  UITitleOverlay* title = nullptr;
  UISettingsScreen* settings = nullptr;
  // Stays null when the settings screen was built without a developer menu; the dump then prints
  // empty values for it.
  UIDevMenu* devMenu = nullptr;
};

// The scene assembly. Components start in the order they are added, and each adds its listeners at its start,
// so this order is also the order of the listeners on every shared channel:
//   level restarted: level, enemies, ground, movement, player (each resets itself for the new run), then skills,
//   weapons, summons (the skills reset before the weapons show, so the last run's aura stays hidden), then the
//   pickups placed on the ground, then the level screen;
//   enemy died: the level controller counts the kill before anything that shows the count;
//   player died: level, movement, player (end of run, then the death), weapons;
//   skill selected: skills, weapons, summons (the skill's new level is in place before they react).
// The movement controller's object is a child of the player's, but its component is added first.
void GameScene::Parts::Assemble(Scene& scene) {
  const SceneValues& values = content.scene;

  // Enemies never trigger the hero's pickup zone; the zone only meets pickups.
  Physics2D::IgnoreLayerCollision(kDamagableLayer, kAttractionZoneLayer);
  // The hero's pizzas and hatchets meet only what they can hurt; the hit areas are only ever queried.
  for (int layer = 0; layer < 32; ++layer) {
    // The hit layer is cut off from every layer but the damagable one, the area layer from all 32.
    // For the damagable layer itself the first call is skipped and the second still made, so
    // hatchets and pizzas can touch enemies while weapon areas cause no contacts at all.
    if (layer != kDamagableLayer) Physics2D::IgnoreLayerCollision(kHeroHitLayer, layer);
    Physics2D::IgnoreLayerCollision(kWeaponAreaLayer, layer);
  }

  // The pointer reaches the interface before anything else reads it in a frame.
  scene.CreateObject("UIEventSystem").AddComponent<UIEventSystem>();
  GameObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  RectOf(canvasObject).Stretch();
  // Kept as the parent for the screens. AssembleScreens dereferences it unchecked, so it has to be
  // set before that call at the end of this method.
  canvas = &canvasObject.transform();

  // The settings link first: the controller takes it from its object when it is made.
  GameObject& audioObject = scene.CreateObject("AudioController");
  AudioControllerDatabaseLinking& audioLink = audioObject.AddComponent<AudioControllerDatabaseLinking>();
  AudioController& audio = audioObject.AddComponent<AudioController>();
  audio.BindChannels(*this);
  audio.music = content.sounds.music;
  audio.playerSfx = content.sounds.playerSfx;
  audio.pickupSfx = content.sounds.pickupSfx;
  audio.damageSfx = content.sounds.damageSfx;
  audio.independentSfx = content.sounds.independentSfx;
  scene.CreateObject("AdsController").AddComponent<AdsController>();
  scene.CreateObject("AnalyticsController").AddComponent<AnalyticsController>();
  NotificationController& reminders = scene.CreateObject("NotificationController").AddComponent<NotificationController>();
  reminders.notificationTitles = content.reminders.titles;
  reminders.notificationTexts = content.reminders.texts;
  reminders.notificationRepeats = content.reminders.repeats;
  reminders.defaultNotificationDelayHours = content.reminders.delayHours;
  reminders.useShortTimeForFirstNotification = content.reminders.shortFirst;
  reminders.firstNotificationDelayInMinuts = content.reminders.firstDelayMinutes;
  // Picks the device's language as it is created: the screens built after it are written in that language.
  GameObject& languageObject = scene.CreateObject("LanguageController");
  languageObject.AddComponent<LanguageController>();
  LanguageControllerDatabaseLinking& languageLink = languageObject.AddComponent<LanguageControllerDatabaseLinking>();

  GameObject& gameObject = scene.CreateObject("GameController");
  GameController& game = gameObject.AddComponent<GameController>();
  game.BindChannels(*this);

  // The save database loads at its start: after the game controller's (so that the saved language wins over the
  // start language) and before the screen manager's, which opens the first screen from what was saved. Every
  // save link is registered before that, as the objects are created.
  GameObject& databaseObject = scene.CreateObject("DatabaseController");
  database = &databaseObject.AddComponent<DatabaseController>();
  // The three save inputs are set right after the component is added, before its start, which is
  // when the database loads. Setting them later would leave that load without its paths and texts.
  database->runtimePath = SaveFilePath();
  database->initialPath = saveData.initialPath;
  database->dataText = saveData.dataText;
  // The audio and language links were created before the database existed, so they are connected
  // here. Links created further down connect in the line that adds them. Both kinds are in place
  // before the database starts.
  audioLink.Connect(*database);
  languageLink.Connect(*database);

  GameObject& uiObject = scene.CreateObject("UIController");
  ui = &uiObject.AddComponent<UIController>();
  ui->BindChannels(*this);

  GameObject& levelCameraObject = scene.CreateObject("LevelCamera");
  levelCameraObject.tag = "MainCamera";
  levelCameraObject.transform().SetPosition({0, 0, -10});
  levelCamera = &levelCameraObject.AddComponent<Camera>();
  levelCamera->orthographicSize = values.cameraSize;
  levelCamera->backgroundColor = Color::Hex(0x2C3A23);
  GameObject& uiCameraObject = scene.CreateObject("UICamera");
  Camera& uiCamera = uiCameraObject.AddComponent<Camera>();

  GameObject& cameraObject = scene.CreateObject("CameraController");
  CameraController& cameras = cameraObject.AddComponent<CameraController>();
  cameras.BindChannels(*this);
  cameras.levelCamera = levelCamera;
  cameras.uiCamera = &uiCamera;
  cameras.cameraSizeChangeTime = values.cameraSizeChangeTime;
  uiCamera.SetEnabled(false);  // the user interface draws in screen pixels; this camera only converts

  GameObject& levelObject = scene.CreateObject("LevelController");
  level = &levelObject.AddComponent<LevelController>();
  level->BindChannels(*this);
  levelObject.AddComponent<LevelControllerDatabaseLinking>().Connect(*database);
  // The records stay owned by `content`; the controller gets raw pointers. Their order matters,
  // because a world's place in this list is the index that StartLevel takes, as StartWorld does
  // for the `world` command.
  for (const auto& world : content.levels) level->gameLevels.push_back(world.get());
  // The callback captures this Parts object and reads `level` when it is called, not now. It must
  // not be called once Parts is replaced, which holds because Reload clears the scene first.
  ui->bestTimeOf = [this](const std::string& id) { return level->GetBestTime(id); };

  GameObject& enemiesObject = scene.CreateObject("EnemyController");
  GameObject& enemyHolder = scene.CreateObject("Enemies");
  EnemyController& enemies = enemiesObject.AddComponent<EnemyController>();
  enemies.BindChannels(*this);
  enemies.enemyHolder = &enemyHolder.transform();
  enemies.enemyBaseSpeed = values.enemyBaseSpeed;
  enemies.maxEnemyDistance = values.maxEnemyDistance;

  GameObject& groundObject = scene.CreateObject("LevelScroller");
  GameObject& tiles = scene.CreateObject("Tiles");
  LevelScroller& ground = groundObject.AddComponent<LevelScroller>();
  ground.BindChannels(*this);
  ground.tileHolder = &tiles.transform();

  GameObject& playerObject = scene.CreateObject("PlayerController");
  GameObject& movementObject = scene.CreateObject("PlayerMovementController", &playerObject.transform());
  PlayerMovementController& movement = movementObject.AddComponent<PlayerMovementController>();
  movement.BindChannels(*this);
  movement.DirectionIndicator = &scene.CreateObject("DirectionIndicator", &movementObject.transform());
  player = &playerObject.AddComponent<PlayerController>();
  player->InstantLevelUpMode = values.InstantLevelUpMode;
  player->startingGoldAmount = values.startingGoldAmount;
  player->BindChannels(*this);
  playerObject.AddComponent<PlayerControllerDatabaseLinking>().Connect(*database);

  GameObject& spawnObject = scene.CreateObject("PlayerSpawnController");
  PlayerSpawnController& spawner = spawnObject.AddComponent<PlayerSpawnController>();
  // Raw pointers again, with `content` as the owner. The list is filled before
  // SetSelectedCharacter below, which picks the starting hero.
  for (const auto& character : content.characters) spawner.characters.push_back(character.get());
  spawnObject.AddComponent<CharacterSpawnControllerDatabaseLinking>().Connect(*database);
  // A new player's until the save database has loaded: the first hero, the starting gold.
  spawner.SetSelectedCharacter("");
  PlayerController::SetLoadedData(0, 1, 0, true);

  GameObject& textsObject = scene.CreateObject("LevelOnScreenTextController");
  LevelOnScreenTextController& texts = textsObject.AddComponent<LevelOnScreenTextController>();
  // Dereferenced without a test, so content loading must have produced this template by now. The
  // same goes for the hatchet template below.
  texts.textElementTemplate = *content.damageTextTemplate;

  GameObject& skillsObject = scene.CreateObject("SkillManager");
  SkillManager& skills = skillsObject.AddComponent<SkillManager>();
  skills.BindChannels(*this);
  // The manager works on the very records held in `content`, not on copies. That is why the dump
  // can read each skill's current level straight from `content.skills`.
  for (const auto& skill : content.skills) skills.skills.push_back(skill.get());

  GameObject& weaponsObject = scene.CreateObject("WeaponsController");
  // The four weapon controllers sit on child objects of the weapons object. The parent object is
  // created first because the children need its transform, but its own component is added only
  // after theirs.
  axe = &scene.CreateObject("AxeController", &weaponsObject.transform()).AddComponent<AxeController>();
  // Weapons are found by fixed keys, so the loaded content must contain entries named Axe,
  // FlyingHatchet, FlyingPizza and GoodLight. Renaming one in the content means changing the key
  // here as well.
  axe->axe = content.weapons.at("Axe").get();
  axe->BindChannels(*this);
  hatchets = &scene.CreateObject("FlyingHatchetsController", &weaponsObject.transform())
                  .AddComponent<FlyingHatchetsController>();
  hatchets->flyingHatchet = content.weapons.at("FlyingHatchet").get();
  hatchets->flyingHatchetTemplate = *content.hatchetTemplate;
  pizzas = &scene.CreateObject("FlyingPizzaController", &weaponsObject.transform())
                .AddComponent<FlyingPizzaController>();
  pizzas->flyingPizza = content.weapons.at("FlyingPizza").get();
  GoodLightController& light =
      scene.CreateObject("GoodLightController", &weaponsObject.transform()).AddComponent<GoodLightController>();
  light.goodLight = content.weapons.at("GoodLight").get();
  // Added after the four weapon controllers, so it starts after them. It gets their addresses by
  // hand in the lines below rather than searching the scene.
  WeaponsController& weapons = weaponsObject.AddComponent<WeaponsController>();
  weapons.BindChannels(*this);
  weapons.textController = &texts;
  weapons.axeController = axe;
  weapons.flyingHatchetsController = hatchets;
  weapons.flyingPizzaController = pizzas;
  weapons.goodLightController = &light;

  GameObject& summonsObject = scene.CreateObject("SummonsController");
  SummonsController& summons = summonsObject.AddComponent<SummonsController>();
  summons.BindChannels(*this);
  summons.enemyController = &enemies;
  summons.shibaInuTemplate = content.allyDog;

  // Items come before screens, so by the time the screens are built the item and shop controllers
  // exist and their components start earlier than those of the screens.
  AssembleItems(scene, game, skills, weapons, summons);
  AssembleScreens(game, spawner, skills);
}

void GameScene::Parts::AssembleItems(Scene& scene, GameController& game, SkillManager& skills,
                                     WeaponsController& weapons, SummonsController& summons) {
  GameObject& itemsObject = scene.CreateObject("ItemsController");
  items = &itemsObject.AddComponent<ItemsController>();
  for (const auto& item : content.itemTemplates) items->itemTemplates.push_back(item.get());
  items->itemPreviewTemplate = ui::ItemPreviewTileTemplate();
  static constexpr const char* kRarities[] = {"normal", "good", "best", "rare", "legendary"};
  // The index is cast to ItemRarity, so kRarities must follow the order of that enum and have at
  // least kRarityCount entries, or the loop reads past its end. For i = 2 the sprite looked up is
  // `items/rarity_best`.
  for (int i = 0; i < ShopItem::kRarityCount; ++i) {
    items->itemRarityBackgrounds[static_cast<ItemRarity>(i)] =
        SpriteLibrary::Find(std::string("items/rarity_") + kRarities[i]);
  }
  static constexpr const char* kSlots[] = {"weapon", "accessory", "feet", "head", "torso", "legs"};
  // The same scheme for the slots: names in ItemType order, one for each of the kTypeCount types.
  // For i = 2 the icon is `items/slot_feet`. A new item type needs a name here and a sprite to
  // match.
  for (int i = 0; i < ShopItem::kTypeCount; ++i) {
    items->itemTypeIcons[static_cast<ItemType>(i)] = SpriteLibrary::Find(std::string("items/slot_") + kSlots[i]);
  }
  itemsObject.AddComponent<ItemControllerDatabaseLinking>().Connect(*database);

  GameObject& shopObject = scene.CreateObject("ShopController");
  shop = &shopObject.AddComponent<ShopController>();
  for (const auto& pack : content.coinPacks) shop->premiumShopGoldPurchaseItems.push_back(pack.get());
  for (const Content::StoreEntry& entry : content.storeCatalogue) {
    // The content describes a product with a yes or no for consumable; the store wants a
    // ProductKind. The entry's id, title and price go over unchanged.
    shop->storeCatalogue.push_back(
        {entry.id, entry.consumable ? ProductKind::Consumable : ProductKind::NonConsumable, entry.title, entry.price});
  }
  shopObject.AddComponent<ShopControllerDatabaseLinking>().Connect(*database);

  // At every run's start, slot by slot in item-type order, each equipped item's skill is given as a picked one
  // is: the skill levels up, and the weapons and the summons hear of it (an item with the dog brings the dog).
  ItemsController* owned = items;
  // `owned` is a local copy of the pointer, so the callback doesn't capture Parts itself. The
  // skills, weapons and summons are captured by reference and have to live as long as the game
  // controller can start a run.
  game.grantEquippedItemSkills = [owned, &skills, &weapons, &summons] {
    for (int i = 0; i < ShopItem::kTypeCount; ++i) {
      // An empty slot and an item that grants no skill both end as a null skill and are skipped.
      // The slots are read anew at each call, so a change of equipment counts from the next run
      // on.
      const ShopItemRef item = owned->EquippedItem(static_cast<ItemType>(i));
      SkillSO* skill = item ? item->ItemTemplate()->SkillGranted() : nullptr;
      if (!skill) continue;
      // The level goes up before the weapons and the summons are told, the same order as on the
      // skill channel. Told first, they would react to the old level. Two equipped items with the
      // same skill go through here twice, so the skill is added twice.
      skills.AddSkill(skill);
      weapons.OnSkillAcquired(skill);
      summons.OnSkillAcquired(skill);
    }
  };
}

void GameScene::Parts::AssembleScreens(GameController& game, PlayerSpawnController& spawner, SkillManager& skills) {
  // Built and registered first, which puts it beneath the screens that follow. Moving a block in
  // this method changes what covers what, even if the wiring stays the same.
  UILevelScreen& levelScreen = UILevelScreen::Build(*canvas);
  levelScreen.BindChannels(*this);
  ui->RegisterScreen(UILevelScreen::kScreenName, levelScreen);
  levelHud = &levelScreen;

  levelUp = &UILevelUpScreen::Build(*canvas);
  // The screen has no way here to find the manager itself, so it is handed over before
  // registration. The same pattern of build, wire, register is repeated below.
  levelUp->skillManager = &skills;
  levelUp->BindChannels(*this);
  ui->RegisterScreen(UILevelUpScreen::kScreenName, *levelUp);
  ui->RegisterScreen(UISpecialSkillsScreen::kScreenName, UISpecialSkillsScreen::Build(*canvas));

  UILevelContinueScreen& continueScreen = UILevelContinueScreen::Build(*canvas);
  continueScreen.BindChannels(*this);
  continueScreen.levelController = level;
  // The screen gets a function instead of the ads controller. What should happen after the
  // advertisement travels along as `onWatched` and is moved on, so the screen needn't know who
  // plays it.
  continueScreen.playRewardedAd = [](std::function<void()> onWatched) {
    AdsController::PlayRewardedVideoAd(std::move(onWatched));
  };
  ui->RegisterScreen(UILevelContinueScreen::kScreenName, continueScreen);
  UILevelVictoryScreen& victory = UILevelVictoryScreen::Build(*canvas);
  victory.levelController = level;
  ui->RegisterScreen(UILevelVictoryScreen::kScreenName, victory);
  ui->RegisterScreen(UIRestartLevelScreen::kScreenName, UIRestartLevelScreen::Build(*canvas));

  UIWorldSelectScreen& worlds = UIWorldSelectScreen::Build(*canvas);
  worlds.levelController = level;
  worlds.gameController = &game;
  // The bar is an optional part of a screen, so its pointer is tested before the channels are
  // bound. The other menus with a bar do the same.
  if (worlds.topBar) worlds.topBar->BindChannels(*this);
  ui->RegisterScreen(UIWorldSelectScreen::kScreenName, worlds);
  UICharacterSelectScreen& heroes = UICharacterSelectScreen::Build(*canvas);
  heroes.spawnController = &spawner;
  heroes.levelController = level;
  ui->RegisterScreen(UICharacterSelectScreen::kScreenName, heroes);
  heroMenu = &UIHeroMenuScreen::Build(*canvas);
  if (heroMenu->topBar) heroMenu->topBar->BindChannels(*this);
  ui->RegisterScreen(UIHeroMenuScreen::kScreenName, *heroMenu);
  allItems = &UIAllItemsScreen::Build(*canvas);
  if (allItems->topBar) allItems->topBar->BindChannels(*this);
  ui->RegisterScreen(UIAllItemsScreen::kScreenName, *allItems);
  // Build takes a plain list of pointers, so one is gathered from the owning list in `content`.
  // The vector is local, but the treasures it points to live as long as Parts.
  std::vector<const ShopTreasure*> treasures;
  for (const auto& treasure : content.treasures) treasures.push_back(treasure.get());
  shopMenu = &UIShopMenu::Build(*canvas, treasures);
  if (shopMenu->topBar) shopMenu->topBar->BindChannels(*this);
  // The offers exist only after the menu is built, so each one gets its own copy of the
  // advertisement callback here.
  for (UIShopTresureElement* offer : shopMenu->TresureElements) {
    offer->playRewardedAd = [](std::function<void()> onWatched) { AdsController::PlayRewardedVideoAd(std::move(onWatched)); };
  }
  ui->RegisterScreen(UIShopMenu::kScreenName, *shopMenu);
  std::vector<const PremiumShopItemSO*> packs;
  for (const auto& pack : content.coinPacks) packs.push_back(pack.get());
  ui->RegisterScreen(UIBuyCoinsScreen::kScreenName, UIBuyCoinsScreen::Build(*canvas, packs));
  ui->RegisterScreen(UIPauseOverlay::kScreenName, UIPauseOverlay::Build(*canvas));
  settings = &UISettingsScreen::Build(*canvas);
  settings->privacyPolicyUrl = content.scene.privacyPolicyUrl;
  // Both callbacks capture nothing and go to static functions of LanguageController. They stay
  // valid whichever scene objects come and go.
  settings->currentLanguage = [] { return LanguageController::GetCurrentLanguage(); };
  settings->cycleLanguage = [](int step) { return LanguageController::CycleLocalization(step); };
  if (UIDevMenu* dev = settings->devMenu) {
    devMenu = dev;
    // This is the channel the `skill` command raises too, so a skill sent through it reaches the
    // skills, weapons and summons in the listener order described above.
    dev->skillSelectedEvent = &skillSelected;
    dev->skillManager = &skills;
    dev->databaseController = database;
    // Read once for each assembly. A changed variable or file therefore takes effect when the
    // scene is built again, not while it runs. An empty hash keeps the menu shut.
    dev->passwordHash = DeveloperPasswordHash();
  }
  ui->RegisterScreen(UISettingsScreen::kScreenName, *settings);
  ui->RegisterScreen(UINoInternetConnection::kScreenName, UINoInternetConnection::Build(*canvas));
  canvas->gameObject().AddComponent<PauseKeys>();
  // The menus' backdrops drift in real time, also while the game is held.
  for (const UIImage* backdrop : {worlds.Background, heroes.Background, heroMenu->Background, allItems->Background, shopMenu->Background}) {
    // The shared material is registered, not the image. A screen built without a backdrop is
    // passed over.
    if (backdrop) ui->scrollableMaterials.push_back(backdrop->material);
  }
  // Over every screen, from the first frame on.
  title = &UITitleOverlay::Build(*canvas);
}

namespace {

// The item has to be the owned object itself and not a copy, because IsEquipped is asked by
// address. A copy with equal values could come out as not equipped.
nlohmann::json ItemJson(const ShopItem& item, const ItemsController& items) {
  return {{"template", item.ItemTemplate()->ID()},
          {"rarity", ItemRarityName(item.Rarity())},
          {"level", item.Level()},
          {"equipped", items.IsEquipped(&item)},
          {"isNew", item.IsNew()},
          {"attack", item.AttackModifier()},
          {"defence", item.DefenceModifier()},
          {"hp", item.HpModifier()}};
}

// A missing label reads as empty text, so the dump can't tell it from a label that is there but
// blank. This keeps the callers free of null tests.
std::string TextOf(const UIText* label) { return label ? label->text : std::string(); }

// Active in the hierarchy means that the object and its parents are switched on. A button inside a
// closed panel therefore counts as hidden even if it is itself active.
bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

// The item list and its panels, as a player sees them.
nlohmann::json ItemsScreenJson(const UIAllItemsScreen& screen, const ItemsController* items) {
  nlohmann::json shown;
  shown["view"] = screen.View();
  shown["title"] = TextOf(screen.TitleLabel);
  // Without a chosen category the value is null, not an empty text, so a script can tell "no
  // filter" from a named one.
  shown["category"] = screen.currentCategory ? nlohmann::json(ItemTypeName(*screen.currentCategory)) : nlohmann::json();
  nlohmann::json tiles = nlohmann::json::array();
  if (screen.ItemHolderContent) {
    // The names are taken in child order, which is the order of the list's content. An empty list,
    // or a screen without a holder, gives an empty array.
    for (const Transform* child : screen.ItemHolderContent->children()) tiles.push_back(child->gameObject().name);
  }
  shown["tiles"] = tiles;
  // The key `details` is present only while the panel shows. A reader must treat its absence as a
  // closed panel, and the same holds for `sold` and `upgraded` below.
  if (const UIItemDetailsTab* details = screen.ItemDetailsTab; details && Shown(&details->gameObject())) {
    nlohmann::json d;
    // The item is named by its index in the collection, which matches the places in the dump's
    // `items` array. Without an item or a controller it is -1.
    d["item"] = items && details->currentItem ? items->IndexOf(details->currentItem.get()) : -1;
    d["name"] = TextOf(details->nameLabel);
    d["level"] = TextOf(details->levelLabel);
    d["attack"] = TextOf(details->attackLabel);
    d["defence"] = TextOf(details->defenceLabel);
    d["hp"] = TextOf(details->hpLabel);
    d["equipShown"] = Shown(details->equipButton);
    d["unequipShown"] = Shown(details->unequipButton);
    d["upgradeShown"] = Shown(details->upgradeButton);
    // A price is printed only while its confirmation group shows, otherwise empty text. This keeps
    // a price left in a hidden label from passing for an open question to the player.
    d["sellPrice"] = Shown(details->confirmSellGroup) ? TextOf(details->sellPrizeLabel) : "";
    const UIItemUpgradeGroup* upgrade = details->confirmUpgradeGroup;
    d["upgradePrice"] = upgrade && Shown(&upgrade->gameObject()) ? TextOf(upgrade->upgradePrizeLabel) : "";
    shown["details"] = d;
  }
  if (const UIItemSoldTab* sold = screen.ItemSoldTab; sold && Shown(&sold->gameObject())) {
    shown["sold"] = {{"name", TextOf(sold->nameLabel)}, {"price", TextOf(sold->sellPrizeLabel)}};
  }
  if (const UIItemUpgradedTab* upgraded = screen.ItemUpgradedTab; upgraded && Shown(&upgraded->gameObject())) {
    shown["upgraded"] = {{"before", TextOf(upgraded->nameLabelOld)}, {"after", TextOf(upgraded->nameLabelNew)}};
  }
  return shown;
}

}  // namespace

// Adds saves, hero choice, items and the hero menu to `state`, then passes it on to AddShopToDump.
// It writes into the object AddToDump has already filled, so a key used in both places would be
// overwritten.
void GameScene::AddProgressToDump(const Parts& p, nlohmann::json& state) {
  nlohmann::json save;
  // Each value has a fallback for a missing database: false, 0 or empty text. The keys are thus
  // present in either case and two dumps can be compared key by key.
  save["loaded"] = p.database && p.database->dbInitLoaded();
  save["version"] = p.database ? p.database->SaveVersion() : 0;
  save["writes"] = p.database ? p.database->Writes() : 0;
  // The name in the data folder: the same on every machine, so dumps compare byte for byte.
  save["file"] = p.database ? std::filesystem::path(p.database->runtimePath).filename().string() : "";
  save["outcome"] = p.database ? p.database->LoadOutcome() : "";
  state["save"] = save;
  const Character* hero = PlayerSpawnController::SelectedCharacter;
  state["selectedCharacter"] = hero ? hero->name : "";
  nlohmann::json owned = nlohmann::json::array();
  nlohmann::json equipped = nlohmann::json::object();
  if (p.items) {
    // Pushed in index order, so an item's place in this array equals its index. Both `equipped`
    // and the details panel refer to items by that number.
    for (int i = 0; i < p.items->OwnedItemsCount(); ++i) owned.push_back(ItemJson(*p.items->GetOwnedItem(i), *p.items));
    for (int t = 0; t < ShopItem::kTypeCount; ++t) {
      const ItemType type = static_cast<ItemType>(t);
      // Empty slots are left out of the object. A slot holding the third item of the collection
      // appears as its type name with the value 2.
      if (const ShopItemRef item = p.items->EquippedItem(type)) equipped[ItemTypeName(type)] = p.items->IndexOf(item.get());
    }
  }
  state["items"] = owned;
  state["equipped"] = equipped;
  if (p.heroMenu && Shown(&p.heroMenu->gameObject())) {
    nlohmann::json menu;
    menu["hero"] = TextOf(p.heroMenu->PreviewedHeroName);
    menu["attack"] = TextOf(p.heroMenu->AttackLabel);
    menu["defence"] = TextOf(p.heroMenu->DefenceLabel);
    menu["hp"] = TextOf(p.heroMenu->HPLabel);
    nlohmann::json slots = nlohmann::json::object();
    for (int t = 0; t < ShopItem::kTypeCount; ++t) {
      const std::size_t i = static_cast<std::size_t>(t);
      // A slot counts as filled when its transform has children, meaning something was placed
      // inside it. This reports what the menu displays, which can be checked against `equipped`
      // above.
      slots[ItemTypeName(static_cast<ItemType>(t))] = {
          {"filled", p.heroMenu->Slots[i] && !p.heroMenu->Slots[i]->children().empty()},
          {"newMark", Shown(p.heroMenu->SlotIndicators[i])}};
    }
    menu["slots"] = slots;
    state["heroMenu"] = menu;
  }
  if (p.allItems && Shown(&p.allItems->gameObject())) state["itemsScreen"] = ItemsScreenJson(*p.allItems, p.items);
  AddShopToDump(p, state);
}

void GameScene::AddShopToDump(const Parts& p, nlohmann::json& state) {
  nlohmann::json shop;
  shop["storeReady"] = p.shop && p.shop->StoreReady();
  // Without a shop controller the value is 0, the same as for a chest with no wait left.
  // `storeReady` is likewise false in that case.
  shop["smallAvailableIn"] = p.shop ? p.shop->GetChestAvailableAtTime("SmallTreasure").count() : 0;
  shop["bigAvailableIn"] = p.shop ? p.shop->GetChestAvailableAtTime("BigTreasure").count() : 0;
  nlohmann::json pending = nlohmann::json::array();
  // Asked of the store service directly, not of the shop controller, so pending purchases are
  // listed even if no controller exists.
  for (const Purchase& purchase : StoreService::PendingPurchases()) {
    pending.push_back({{"product", purchase.productId}, {"transaction", purchase.transactionId}});
  }
  shop["pendingPurchases"] = pending;
  shop["overlay"] = StoreService::IsShowing();
  if (p.shopMenu && Shown(&p.shopMenu->gameObject())) {
    nlohmann::json offers = nlohmann::json::object();
    for (const UIShopTresureElement* offer : p.shopMenu->TresureElements) {
      // Offers are keyed by the name of their object, so those names have to differ or a later
      // offer replaces an earlier one. The countdown is empty text whenever its label is hidden.
      offers[offer->gameObject().name] = {{"cost", TextOf(offer->costLabel)},
                                          {"countdown", offer->adTimeLabel && Shown(&offer->adTimeLabel->gameObject())
                                                            ? TextOf(offer->adTimeLabel)
                                                            : ""},
                                          {"freeShown", Shown(offer->adButton)}};
    }
    shop["offers"] = offers;
    const UIOpenChestTab* tab = p.shopMenu->OpenChestTab;
    if (tab && Shown(&tab->gameObject())) {
      // `items` is how many the chest gave and `shown` how far their display has got, so a script
      // can follow the opening step by step. The whole entry is missing while the tab is closed.
      shop["opening"] = {{"treasure", tab->currentTresure ? tab->currentTresure->name : ""},
                         {"items", static_cast<int>(tab->items.size())},
                         {"shown", tab->itemsShown},
                         {"itemName", tab->itemNameLabel && Shown(&tab->itemNameLabel->gameObject()) ? TextOf(tab->itemNameLabel) : ""},
                         {"continueShown", Shown(tab->continueButton)}};
    }
  }
  state["shop"] = shop;
  nlohmann::json events = nlohmann::json::array();
  const std::vector<std::string> sent = AnalyticsService::Events();
  // Keeps the last 50 events so that a long session doesn't swell the dump. With 53 events it
  // starts at index 3, with 20 at index 0. The size test is needed because 20 - 50 in an unsigned
  // type would wrap to a huge index.
  for (std::size_t i = sent.size() > 50 ? sent.size() - 50 : 0; i < sent.size(); ++i) events.push_back(sent[i]);
  state["analyticsEvents"] = events;
  nlohmann::json reminders = nlohmann::json::array();
  for (const ScheduledNotification& n : NotificationService::Scheduled()) {
    // Printed with an offset of 0 minutes, so the machine's time zone doesn't change the text. The
    // clock below is printed the same way.
    reminders.push_back({{"id", n.id}, {"title", n.title}, {"fireTime", FormatIso8601(n.fireTime, 0)}});
  }
  state["notifications"] = reminders;
  state["clock"] = FormatIso8601(WallClock::Now(), 0);
  if (const UISettingsScreen* settings = p.settings) {
    const UIDevMenu* dev = p.devMenu;
    // The first match wins, so the order of the tests decides if two tabs were active at once.
    // With the screen closed no tab is looked at, and the dump gets null.
    const char* tab = !Shown(&settings->gameObject())                   ? nullptr
                      : Shown(settings->GameOptionsTab)                 ? "options"
                      : Shown(settings->DevMenuPasswordTab)             ? "password"
                      : dev && Shown(dev->DevMenuTab)                   ? "developer"
                                                                        : nullptr;
    nlohmann::json skills = nlohmann::json::array();
    if (dev && dev->SkillDropdown) {
      // The options are copied in dropdown order, so `devSkill` below can be read as an index into
      // this list. It is -1 when there is no dropdown.
      for (const std::string& option : dev->SkillDropdown->options) skills.push_back(option);
    }
    // What was typed into the password is never part of the dump.
    state["settings"] = {{"tab", tab ? nlohmann::json(tab) : nlohmann::json()},
                         {"soundCross", Shown(settings->SoundCross)},
                         {"musicCross", Shown(settings->MusicCross)},
                         {"language", TextOf(settings->LanguageLabel)},
                         {"version", TextOf(settings->VersionLabel)},
                         {"taps", settings->clickNumber},
                         {"devLog", dev ? TextOf(dev->actionsLog) : ""},
                         {"devSkills", skills},
                         {"devSkill", dev && dev->SkillDropdown ? dev->SkillDropdown->value() : -1},
                         {"lastOpenedUrl", Browser::Opened().empty() ? nlohmann::json() : nlohmann::json(Browser::Opened().back())}};
  }
  // The full list of opened pages stands here whether or not the settings screen exists; its
  // `lastOpenedUrl` repeats just the newest entry.
  state["openedUrls"] = Browser::Opened();
  if (const AudioController* audio = AudioController::instance) {
    // An empty name means nothing is playing, and null says so more clearly than an empty text
    // would.
    const auto orNull = [](const std::string& name) { return name.empty() ? nlohmann::json() : nlohmann::json(name); };
    state["audio"] = {{"device", AudioDevice::kind() == AudioDeviceKind::Mixer ? "mixer" : "silent"},
                      {"musicOn", AudioController::MusicOn},
                      {"sfxOn", AudioController::SFXOn},
                      {"music", orNull(audio->CurrentTrack())},
                      {"playlist", audio->currentMusicArray()},
                      {"player", orNull(audio->PlayingOn(audio->playerSfxSource()))},
                      {"pickup", orNull(audio->PlayingOn(audio->pickupSfxSource()))},
                      {"damage", orNull(audio->PlayingOn(audio->damageSfxSource()))},
                      {"independent", audio->IndependentPlaying()}};
  }
}

// Parts exists from construction on, so the other methods can follow `parts_` without a test even
// before Build; it is the pointers inside that may be null.
GameScene::GameScene() : parts_(std::make_unique<Parts>()) {}

// Defaulted here because deleting Parts needs its full definition, which is in this file.
GameScene::~GameScene() = default;

// The reference points into the current Parts. A reload replaces that object, so callers must ask
// again afterwards and not keep it.
const GameChannels& GameScene::Channels() const { return *parts_; }

// The steps depend on each other: the save data is read against the loaded content, and assembly
// uses both. Any failure returns its text before an object is created, so on an error the scene
// holds nothing from this call.
std::string GameScene::Build(Engine& engine) {
  // Remembered first, even if a later step fails, so that Reload has an engine to build with.
  engine_ = &engine;
  std::string error;
  // Loading is skipped when the `ui` atlas is already there, so a reload needn't read the pictures
  // again while they are still held.
  if (!SpriteLibrary::HasAtlas("ui") && !SpriteLibrary::LoadAllAtlases(Paths::ContentPath("sprites"), &error)) {
    return "cannot load sprites: " + error;
  }
  // The content gets the addresses of both channels before it is loaded. They belong to this Parts
  // object, so they have to be set again after each reload; old addresses would point into freed
  // memory.
  parts_->content.levelRestarted = &parts_->levelRestarted;
  parts_->content.experienceCollected = &parts_->experienceCollected;
  error = LoadContent(Paths::ContentDir(), parts_->content);
  if (!error.empty()) return error;
  error = LoadSaveData(Paths::ContentDir(), parts_->content, parts_->saveData);
  if (!error.empty()) return error;
  // The screens write their fixed texts as they are built; the game starts in its start language.
  Localization::SetLanguage(GameController::kStartLanguage);
  parts_->Assemble(engine.scene());
  return {};
}

std::string GameScene::Reload() {
  // Guards a reload before the first Build, when there is no engine to dereference.
  if (!engine_) return "the scene was never built";
  // The debug option outlives a reload; everything else starts as in a fresh process.
  const bool allLevelsUnlocked = GameController::AllLevelsUnlockedDebugOption;
  // Objects go before the static state is reset, so nothing in the scene is still alive when the
  // classes forget what they shared. Swapping the two would let dying objects meet state that has
  // already been reset.
  engine_->scene().Clear();
  ClassState::ResetAll();
  // ResetAll sets static values back, so the option was saved above and is put back only after it.
  // Restored any earlier, it would be lost again.
  GameController::AllLevelsUnlockedDebugOption = allLevelsUnlocked;
  // The old records go only now: the objects that pointed at them are gone.
  parts_ = std::make_unique<Parts>();
  // If this fails, the old scene is already gone and the new Parts has null pointers. There is no
  // way back to the previous state, and the error text is what the caller gets.
  return Build(*engine_);
}

void GameScene::AfterFrame() {
  // A request made during a frame is served after the frame's step, once the updates have
  // finished. Reloading inside the step would destroy the very objects whose code is running.
  // Without a request nothing happens.
  if (!SceneReload::TakeRequest()) return;
  // A failed reload is logged and the session goes on without the scene, since this method has no
  // way to return an error.
  if (const std::string error = Reload(); !error.empty()) Debug::LogError("The scene could not be loaded again: " + error);
}

void GameScene::OnQuit() {
  // The session calls this last, after the final dump of a recording, so this save isn't part of
  // the recorded state. The database is missing if the last build failed.
  if (parts_->database) parts_->database->SaveNow();
}

bool GameScene::WantsQuit() const {
  // Escape on the world map leaves the game, as the back button of a phone does on its first screen.
  const UIController* ui = parts_->ui;
  // Escape counts only in the frame it goes down and only if PauseKeys hasn't used it already.
  // Without that test one press could both serve the pause keys and end the game. With no active
  // screen the answer is no.
  return Input::GetKeyDown(KeyCode::Escape) && !PauseKeys::UsedEscapeThisFrame() && ui && ui->ActiveScreen() &&
         *ui->ActiveScreen() == ScreenNames::kUIWorldSelectScreen;
}

void GameScene::Draw(RenderDevice& device) {
  // Taken from the current engine and not from `engine_`. The world is drawn before the interface,
  // which therefore lies over it.
  Scene& scene = Engine::Current().scene();
  // Under a menu's solid backdrop the world is hidden: it is not drawn, nor its pictures loaded for it.
  if (parts_->levelCamera && !UISystem::CoversScreen(scene)) device.DrawScene(scene, *parts_->levelCamera);
  UISystem::Draw(scene, device);
}

// Collects the state in one pass without changing the game, falling back to neutral values for
// missing objects. Live values come from Parts' pointers, the rest from static members of the
// controllers. The progress and shop parts are added at the end.
void GameScene::AddToDump(nlohmann::json& state) const {
  const Parts& p = *parts_;
  // Without an active screen the key is missing altogether, unlike most values here, which get a
  // default.
  if (p.ui && p.ui->ActiveScreen()) state["activeScreen"] = *p.ui->ActiveScreen();
  state["levelRunning"] = LevelController::LevelRunning;
  state["levelIndex"] = p.level ? p.level->CurrentLevelIndex : 0;
  // The list of worlds is tested before the current one is asked for its id; with no worlds the id
  // is empty text.
  state["levelId"] = p.level && !p.level->gameLevels.empty() ? p.level->CurrentLevelID() : "";
  state["levelTimer"] = Round4(LevelController::LevelTimer);
  state["kills"] = LevelController::LevelEnemiesKilled;
  state["lastLevelWon"] = LevelController::LastLevelWon;
  // Held in a local because the distance to the nearest enemy is measured from it further down, so
  // both values belong to the same position.
  const Vector3 at = PlayerMovementController::PlayerPosition;
  nlohmann::json hero;
  hero["x"] = Round4(at.x);
  hero["y"] = Round4(at.y);
  // The cast cuts off any fraction instead of rounding. A hero at 0.6 would print as 0 here while
  // still being above zero.
  hero["hp"] = p.player ? static_cast<int>(p.player->CurrentHP()) : 0;
  hero["maxHp"] = static_cast<int>(PlayerController::MaxHP);
  hero["level"] = PlayerController::CurrentLevel();
  hero["exp"] = PlayerController::CurrentExp();
  hero["expNext"] = p.player ? p.player->ExpForNextLevel() : 0;
  state["hero"] = hero;
  state["gold"] = PlayerController::CurrentGold();
  state["rank"] = PlayerController::CurrentRank();
  state["rankProgress"] = PlayerController::currentRankProgress;
  // The size of the whole list: allied dogs and dead enemies still in it are counted too. The list
  // may not exist, which gives 0.
  state["enemies"] = EnemyController::enemies ? EnemyController::enemies->size() : 0;
  nlohmann::json stats = nlohmann::json::object();
  for (const FloatPlayerStatistic* s : PlayerController::playerStatistics) {
    // Empty entries are skipped. The name is the key, so of two statistics with the same name the
    // later one would remain.
    if (s) stats[s->name] = Round4(s->GetValue());
  }
  state["stats"] = stats;
  nlohmann::json best = nlohmann::json::object();
  for (const auto& [id, seconds] : LevelController::bestTimes) best[id] = Round4(seconds);
  state["bestTimes"] = best;
  nlohmann::json unlocked = nlohmann::json::object();
  if (p.level) {
    // Each world is asked for its state now, so the dump shows the effect of any option that
    // Unlocked takes into account.
    for (LevelSO* world : p.level->gameLevels) unlocked[world->LevelID] = world->Unlocked();
  }
  state["unlocked"] = unlocked;

  nlohmann::json skills = nlohmann::json::object();
  for (const auto& skill : p.content.skills) skills[skill->Id] = skill->SkillLevel;
  state["skills"] = skills;
  nlohmann::json weapons;
  weapons["shown"] = WeaponsController::isWeaponShown;
  weapons["axeTimer"] = p.axe ? Round4(p.axe->CurrentTimer()) : 0.0;
  weapons["hatchetsInFlight"] = p.hatchets ? p.hatchets->InFlight() : 0;
  weapons["pizzaCycleStep"] = p.pizzas ? p.pizzas->CycleStep() : 0;
  weapons["goodLightOn"] = GoodLightController::AuraShown();
  int dogs = 0;
  if (EnemyController::enemies) {
    // Dogs are counted in the enemy list because allies are kept in the same one, told apart by
    // IsAlly.
    for (const Enemy* enemy : *EnemyController::enemies) dogs += enemy->IsAlly() ? 1 : 0;
  }
  weapons["dogs"] = dogs;
  // How close the horde is: the distance from the hero to the nearest living enemy (null with none about).
  nlohmann::json nearest = nullptr;
  if (EnemyController::enemies) {
    // -1 stands for "none found yet", which works because a distance is never negative. With
    // enemies at 5, 3 and 4 the value goes from -1 to 5, then to 3, and stays there.
    float closest = -1;
    for (const Enemy* enemy : *EnemyController::enemies) {
      if (enemy->IsAlly() || enemy->IsDead()) continue;
      // Measured in the plane of the ground; a difference in depth doesn't count.
      const float d = Vector2::Distance(enemy->transform().position().xy(), at.xy());
      if (closest < 0 || d < closest) closest = d;
    }
    // Still below zero means that no living enemy was met, and `nearest` keeps its null.
    if (closest >= 0) nearest = Round4(closest);
  }
  state["nearestEnemy"] = nearest;
  state["weapons"] = weapons;
  Scene& scene = Engine::Current().scene();
  state["stars"] = Experience::CountActive(scene);
  const Experience::Following following = Experience::CountFollowing(scene);
  state["starsFollowing"] = following.count;
  state["oldestFollowing"] = Round4(following.oldestSeconds);
  nlohmann::json chests = nlohmann::json::array();
  // A chest placed this frame starts intact on the next one.
  for (const PickupChest* chest : scene.FindComponents<PickupChest>()) {
    const Vector3 place = chest->transform().position();
    chests.push_back({{"x", Round4(place.x)},
                      {"y", Round4(place.y)},
                      {"intact", !chest->started() || chest->PlayerCanDamage()},
                      {"empty", chest->WasEmpty()}});
  }
  state["chests"] = chests;
  state["adLoaded"] = AdsController::adLoaded();
  state["adLoading"] = AdsController::adLoading();
  state["adShowing"] = AdsController::adShowing();
  nlohmann::json visible = nlohmann::json::array();
  bool paused = false;
  if (p.ui) {
    for (const std::string& name : p.ui->VisibleScreens()) {
      visible.push_back(name);
      // Paused is worked out from the visible screens, not from the clock: it is true while the
      // pause overlay or the settings are among them.
      paused = paused || name == UIPauseOverlay::kScreenName || name == UISettingsScreen::kScreenName;
    }
  }
  state["visibleScreens"] = visible;
  state["paused"] = paused;
  state["hudShown"] = p.levelHud && p.levelHud->HudShown();
  state["lowHealthEdge"] = p.levelHud && p.levelHud->DangerShown();
  state["title"] = p.title && p.title->Shown();
  nlohmann::json offers = nlohmann::json::array();
  if (p.levelUp) {
    // An offer without a skill becomes null and isn't dropped, so the position in the array still
    // matches the position on the screen.
    for (const SkillSO* offer : p.levelUp->Offers()) offers.push_back(offer ? nlohmann::json(offer->Id) : nlohmann::json());
  }
  state["levelUpOffers"] = offers;
  // The chosen language, and the one the texts are in (the start-up sets English until the saved choice loads).
  state["language"] = {{"name", LanguageController::CurrentLocalization()},
                       {"shown", LanguageController::GetCurrentLanguage()},
                       {"row", LanguageController::selectedLanguage},
                       {"tables", Localization::CurrentLanguage()}};
  AddProgressToDump(p, state);
}

namespace {

// The `world ID` command: a run of that world starts as the world map's play button starts one, whether the
// world is open or not (each launch is a new player, so this is how a script reaches the later worlds).
std::string StartWorld(LevelController* level, UIController* ui, const std::string& id) {
  // Tested before the search, since the list of worlds belongs to this controller.
  if (!level) return "there are no worlds";
  for (std::size_t i = 0; i < level->gameLevels.size(); ++i) {
    // Ids are compared exactly, case included. If two worlds shared an id, the first one would be
    // started.
    if (level->gameLevels[i]->LevelID != id) continue;
    PlayerSpawnController::CheckIfCharacterSpawned();
    // Chosen before the run state resets, as the play button does: the ground and the waves set themselves
    // up from the world chosen when the restart is heard.
    level->StartLevel(static_cast<int>(i));
    // Found in the scene because Parts keeps no pointer to the game controller. The scene is
    // assembled with one, and the first is used.
    const std::vector<GameController*> games = Engine::Current().scene().FindComponents<GameController>();
    if (games.empty()) return "there is no game controller to prepare the run";
    games.front()->ReloadMainScene();
    if (ui) ui->ShowUIScreen(ScreenNames::kUILevelScreen);
    return {};
  }
  return "unknown world " + QuoteInput(id);
}

// The `horde N` command: N enemies of the current world's first kind, on a spiral round the hero from a little
// beyond its reach outwards, as a crowd that has closed in (for measuring memory and drawing with a full screen).
std::string SpawnHorde(const std::vector<std::string>& words) {
  constexpr int kMaxHorde = 10000;
  const std::string usage = "usage: horde N (a whole number from 1 to " + std::to_string(kMaxHorde) + ")";
  if (words.size() != 2) return usage;
  const std::string& text = words[1];
  // Five characters are enough for 10000 and keep stoi far from overflow: 99999 still converts and
  // then fails the range test. Signs, spaces and decimal points aren't digits and are turned away,
  // while leading zeros pass, so 007 means 7.
  const bool digits = !text.empty() && text.size() <= 5 &&
                      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Text that isn't a number becomes 0, which the range test below rejects with the same message
  // as a real 0.
  const int count = digits ? std::stoi(text) : 0;
  if (count < 1 || count > kMaxHorde) return "horde: " + QuoteInput(text) + " is not a whole number from 1 to " +
                                             std::to_string(kMaxHorde);
  const LevelController* level = LevelController::Instance;
  const LevelSO* world = level ? level->CurrentLevel() : nullptr;
  // Each part is tested before the next is read, because front() on an empty list is undefined.
  // The first kind of the first pattern is the one used below.
  if (!world || world->LevelSpawnPatterns.empty() || world->LevelSpawnPatterns.front()->Enemies.empty()) {
    return std::string("horde: the current world has no enemies");
  }
  // Checked before the first spawn, so a refused command leaves no partial crowd behind.
  if (!LevelController::LevelRunning || !EnemyController::Instance) return std::string("horde: no run is going on");
  EnemyTemplateSO* kind = world->LevelSpawnPatterns.front()->Enemies.front();
  constexpr float kGoldenAngle = 2.39996323f;
  const Vector3 hero = PlayerMovementController::PlayerPosition;
  for (int i = 0; i < count; ++i) {
    // The square root keeps the crowd evenly dense, since the area grows with the count. The first
    // enemy stands 1.5 from the hero, number 100 at 1.5 + 0.2 * 10 = 3.5, and the last of 10000 at
    // about 21.5.
    const float radius = 1.5f + 0.2f * std::sqrt(static_cast<float>(i));
    // Turning by the golden angle each time, about 137.5 degrees, keeps neighbours in the sequence
    // apart and avoids visible spokes. No randomness is involved, so the same position and count
    // give the same places.
    const float angle = kGoldenAngle * static_cast<float>(i);
    EnemyController::Instance->SpawnEnemy(kind, hero + Vector3{radius * std::cos(angle), radius * std::sin(angle), 0},
                                          1);
  }
  return {};
}

}  // namespace

// The `item TEMPLATE RARITY LEVEL` command: the item joins the collection as one from a treasure does.
static std::string GiveItem(ItemsController* items, const std::vector<std::string>& words) {
  // The command's own name is one of the words, so three arguments make four. Each check returns
  // before anything is created, so a faulty command leaves the collection as it was.
  if (words.size() != 4) return "usage: item TEMPLATE RARITY LEVEL";
  if (!items) return "there is no items controller";
  if (!items->FindTemplate(words[1])) return "unknown item template " + QuoteInput(words[1]);
  const std::optional<ItemRarity> rarity = TryItemRarity(words[2]);
  if (!rarity) return QuoteInput(words[2]) + " is not a valid rarity (Normal, Good, Best, Rare or Legendary)";
  const std::string& text = words[3];
  constexpr int kMaxItemLevel = 1000000;
  int level = 0;
  // Seven characters fit the limit of 1000000, and the largest such number, 9999999, still fits an
  // int. The upper limit is then enforced by the range test.
  const bool digits = !text.empty() && text.size() <= 7 &&
                      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits) level = std::stoi(text);
  // `digits` is tested first, so for text that isn't a number the level of 0 is never taken for
  // what was typed.
  if (!digits || level < 1 || level > kMaxItemLevel) {
    return "the level must be a whole number from 1 to " + std::to_string(kMaxItemLevel) + ", got " + QuoteInput(text);
  }
  items->CreateItem(words[1], *rarity, level, true, true);
  return {};
}

// The result has three meanings: no value when the first word isn't a command of this scene, empty
// text on success, and any other text as the error. A new command has to keep to this, or a
// failure would pass for success.
std::optional<std::string> GameScene::RunCommand(const std::vector<std::string>& words) {
  if (!words.empty() && words[0] == "item") return GiveItem(parts_->items, words);
  if (!words.empty() && words[0] == "clock") {
    if (words.size() != 2) return std::string("usage: clock +SECONDS|-SECONDS");
    std::string problem;
    // The step may go forwards or backwards. The parser's explanation in `problem` is used only
    // when it returns no value.
    const std::optional<std::chrono::seconds> step = ParseClockStep(words[1], &problem);
    if (!step) return "clock: " + problem;
    WallClock::Advance(*step);
    return std::string();
  }
  if (!words.empty() && words[0] == "reset-progress") {
    if (words.size() != 1) return std::string("usage: reset-progress");
    if (!parts_->database) return std::string("there is no save database");
    // As the developer menu does it: the progress goes, then the scene is loaded again.
    parts_->database->ResetProgress();
    // Done at once, without waiting for AfterFrame. It replaces `parts_`, so a pointer taken from
    // it earlier must not be used afterwards. Reload's empty text serves directly as the command's
    // success.
    return Reload();
  }
  if (!words.empty() && words[0] == "type") {
    // Keyboard text into the focused text field, as the keyboard's text events bring it (words joined by one space).
    if (words.size() < 2) return std::string("usage: type TEXT");
    std::string text = words[1];
    // The line was split into words before it came here, so a run of several spaces in the
    // original can't be restored.
    for (std::size_t i = 2; i < words.size(); ++i) text += " " + words[i];
    Input::QueueText(std::move(text));
    return std::string();
  }
  if (!words.empty() && words[0] == "language") {
    if (words.size() != 2) return std::string("usage: language NAME");
    LanguageController::SetLocalization(words[1]);
    return std::string();
  }
  if (!words.empty() && words[0] == "horde") return SpawnHorde(words);
  if (!words.empty() && words[0] == "world") {
    if (words.size() != 2) return std::string("usage: world ID");
    return StartWorld(parts_->level, parts_->ui, words[1]);
  }
  // The last command, so any other first word ends here as "not mine". An empty list does too,
  // which is why it is tested before words[0] is read.
  if (words.empty() || words[0] != "skill") return std::nullopt;
  if (words.size() != 2) return std::string("usage: skill ID");
  for (const auto& skill : parts_->content.skills) {
    if (skill->Id == words[1]) {
      // Raised on the shared channel and not given to the skill manager directly, so the weapons
      // and the summons react as well.
      parts_->skillSelected.RaiseEvent(skill.get());
      return std::string();
    }
  }
  return "unknown skill " + QuoteInput(words[1]);
}

}  // namespace hb::app

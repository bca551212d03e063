#include "app/content.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "app/record_reader.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_spawn_pattern_so.hpp"
#include "enemies/enemy_template_so.hpp"
#include "level/level_so.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_library.hpp"
#include "platform/sprite_renderer.hpp"
#include "player/character.hpp"
#include "presentation/animation_controller.hpp"
#include "presentation/frame_animation_so.hpp"

namespace hb::app {

Content::Content() = default;
Content::~Content() = default;

namespace {

constexpr int kHeroLayer = 3;
constexpr int kPlayerZoneLayer = 7;
constexpr int kGroundSortingOrder = -100;
constexpr int kShadowSortingOrder = -10;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Everything the loaders share: the content being filled and where records are read from.
struct Loader {
  Content& content;
  std::string dir;

  std::string FilePath(const std::string& name) const { return (std::filesystem::path(dir) / name).string(); }
  std::string Shown(const std::string& name) const { return (std::filesystem::path(dir).filename() / name).string(); }

  // The frames "<art>_<key>_0", "_1", ... of an atlas, as a frame animation of this content.
  const FrameAnimationSO* Animation(const RecordReader& at, const std::string& art, const std::string& key, bool loop,
                                    float fps) {
    std::vector<const Sprite*> frames;
    const std::string prefix = art + "_" + Lower(key) + "_";
    for (int i = 0;; ++i) {
      const Sprite* frame = SpriteLibrary::Find(prefix + std::to_string(i));
      if (!frame) break;
      frames.push_back(frame);
    }
    if (frames.empty()) at.FailAt("art", "no sprite frames named '" + prefix + "0'");
    content.animations.push_back(std::make_unique<FrameAnimationSO>(art + "_" + key, std::move(frames), fps, loop));
    return content.animations.back().get();
  }

  const Sprite* SpriteNamed(const RecordReader& at, const std::string& key) const {
    const std::string name = at.String(key);
    const Sprite* sprite = SpriteLibrary::Find(name);
    if (!sprite) at.FailAt(key, "no sprite named '" + name + "'");
    return sprite;
  }

  struct KeyedAnimation {
    std::string key;
    const FrameAnimationSO* animation;
  };

  std::vector<KeyedAnimation> Animations(const RecordReader& body, const std::vector<std::string>& looping,
                                         const std::vector<std::string>& once) {
    const std::string art = body.String("art");
    const float fps = body.Float("fps");
    if (fps <= 0) body.FailAt("fps", "must be above 0");
    std::vector<KeyedAnimation> result;
    for (const std::string& key : looping) result.push_back({key, Animation(body, art, key, true, fps)});
    for (const std::string& key : once) result.push_back({key, Animation(body, art, key, false, fps)});
    return result;
  }

  static void AddShadow(GameObject& root, const Sprite* shadow, float alpha, float scale) {
    GameObject& shadowObject = CreateObject("Shadow", &root.transform());
    SpriteRenderer& renderer = shadowObject.AddComponent<SpriteRenderer>();
    renderer.sprite = shadow;
    renderer.color = {1, 1, 1, alpha};
    renderer.sortingOrder = kShadowSortingOrder;
    shadowObject.transform().SetLocalScale({scale, scale, 1});
  }

  // The root's animator, every keyed animation drawn on `renderer`, which starts on the first frame.
  static AnimationController& AddAnimator(GameObject& root, SpriteRenderer& renderer,
                                          const std::vector<KeyedAnimation>& animations) {
    renderer.sprite = animations.front().animation->AnimationFrames().front();
    AnimationController& animator = root.AddComponent<AnimationController>();
    for (const KeyedAnimation& a : animations) {
      animator._animations[a.key]._animationSetups.push_back({&renderer, a.animation});
    }
    return animator;
  }

  ObjectTemplate EnemyBody(const RecordReader& body, const std::string& name) {
    const auto animations = Animations(body, {"Movement", "Idle"}, {"Damaged", "Death"});
    const Vector2 size = body.Vec2("collider");
    const Vector2 offset = body.Vec2("colliderOffset");
    const float mass = body.Float("mass");
    const Sprite* shadow = SpriteLibrary::Find("demo/shadow");
    const float shadowScale = body.Float("shadowScale");
    return {name, [=](GameObject& root) {
              root.tag = Enemy::kEnemyTag;
              root.layer = IDamagable::kLayer;
              Rigidbody2D& rb = root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
              rb.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
              rb.SetMass(mass);
              root.AddComponent<BoxCollider2D>(size).SetOffset(offset);
              AddShadow(root, shadow, 0.45f, shadowScale);
              GameObject& visuals = CreateObject("Visuals", &root.transform());
              SpriteRenderer& renderer = visuals.AddComponent<SpriteRenderer>();
              AnimationController& animator = AddAnimator(root, renderer, animations);
              Enemy& enemy = root.AddComponent<Enemy>();
              enemy.myAnimator = &animator;
              enemy.enemyVisualsObject = &visuals;
            }};
  }

  ObjectTemplate HeroBody(const RecordReader& body, const std::string& name) {
    const auto animations = Animations(body, {"Idle", "Movement"}, {"Attack", "Damaged", "Death"});
    const float radius = body.Float("collider");
    const float attractionRadius = body.Float("attractionRadius");
    const float mass = body.Float("mass");
    const float damping = body.Float("linearDamping");
    const Sprite* shadow = SpriteLibrary::Find("demo/shadow");
    return {name, [=](GameObject& root) {
              root.tag = Enemy::kPlayerTag;
              root.layer = kHeroLayer;
              Rigidbody2D& rb = root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
              rb.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
              rb.SetMass(mass);
              // A heavy, well-damped body: the horde presses on the hero without shoving it across the field.
              rb.SetLinearDamping(damping);
              root.AddComponent<CircleCollider2D>(radius).SetOffset({0, radius});
              CharacterGO& parts = root.AddComponent<CharacterGO>();

              AddShadow(root, shadow, 0.5f, 1.0f);
              GameObject& rotatable = CreateObject("Rotatable", &root.transform());
              SpriteRenderer& renderer = rotatable.AddComponent<SpriteRenderer>();
              renderer.sortingOrder = 1;
              AddAnimator(root, renderer, animations);
              parts.Rotatable = &rotatable;

              GameObject& zone = CreateObject("AttractionZone", &root.transform());
              zone.layer = kPlayerZoneLayer;
              CircleCollider2D& zoneCollider = zone.AddComponent<CircleCollider2D>(attractionRadius);
              zoneCollider.SetTrigger(true);
              parts.AttractionZoneCollider = &zoneCollider;

              GameObject& spawnPoint = CreateObject("ProjectileSpawnPoint", &rotatable.transform());
              spawnPoint.transform().SetLocalPosition({0.3f, 0.55f, 0});
              parts.ProjectileSpawnPont = &spawnPoint;
              // The weapons fill these in when they arrive; until then they stay hidden.
              for (GameObject** slot : {&parts.WeaponGFX, &parts.WeaponAoE, &parts.GoodLightSkillObject,
                                        &parts.FlyingPizzaSkillObject}) {
                GameObject& holder = CreateObject("Weapon", &root.transform());
                holder.SetActive(false);
                *slot = &holder;
              }
              parts.WeaponGFX->name = "WeaponGFX";
              parts.WeaponAoE->name = "WeaponAoE";
              parts.GoodLightSkillObject->name = "GoodLight";
              parts.FlyingPizzaSkillObject->name = "FlyingPizza";
            }};
  }

  ObjectTemplate PreviewBody(const RecordReader& body, const std::string& name) {
    const Sprite* sprite = SpriteNamed(body, "sprite");
    return {name, [=](GameObject& root) { root.AddComponent<SpriteRenderer>().sprite = sprite; }};
  }

  // A ground tile: a square of the world's small tiles, picked by a seed so every tile looks different.
  ObjectTemplate GroundTile(const RecordReader& tile, Vector2 tileSize, const std::string& name) {
    const std::string atlas = tile.String("atlas");
    const int seed = tile.Int("seed");
    const int grid = tile.Int("grid");
    if (grid < 1 || grid > 8) tile.FailAt("grid", "must be between 1 and 8");
    std::vector<const Sprite*> pieces;
    for (int i = 0;; ++i) {
      const Sprite* piece = SpriteLibrary::Find(atlas + "/tile_" + std::to_string(i));
      if (!piece) break;
      pieces.push_back(piece);
    }
    if (pieces.empty()) tile.FailAt("atlas", "no sprites named '" + atlas + "/tile_0'");
    const Vector2 pieceSize = pieces.front()->worldSize();
    const Vector2 scale{tileSize.x / (pieceSize.x * static_cast<float>(grid)),
                        tileSize.y / (pieceSize.y * static_cast<float>(grid))};
    return {name, [=](GameObject& root) {
              uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1u;
              for (int iy = 0; iy < grid; ++iy) {
                for (int ix = 0; ix < grid; ++ix) {
                  state = state * 1664525u + 1013904223u;
                  GameObject& piece = CreateObject("Piece", &root.transform());
                  const float half = static_cast<float>(grid - 1) / 2.0f;
                  piece.transform().SetLocalPosition({(static_cast<float>(ix) - half) * pieceSize.x * scale.x,
                                                      (static_cast<float>(iy) - half) * pieceSize.y * scale.y, 0});
                  piece.transform().SetLocalScale({scale.x, scale.y, 1});
                  SpriteRenderer& r = piece.AddComponent<SpriteRenderer>();
                  r.sprite = pieces[(state >> 8) % pieces.size()];
                  r.sortingOrder = kGroundSortingOrder;
                }
              }
            }};
  }

  void LoadScene() {
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/scene.json"), Shown("records/scene.json"));
    const RecordReader r(json, Shown("records/scene.json"), "");
    SceneValues& s = content.scene;
    s.enemyBaseSpeed = r.Float("enemyBaseSpeed");
    s.maxEnemyDistance = r.Float("maxEnemyDistance");
    s.startingGoldAmount = r.Int("startingGoldAmount");
    s.cameraSize = r.Float("cameraSize");
    s.cameraSizeChangeTime = r.Float("cameraSizeChangeTime");
    s.InstantLevelUpMode = r.Bool("InstantLevelUpMode");
    s.allyDogTemplate = r.String("allyDogTemplate");
    if (s.cameraSize <= 0) r.FailAt("cameraSize", "must be above 0");
  }

  static StarType StarTypeFrom(const RecordReader& r, const std::string& key) {
    const std::string name = r.String(key);
    static const std::pair<const char*, StarType> kNames[] = {{"Common", StarType::Common},
                                                              {"Rare", StarType::Rare},
                                                              {"Epic", StarType::Epic},
                                                              {"Legendary", StarType::Legendary}};
    for (const auto& [text, type] : kNames) {
      if (name == text) return type;
    }
    r.FailAt(key, "unknown star kind '" + name + "' (Common, Rare, Epic or Legendary)");
  }

  void LoadEnemies() {
    const std::string shown = Shown("records/enemies.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/enemies.json"), shown);
    const RecordReader root(json, shown, "");
    for (const auto& [name, r] : root.Field("EnemyTemplateSO").Members()) {
      auto t = std::make_unique<EnemyTemplateSO>(name);
      t->EnemyBody = EnemyBody(r.Field("EnemyBody"), name);
      t->Speed = r.Float("Speed");
      t->MaxHP = r.Int("MaxHP");
      t->Attack = r.Float("Attack");
      t->Defense = r.Int("Defense");
      t->EnemyRank = r.Int("EnemyRank");
      t->StarSpawnProbability = r.Float("StarSpawnProbability");
      t->StarSpawnType = StarTypeFrom(r, "StarSpawnType");
      t->MinDistanceToPlayer = r.Float("MinDistanceToPlayer");
      t->IsAlly = r.Bool("IsAlly");
      if (t->MaxHP < 1) r.FailAt("MaxHP", "must be at least 1");
      if (t->StarSpawnProbability < 0 || t->StarSpawnProbability > 1) r.FailAt("StarSpawnProbability", "must be 0 to 1");
      content.enemies[name] = std::move(t);
    }
    if (content.enemies.empty()) root.FailAt("EnemyTemplateSO", "must not be empty");
    const auto ally = content.enemies.find(content.scene.allyDogTemplate);
    if (ally == content.enemies.end() || !ally->second->IsAlly) {
      throw ContentError(Shown("records/scene.json"), "allyDogTemplate",
                         "names no ally in records/enemies.json: '" + content.scene.allyDogTemplate + "'");
    }
    content.allyDog = ally->second.get();
  }

  void LoadWaves() {
    const std::string shown = Shown("records/waves.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/waves.json"), shown);
    const RecordReader root(json, shown, "");
    for (const auto& [name, r] : root.Field("EnemyConstantSpawnPatternSO").Members()) {
      auto w = std::make_unique<EnemyConstantSpawnPatternSO>(name);
      w->SpawnBeginTime = r.Float("SpawnBeginTime");
      w->SpawnEndTime = r.Float("SpawnEndTime");
      w->NewCameraSize = r.Float("NewCameraSize");
      w->DestroyAllOffscreenEnemies = r.Bool("DestroyAllOffscreenEnemies");
      w->EnemiesPerSecond = r.Float("EnemiesPerSecond");
      for (const RecordReader& e : r.Array("Enemies", false)) {
        if (!e.json().is_string()) e.Fail("expected the name of an enemy kind");
        const auto found = content.enemies.find(e.json().get<std::string>());
        if (found == content.enemies.end()) e.Fail("unknown enemy kind '" + e.json().get<std::string>() + "'");
        w->Enemies.push_back(found->second.get());
      }
      if (w->SpawnEndTime < w->SpawnBeginTime) r.FailAt("SpawnEndTime", "is before SpawnBeginTime");
      if (w->NewCameraSize <= 0) r.FailAt("NewCameraSize", "must be above 0");
      content.waves[name] = std::move(w);
    }
  }

  void LoadLevels() {
    const std::string shown = Shown("records/levels.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/levels.json"), shown);
    const RecordReader root(json, shown, "");
    std::set<std::string> ids;
    for (const RecordReader& r : root.Array("LevelSO", false)) {
      auto level = std::make_unique<LevelSO>(r.String("name"));
      level->LevelID = r.String("LevelID");
      if (!ids.insert(level->LevelID).second) r.FailAt("LevelID", "is used by another world");
      level->UnlockedAtStart = r.Bool("UnlockedAtStart");
      level->SingleTileSize = r.Vec2("SingleTileSize");
      if (level->SingleTileSize.x <= 0 || level->SingleTileSize.y <= 0) r.FailAt("SingleTileSize", "must be above 0");
      const auto tiles = r.Array("LevelTiles");
      if (tiles.size() < 9) r.FailAt("LevelTiles", "needs at least nine tiles to cover the ground around the hero");
      int index = 0;
      for (const RecordReader& t : tiles) {
        LevelTile tile;
        tile.TileTemplate = GroundTile(t.Field("TileTemplate"), level->SingleTileSize,
                                       level->LevelID + "Tile" + std::to_string(index++));
        tile.StartingTilePosition = t.Vec2Int("StartingTilePosition");
        tile.TileCanScroll = t.Bool("TileCanScroll");
        level->LevelTiles.push_back(std::move(tile));
      }
      level->LevelNameLocalizationKey = r.String("LevelNameLocalizationKey");
      level->LevelUIPreviewTemplate = PreviewBody(r.Field("LevelUIPreviewTemplate"), level->LevelID + "Preview");
      level->LevelUIIcon = SpriteNamed(r, "LevelUIIcon");
      level->LevelVictoryTime = r.Float("LevelVictoryTime");
      if (level->LevelVictoryTime <= 0) r.FailAt("LevelVictoryTime", "must be above 0");
      level->LevelCoinsReward = r.Int("LevelCoinsReward");
      for (const RecordReader& w : r.Array("LevelSpawnPatterns", false)) {
        if (!w.json().is_string()) w.Fail("expected the name of a wave");
        const auto found = content.waves.find(w.json().get<std::string>());
        if (found == content.waves.end()) w.Fail("unknown wave '" + w.json().get<std::string>() + "'");
        level->LevelSpawnPatterns.push_back(found->second.get());
      }
      content.levels.push_back(std::move(level));
    }
  }

  void LoadCharacters() {
    const std::string shown = Shown("records/characters.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/characters.json"), shown);
    const RecordReader root(json, shown, "");
    for (const RecordReader& r : root.Array("Character", false)) {
      auto character = std::make_unique<Character>(r.String("name"));
      character->CharacterTemplate = HeroBody(r.Field("CharacterTemplate"), character->name);
      character->UIPreviewTemplate = PreviewBody(r.Field("UIPreviewTemplate"), character->name + "Preview");
      character->NameLocalizationKey = r.String("NameLocalizationKey");
      content.characters.push_back(std::move(character));
    }
  }

  // Localisation tables: every Localization/<Language>.json is a flat object of key to text.
  void LoadLocalization() {
    const std::filesystem::path folder = std::filesystem::path(dir) / "Localization";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      const std::string shown = Shown("Localization/" + file.filename().string());
      const nlohmann::json json = RecordReader::ParseFile(file.string(), shown);
      const RecordReader root(json, shown, "");
      std::map<std::string, std::string> table;
      for (const auto& [key, value] : root.Members()) {
        if (!value.json().is_string()) value.Fail("expected a text");
        table[key] = value.json().get<std::string>();
      }
      Localization::LoadTable(file.stem().string(), std::move(table));
    }
  }
};

}  // namespace

std::string LoadContent(const std::string& contentDir, Content& content) {
  Loader loader{content, contentDir};
  try {
    loader.LoadScene();
    loader.LoadEnemies();
    loader.LoadWaves();
    loader.LoadLevels();
    loader.LoadCharacters();
    loader.LoadLocalization();
  } catch (const ContentError& e) {
    return e.what();
  } catch (const nlohmann::json::exception& e) {
    return std::string("content: ") + e.what();
  }
  return {};
}

}  // namespace hb::app

#include "app/content.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <filesystem>
#include <set>

#include "app/record_reader.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_spawn_pattern_so.hpp"
#include "enemies/enemy_template_so.hpp"
#include "level/level_so.hpp"
#include "pickups/bomb_pickup.hpp"
#include "pickups/coin_pickup.hpp"
#include "pickups/experience.hpp"
#include "pickups/health_pickup.hpp"
#include "pickups/in_level_star_pickup.hpp"
#include "pickups/pickup.hpp"
#include "pickups/pickup_chest.hpp"
#include "pickups/pickup_chest_config_so.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/file_io.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/rect_transform.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_library.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/text_renderer.hpp"
#include "platform/trail_renderer.hpp"
#include "platform/ui_graphic.hpp"
#include "player/character.hpp"
#include "player/player_controller.hpp"
#include "presentation/animation_controller.hpp"
#include "presentation/animation_ui_controller.hpp"
#include "presentation/frame_animation_so.hpp"
#include "skills/flying_hatchet.hpp"
#include "skills/flying_pizza.hpp"
#include "skills/player_good_light_animation.hpp"
#include "skills/skill_so.hpp"
#include "skills/weapon.hpp"

namespace hb::app {

Content::Content() = default;
Content::~Content() = default;

namespace {

constexpr int kHeroLayer = 3;
constexpr int kPlayerZoneLayer = 7;
constexpr int kGroundSortingOrder = -100;
constexpr int kGroundEffectSortingOrder = -20;
constexpr int kShadowSortingOrder = -10;
constexpr int kPickupSortingOrder = -5;
constexpr int kProjectileSortingOrder = 5;
constexpr int kDamageTextSortingOrder = 50;
constexpr int kPizzaCount = 5;
constexpr float kPizzaOrbitRadius = 1.25f;

// The art of each star kind, in StarType order; the animation keys are the stars' own.
struct StarArt {
  StarType type;
  const char* art;
};
constexpr StarArt kStarArt[] = {{StarType::Common, "combat/star_green"},
                                {StarType::Rare, "combat/star_blue"},
                                {StarType::Epic, "combat/star_purple"},
                                {StarType::Legendary, "combat/star_gold"}};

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

  // The four star animations under their keys, as the enemy stars and the placed stars play them.
  std::vector<KeyedAnimation> StarAnimations(const RecordReader& at, float fps) {
    std::vector<KeyedAnimation> result;
    for (const StarArt& star : kStarArt) {
      result.push_back({ExperienceData::AnimationKey(star.type), Animation(at, star.art, "Idle", true, fps)});
    }
    return result;
  }

  const Sprite* RequireSprite(const RecordReader& at, const std::string& name) const {
    const Sprite* sprite = SpriteLibrary::Find(name);
    if (!sprite) at.Fail("needs the sprite '" + name + "', which no atlas has");
    return sprite;
  }

  ObjectTemplate EnemyBody(const RecordReader& body, const std::string& name) {
    const auto animations = Animations(body, {"Movement", "Idle"}, {"Damaged", "Death"});
    const auto stars = StarAnimations(body, body.Float("fps"));
    const Content* c = &content;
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
              GameObject& visuals = CreateObject("Visuals", &root.transform());
              AddShadow(visuals, shadow, 0.45f, shadowScale);  // hidden with the body when it turns into a star
              SpriteRenderer& renderer = visuals.AddComponent<SpriteRenderer>();
              AnimationController& animator = AddAnimator(root, renderer, animations);
              Enemy& enemy = root.AddComponent<Enemy>();
              enemy.myAnimator = &animator;
              enemy.enemyVisualsObject = &visuals;
              // The star it may leave: hidden until the enemy's death turns the object into it.
              GameObject& starObject = CreateObject("Star", &root.transform());
              SpriteRenderer& starRenderer = starObject.AddComponent<SpriteRenderer>();
              starRenderer.sortingOrder = kPickupSortingOrder;
              AnimationController& starAnimator = AddAnimator(starObject, starRenderer, stars);
              starObject.SetActive(false);
              Experience& star = root.AddComponent<Experience>();
              star.myAnimator = &starAnimator;
              star.experienceCollectedEvent = c->experienceCollected;
              enemy.experience = &star;
            }};
  }

  ObjectTemplate HeroBody(const RecordReader& body, const std::string& name) {
    const auto animations = Animations(body, {"Idle", "Movement"}, {"Attack", "Damaged", "Death"});
    const float radius = body.Float("collider");
    const float attractionRadius = body.Float("attractionRadius");
    // The zone's radius is the hero's attraction statistic, in the hero's own measure: the scale turns it into
    // world units for art of this size.
    const float attractionScale = body.Float("attractionScale");
    if (attractionScale <= 0) body.FailAt("attractionScale", "must be above 0");
    const float mass = body.Float("mass");
    const float damping = body.Float("linearDamping");
    const Sprite* shadow = SpriteLibrary::Find("demo/shadow");
    const auto sweep = std::vector<KeyedAnimation>{{"Idle", Animation(body, "combat/axe_aoe", "Idle", false, 24)}};
    const auto aura = std::vector<KeyedAnimation>{{"Idle", Animation(body, "combat/light", "Idle", true, 10)}};
    const Sprite* pizza = RequireSprite(body, "combat/pizza");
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
              zone.tag = Pickup::kAttractionZoneTag;
              zone.transform().SetLocalScale({attractionScale, attractionScale, 1});
              CircleCollider2D& zoneCollider = zone.AddComponent<CircleCollider2D>(attractionRadius);
              zoneCollider.SetTrigger(true);
              parts.AttractionZoneCollider = &zoneCollider;

              GameObject& spawnPoint = CreateObject("ProjectileSpawnPoint", &rotatable.transform());
              spawnPoint.transform().SetLocalPosition({0.3f, 0.55f, 0});
              parts.ProjectileSpawnPont = &spawnPoint;
              AddWeapons(root, parts, sweep, aura, pizza);
            }};
  }

  // The hero's weapons: the axe (its hand-held part is in the hero's own frames, so WeaponGFX only groups
  // what hides with the weapons), the axe's hit area with its sweep over the ground, the good-light aura and
  // the ring of pizzas. All start hidden; the weapons switch them on.
  static void AddWeapons(GameObject& root, CharacterGO& parts, const std::vector<KeyedAnimation>& sweep,
                         const std::vector<KeyedAnimation>& aura, const Sprite* pizza) {
    constexpr float kBodyMiddle = 0.45f;
    GameObject& gfx = CreateObject("WeaponGFX", &root.transform());
    parts.WeaponGFX = &gfx;

    GameObject& area = CreateObject("WeaponAoE", &root.transform());
    area.layer = kWeaponAreaLayer;
    area.transform().SetLocalPosition({0, kBodyMiddle, 0});
    area.AddComponent<BoxCollider2D>(Vector2{2.3f, 1.5f}).SetTrigger(true);
    SpriteRenderer& sweepRenderer = area.AddComponent<SpriteRenderer>();
    sweepRenderer.sortingOrder = kGroundEffectSortingOrder;
    AddAnimator(area, sweepRenderer, sweep)._animationKeyToPlayOnEnable = "Idle";  // a sweep at every swing
    area.SetActive(false);
    parts.WeaponAoE = &area;

    GameObject& light = CreateObject("GoodLight", &root.transform());
    light.layer = kWeaponAreaLayer;
    light.transform().SetLocalPosition({0, 0.3f, 0});
    light.AddComponent<CapsuleCollider2D>(Vector2{2.3f, 1.8f}, CapsuleDirection2D::Horizontal).SetTrigger(true);
    SpriteRenderer& lightRenderer = light.AddComponent<SpriteRenderer>();
    lightRenderer.sortingOrder = kGroundEffectSortingOrder + 1;
    AnimationController& lightAnimator = AddAnimator(light, lightRenderer, aura);
    light.AddComponent<PlayerGoodLightAnimation>().goodLightAnimationController = &lightAnimator;
    light.SetActive(false);
    parts.GoodLightSkillObject = &light;

    GameObject& ring = CreateObject("FlyingPizza", &root.transform());
    ring.transform().SetLocalPosition({0, kBodyMiddle, 0});
    for (int i = 0; i < kPizzaCount; ++i) {
      GameObject& slice = CreateObject("Pizza" + std::to_string(i + 1), &ring.transform());
      slice.layer = kHeroHitLayer;
      const float angle = Mathf::Deg2Rad * (90.0f + 360.0f / kPizzaCount * static_cast<float>(i));
      slice.transform().SetLocalPosition({std::cos(angle) * kPizzaOrbitRadius, std::sin(angle) * kPizzaOrbitRadius, 0});
      SpriteRenderer& r = slice.AddComponent<SpriteRenderer>();
      r.sprite = pizza;
      r.sortingOrder = kProjectileSortingOrder;
      slice.AddComponent<CircleCollider2D>(0.28f).SetTrigger(true);
      slice.AddComponent<FlyingPizza>();
      slice.SetActive(false);
    }
    ring.SetActive(false);
    parts.FlyingPizzaSkillObject = &ring;
  }

  ObjectTemplate HatchetBody(const RecordReader& at) {
    const Sprite* hatchet = RequireSprite(at, "combat/hatchet");
    return {"FlyingHatchet", [=](GameObject& root) {
              root.layer = kHeroHitLayer;
              root.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
              root.AddComponent<CircleCollider2D>(0.22f).SetTrigger(true);
              SpriteRenderer& r = root.AddComponent<SpriteRenderer>();
              r.sprite = hatchet;
              r.sortingOrder = kProjectileSortingOrder;
              TrailRenderer& trail = root.AddComponent<TrailRenderer>();
              trail.time = 0.22f;
              trail.startWidth = 0.26f;
              trail.endWidth = 0.0f;
              trail.startColor = {1.0f, 0.95f, 0.8f, 0.55f};
              trail.endColor = {1.0f, 0.85f, 0.5f, 0.0f};
              trail.sortingOrder = kProjectileSortingOrder - 1;
              root.AddComponent<FlyingHatchet>();
            }};
  }

  static ObjectTemplate DamageTextBody() {
    return {"DamageText", [](GameObject& root) {
              TextRenderer& text = root.AddComponent<TextRenderer>();
              text.fontSize = 0.42f;
              text.outlineWidth = 0.13f;  // thick enough to hold the number over any ground as it fades
              text.sortingOrder = kDamageTextSortingOrder;
            }};
  }

  // A world's picture on the selection screen: an interface image that keeps the sprite's proportions.
  ObjectTemplate PreviewBody(const RecordReader& body, const std::string& name) {
    const Sprite* sprite = SpriteNamed(body, "sprite");
    return {name, [=](GameObject& root) {
              RectOf(root).Stretch();
              UIImage& image = root.AddComponent<UIImage>();
              image.sprite = sprite;
              image.preserveAspect = true;
              image.raycastTarget = false;
            }};
  }

  // A hero on the selection screens: its idle animation as an interface image, in real time (menus pause the game).
  ObjectTemplate HeroPreviewBody(const RecordReader& body, const std::string& name) {
    const FrameAnimationSO* idle = Animation(body, body.String("art"), "Idle", true, body.Float("fps"));
    return {name, [=](GameObject& root) {
              RectOf(root).Stretch();
              UIImage& image = root.AddComponent<UIImage>();
              image.sprite = idle->AnimationFrames().front();
              image.preserveAspect = true;
              image.raycastTarget = false;
              AnimationUIController& animator = root.AddComponent<AnimationUIController>();
              animator._animations["Idle"]._animationSetups.push_back({&image, idle});
              animator._animationKeyToPlayOnEnable = "Idle";
            }};
  }


  // A ground tile: a square of the world's small tiles, picked by a seed so every tile looks different.
  // What stands on a ground tile: chests, and pickups that come back (or not) at every new run.
  struct TileProp {
    const ObjectTemplate* body;
    Vector2 position;
    bool isPickup;
    bool destroyOnLevelRestart;
    bool destroyOnPickup;
  };

  std::vector<TileProp> TileProps(const RecordReader& tile, Vector2 tileSize) const {
    std::vector<TileProp> props;
    auto inside = [&](const RecordReader& at) {
      const Vector2 p = at.Vec2("position");
      if (std::fabs(p.x) > tileSize.x / 2 || std::fabs(p.y) > tileSize.y / 2) at.FailAt("position", "is outside the tile");
      return p;
    };
    for (const RecordReader& c : tile.Array("Chests")) {
      const auto found = content.chestBodies.find(c.String("config"));
      if (found == content.chestBodies.end()) c.FailAt("config", "names no chest in records/pickups.json: '" + c.String("config") + "'");
      props.push_back({found->second.get(), inside(c), false, false, false});
    }
    for (const RecordReader& p : tile.Array("Pickups")) {
      const auto found = content.pickups.find(p.String("template"));
      if (found == content.pickups.end()) p.FailAt("template", "names no pickup in records/pickups.json: '" + p.String("template") + "'");
      props.push_back({found->second.get(), inside(p), true, p.Bool("destroyOnLevelRestart"), p.Bool("destroyOnPickup")});
    }
    return props;
  }

  static void PlaceProps(GameObject& root, const std::vector<TileProp>& props) {
    for (const TileProp& prop : props) {
      GameObject& object = CreateObject(prop.body->name, &root.transform());
      object.transform().SetLocalPosition({prop.position.x, prop.position.y, 0});
      prop.body->build(object);
      if (!prop.isPickup) continue;
      if (Pickup* pickup = object.GetComponent<Pickup>()) {
        pickup->destroyOnLevelRestart = prop.destroyOnLevelRestart;
        pickup->destroyOnPickup = prop.destroyOnPickup;
      }
    }
  }

  ObjectTemplate GroundTile(const RecordReader& tile, Vector2 tileSize, const std::string& name) {
    const std::vector<TileProp> props = TileProps(tile, tileSize);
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
              PlaceProps(root, props);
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

  static HealthPickupType HealthTypeFrom(const RecordReader& r) {
    const std::string name = r.String("healthPickupType");
    if (name == "Percentage") return HealthPickupType::Percentage;
    if (name == "FlatAmount") return HealthPickupType::FlatAmount;
    r.FailAt("healthPickupType", "unknown kind '" + name + "' (Percentage or FlatAmount)");
  }

  ObjectTemplate PickupBody(const RecordReader& r, const std::string& name) {
    const std::string kind = r.String("kind");
    const float fps = r.Float("fps");
    const float radius = r.Float("collider");
    if (fps <= 0) r.FailAt("fps", "must be above 0");
    if (radius <= 0) r.FailAt("collider", "must be above 0");
    const Content* c = &content;
    std::vector<KeyedAnimation> animations;
    std::function<Pickup&(GameObject&, AnimationController&)> add;
    if (kind == "InLevelStarPickup") {
      animations = StarAnimations(r, fps);
      const StarType type = StarTypeFrom(r, "myType");
      add = [c, type](GameObject& root, AnimationController& animator) -> Pickup& {
        InLevelStarPickup& star = root.AddComponent<InLevelStarPickup>();
        star.myAnimator = &animator;
        star.myType = type;
        star.experienceCollectedEvent = c->experienceCollected;
        return star;
      };
    } else {
      animations.push_back({"Idle", Animation(r, r.String("art"), "Idle", true, fps)});
      if (kind == "CoinPickup") {
        const int amount = r.Int("cointAmount");
        if (amount < 0) r.FailAt("cointAmount", "must not be negative");
        add = [amount](GameObject& root, AnimationController& animator) -> Pickup& {
          CoinPickup& coin = root.AddComponent<CoinPickup>();
          coin.cointAmount = amount;
          coin.myAnimator = &animator;
          return coin;
        };
      } else if (kind == "HealthPickup") {
        const HealthPickupType type = HealthTypeFrom(r);
        const float share = r.Float("healthRestoredPercentage");
        const int amount = r.Int("healthRestoredAmount");
        add = [type, share, amount](GameObject& root, AnimationController& animator) -> Pickup& {
          HealthPickup& heart = root.AddComponent<HealthPickup>();
          heart.healthPickupType = type;
          heart.healthRestoredPercentage = share;
          heart.healthRestoredAmount = amount;
          heart.myAnimator = &animator;
          return heart;
        };
      } else if (kind == "BombPickup") {
        add = [](GameObject& root, AnimationController& animator) -> Pickup& {
          BombPickup& bomb = root.AddComponent<BombPickup>();
          bomb.myAnimator = &animator;
          return bomb;
        };
      } else {
        r.FailAt("kind", "unknown pickup kind '" + kind + "' (CoinPickup, HealthPickup, BombPickup or InLevelStarPickup)");
      }
    }
    return {name, [=](GameObject& root) {
              root.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
              root.AddComponent<CircleCollider2D>(radius).SetTrigger(true);
              GameObject& visuals = CreateObject("Visuals", &root.transform());
              SpriteRenderer& renderer = visuals.AddComponent<SpriteRenderer>();
              renderer.sortingOrder = kPickupSortingOrder;
              Pickup& pickup = add(root, AddAnimator(visuals, renderer, animations));
              pickup.LevelRestarted = c->levelRestarted;
            }};
  }

  ObjectTemplate ChestBody(const RecordReader& r, const std::string& name, PickupChestConfigSO* config) {
    const auto animations = Animations(r, {"Idle", "EmptyDestroyed"}, {"Damage", "Death", "Emptied"});
    const Vector2 size = r.Vec2("collider");
    if (size.x <= 0 || size.y <= 0) r.FailAt("collider", "must be above 0");
    const Sprite* shadow = SpriteLibrary::Find("demo/shadow");
    return {name, [=](GameObject& root) {
              root.layer = IDamagable::kLayer;
              root.tag = Enemy::kObstacleTag;  // the horde walks round it
              // Dynamic, so the hatchets' kinematic bodies meet it, and frozen, so nothing pushes it.
              root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic).SetConstraints(RigidbodyConstraints2D::FreezeAll);
              root.AddComponent<BoxCollider2D>(size).SetOffset({0, size.y / 2});
              AddShadow(root, shadow, 0.4f, 1.1f);
              GameObject& visuals = CreateObject("Visuals", &root.transform());
              SpriteRenderer& renderer = visuals.AddComponent<SpriteRenderer>();
              AddAnimator(root, renderer, animations);
              PickupChest& chest = root.AddComponent<PickupChest>();
              chest.pickupChestConfig = config;
              chest.myRenderer = &renderer;
            }};
  }

  void LoadPickups() {
    const std::string shown = Shown("records/pickups.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/pickups.json"), shown);
    const RecordReader root(json, shown, "");
    for (const auto& [name, r] : root.Field("Pickups").Members()) {
      content.pickups[name] = std::make_unique<ObjectTemplate>(PickupBody(r, name));
    }
    for (const auto& [name, r] : root.Field("PickupChestConfigSO").Members()) {
      auto config = std::make_unique<PickupChestConfigSO>(name);
      config->MaxHP = r.Int("MaxHP");
      if (config->MaxHP < 1) r.FailAt("MaxHP", "must be at least 1");
      config->RefreshTime = r.Float("RefreshTime");
      config->EmptyChestProbabilityWeight = r.Int("EmptyChestProbabilityWeight");
      if (config->EmptyChestProbabilityWeight < 0) r.FailAt("EmptyChestProbabilityWeight", "must not be negative");
      for (const RecordReader& e : r.Array("ChestLootConfig")) {
        const auto found = content.pickups.find(e.String("PickupTemplate"));
        if (found == content.pickups.end()) {
          e.FailAt("PickupTemplate", "names no pickup of this file: '" + e.String("PickupTemplate") + "'");
        }
        PickupChestLootElement loot;
        loot.PickupTemplate = *found->second;
        loot.PickupProbabilityWeight = e.Int("PickupProbabilityWeight");
        if (loot.PickupProbabilityWeight < 0) e.FailAt("PickupProbabilityWeight", "must not be negative");
        config->ChestLootConfig.push_back(std::move(loot));
      }
      content.chestBodies[name] = std::make_unique<ObjectTemplate>(ChestBody(r, name, config.get()));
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

  void LoadSkills() {
    const std::string shown = Shown("records/skills.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/skills.json"), shown);
    const RecordReader root(json, shown, "");
    const std::set<std::string> statistics = StatisticNames();
    std::set<std::string> names;
    for (const RecordReader& r : root.Array("SkillSO", false)) {
      auto skill = std::make_unique<SkillSO>(r.String("name"));
      if (!names.insert(skill->name).second) r.FailAt("name", "is used by another skill");
      skill->Id = r.String("Id");
      skill->NameLocalizationKey = r.String("NameLocalizationKey");
      skill->DescriptionLocalizationKey = r.String("DescriptionLocalizationKey");
      skill->SkillType = SkillTypeFrom(r);
      skill->Icon = SpriteNamed(r, "Icon");
      skill->ModifiedStatistic = r.String("ModifiedStatistic");
      if (!statistics.contains(skill->ModifiedStatistic)) {
        r.FailAt("ModifiedStatistic", "names no statistic of the hero: '" + skill->ModifiedStatistic + "'");
      }
      skill->ModifierName = r.String("ModifierName");
      skill->ModifierType = ModifierTypeFrom(r);
      for (const RecordReader& v : r.Array("ModifierValues", false)) {
        if (!v.json().is_number()) v.Fail("expected a number");
        skill->ModifierValues.push_back(v.json().get<float>());
      }
      skill->_maxLevel = r.Int("_maxLevel");
      if (skill->_maxLevel < 1) r.FailAt("_maxLevel", "must be at least 1");
      if (static_cast<int>(skill->ModifierValues.size()) < skill->_maxLevel) {
        r.FailAt("ModifierValues", "has " + std::to_string(skill->ModifierValues.size()) +
                                       " values, fewer than _maxLevel (" + std::to_string(skill->_maxLevel) + ")");
      }
      content.skills.push_back(std::move(skill));
    }
  }

  static std::set<std::string> StatisticNames() {
    std::set<std::string> names;
    for (const FloatPlayerStatistic* s : PlayerController::AllStatistics()) names.insert(s->name);
    return names;
  }


  void LoadWeapons() {
    const std::string shown = Shown("records/weapons.json");
    const nlohmann::json json = RecordReader::ParseFile(FilePath("records/weapons.json"), shown);
    const RecordReader root(json, shown, "");
    const RecordReader all = root.Field("Weapon");
    for (const char* name : {"Axe", "FlyingHatchet", "FlyingPizza", "GoodLight"}) {
      const RecordReader r = all.Field(name);
      auto weapon = std::make_unique<Weapon>(name);
      weapon->AttackDelay = r.Float("AttackDelay");
      if (weapon->AttackDelay <= 0) r.FailAt("AttackDelay", "must be above 0");
      content.weapons[name] = std::move(weapon);
    }
    content.hatchetTemplate = std::make_unique<ObjectTemplate>(HatchetBody(all));
    content.damageTextTemplate = std::make_unique<ObjectTemplate>(DamageTextBody());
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
      character->UIPreviewTemplate = HeroPreviewBody(r.Field("UIPreviewTemplate"), character->name + "Preview");
      character->NameLocalizationKey = r.String("NameLocalizationKey");
      content.characters.push_back(std::move(character));
    }
  }

  // Localisation tables: every Localization/*.csv (see localization.hpp for the format).
  void LoadLocalization() {
    const std::filesystem::path folder = std::filesystem::path(dir) / "Localization";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (entry.path().extension() == ".csv") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      const std::string shown = Shown("Localization/" + file.filename().string());
      std::string problem;
      const std::optional<std::string> text = ReadTextFile(file.string(), &problem);
      if (!text) throw ContentError(shown, "(file)", "cannot be read: " + problem);
      const std::string error = Localization::LoadCsv(*text);
      if (!error.empty()) throw ContentError(shown, "(file)", error);
    }
  }
};

}  // namespace

std::string LoadContent(const std::string& contentDir, Content& content) {
  Loader loader{content, contentDir};
  try {
    loader.LoadScene();
    loader.LoadPickups();
    loader.LoadEnemies();
    loader.LoadWaves();
    loader.LoadLevels();
    loader.LoadCharacters();
    loader.LoadSkills();
    loader.LoadWeapons();
    loader.LoadLocalization();
  } catch (const ContentError& e) {
    return e.what();
  } catch (const nlohmann::json::exception& e) {
    return std::string("content: ") + e.what();
  }
  return {};
}

}  // namespace hb::app

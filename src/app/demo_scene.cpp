/*
 * Builds a small playable test arena and reports its state as JSON. Build loads the sprites, then
 * creates the camera, ground, walls, trigger zone, hero, crates, coin and reset button, keeping
 * references to what it needs later in one Parts object. From then on the components attached
 * there do the work: steering sets the hero's velocity, the zone records who is inside, the camera
 * eases after the hero, and the button calls Parts::Reset. Draw paints the scene and then the
 * overlay, while AddToDump reads the same Parts, so both depend on Build having filled it.
 */
#include "app/demo_scene.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "app/dump_numbers.hpp"
#include "platform/camera.hpp"
#include "platform/clickable.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/paths.hpp"
#include "platform/renderer.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_library.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/time.hpp"
#include "platform/trail_renderer.hpp"
#include "platform/tween.hpp"
#include "presentation/animation_controller.hpp"

namespace hb::app {
namespace {

constexpr float kHeroSpeed = 4.5f;
constexpr float kTileSize = 2.56f;
constexpr int kTilesAcross = 11;
// Half the inner width of the arena: 2.56 * 11 / 2 = 14.08 to the edge of the ground, less 0.6,
// gives 13.48. The walls' inner faces stand at this distance, so the hero stops short of the last
// tile's edge.
constexpr float kArenaHalf = kTileSize * kTilesAcross / 2.0f - 0.6f;
// Shared by the hit test in ResetButton and the drawing in DrawOverlay, so the picture and the
// pressable area stay together.
constexpr Rect kResetRect{390, 110, 300, 100};

const Vector2 kHeroStart{0, -2};
// Build makes one crate per entry in this order, and Reset uses the same index to send each one
// back, so the two must stay in step.
const Vector2 kCrateStarts[] = {{-1.8f, 0.6f}, {1.6f, 0.2f}, {0.0f, 1.8f}, {-2.8f, -3.4f}, {2.9f, -2.2f}};

// Steers the hero with W A S D (or the arrows) and picks its animation.
class HeroSteering : public Component {
 public:
  void Start() override {
    body_ = gameObject().GetComponent<Rigidbody2D>();
    // The controller sits on the "Body" child, not on the hero itself, hence the search through
    // the children.
    animation_ = gameObject().GetComponentInChildren<AnimationController>();
    animation_->PlayAnimation("Idle", true);
  }

  void Update() override {
    Vector2 direction;
    if (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::Up)) direction.y += 1;
    if (Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::Down)) direction.y -= 1;
    if (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::Right)) direction.x += 1;
    if (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::Left)) direction.x -= 1;
    // Opposite keys cancel to zero. Normalizing keeps diagonals at the same speed: (1, 1) becomes
    // about (0.71, 0.71), so the hero moves at 4.5 rather than about 6.4.
    direction = direction.Normalized();
    body_->SetVelocity(direction * kHeroSpeed);
    const bool moving = direction.SqrMagnitude() > 0;
    // With purely vertical movement the hero keeps the facing it had last.
    if (moving && direction.x != 0) {
      // Facing left is the right-facing art turned half about y.
      transform().SetLocalEulerAngles({0, direction.x < 0 ? 180.0f : 0.0f, 0});
    }
    animation_->PlayAnimation(moving ? "Movement" : "Idle", true);
  }

 private:
  Rigidbody2D* body_ = nullptr;
  AnimationController* animation_ = nullptr;
};

// Reports what enters and leaves its trigger.
class ZoneWatcher : public Component {
 public:
  // Names of the objects now in the zone, kept sorted by the set, so the overlay and the dump list
  // them in a stable order. Objects are told apart by name alone, which is why Build numbers the
  // crates.
  std::set<std::string> inside;
  // Counts entries and exits together: one pass through the zone adds 2.
  int events = 0;

  void OnTriggerEnter2D(Collider2D& other) override {
    const std::string& name = other.gameObject().name;
    inside.insert(name);
    ++events;
    Debug::Log(name + " entered the zone");
  }

  void OnTriggerExit2D(Collider2D& other) override {
    const std::string& name = other.gameObject().name;
    inside.erase(name);
    ++events;
    Debug::Log(name + " left the zone");
  }
};

// Keeps the camera on the hero, easing after it.
class CameraFollow : public Component {
 public:
  Ref<GameObject> target;
  // Runs in LateUpdate so that it follows the position the hero has after the frame's Update
  // calls.
  void LateUpdate() override {
    if (!target) return;
    const Vector3 at = transform().position();
    const Vector3 goal = target->transform().position();
    // The share of the remaining distance covered this frame, independent of frame rate: at 1/60 s
    // it is 1 - e^-0.1, about 0.095, and two such steps cover as much as one of 1/30 s. Depth
    // stays as it was, so the camera keeps its distance from the sprites.
    const float t = 1.0f - std::exp(-6.0f * Time::deltaTime());
    transform().SetPosition({at.x + (goal.x - at.x) * t, at.y + (goal.y - at.y) * t, at.z});
  }
};

// A screen button drawn over the world; the pointer or the harness presses it.
class ResetButton : public Clickable {
 public:
  std::function<void()> onClick;
  void Update() override {
    // The interactable check belongs to the pointer path; a direct call to PerformClick goes
    // straight to onClick.
    if (Input::GetPointerDown() && kResetRect.Contains(Input::pointerPosition()) && IsInteractable()) PerformClick();
  }
  void PerformClick() override {
    if (onClick) onClick();
  }
};

// Collects numbered sprites from 0 to count - 1: "coin_" with 8 gives "demo/coin_0" to
// "demo/coin_7".
std::vector<const Sprite*> Frames(const std::string& prefix, int count) {
  std::vector<const Sprite*> frames;
  for (int i = 0; i < count; ++i) frames.push_back(SpriteLibrary::Get("demo/" + prefix + std::to_string(i)));
  return frames;
}

nlohmann::json Position(const GameObject& object) {
  const Vector3 p = object.transform().position();
  return {Round4(p.x), Round4(p.y)};
}

}  // namespace

struct DemoScene::Parts {
  // Owns the animations that the controllers refer to by plain pointer, so it must outlive their
  // use. Holding them by unique_ptr keeps those pointers valid when the vector grows.
  std::vector<std::unique_ptr<FrameAnimationSO>> animations;
  Ref<GameObject> hero;
  std::vector<Ref<GameObject>> crates;
  Ref<ZoneWatcher> zone;
  Ref<SpriteRenderer> coin;
  Ref<GameObject> zoneRing;
  Ref<Camera> camera;
  int resets = 0;

  const FrameAnimationSO* Animation(const std::string& name, std::vector<const Sprite*> frames, float fps) {
    animations.push_back(std::make_unique<FrameAnimationSO>(name, std::move(frames), fps, true));
    return animations.back().get();
  }

  // Puts the hero and the surviving crates back at their starts. Velocities are cleared too, or a
  // body pushed just before the reset would slide away from its start. The zone's event count is
  // left running.
  void Reset() {
    ++resets;
    Rigidbody2D* heroBody = hero->GetComponent<Rigidbody2D>();
    heroBody->SetPosition(kHeroStart);
    heroBody->SetVelocity({0, 0});
    for (std::size_t i = 0; i < crates.size(); ++i) {
      if (!crates[i]) continue;
      Rigidbody2D* body = crates[i]->GetComponent<Rigidbody2D>();
      body->SetPosition(kCrateStarts[i]);
      body->SetVelocity({0, 0});
    }
    Debug::Log("Demo reset");
  }

  void DrawOverlay(RenderDevice& device) {
    // The panel and button pictures are optional: if the sprite is not found, the text is still
    // drawn.
    if (const Sprite* panel = SpriteLibrary::Find("demo/panel")) {
      device.DrawSprite(*panel, {90, 1660, 900, 220}, {1, 1, 1, 0.85f});
    }
    device.DrawText("HORDEBREAK", {540, 1800}, 96, Color::Hex(0xFFD35A));
    device.DrawText("engine demo  -  W A S D to move", {540, 1715}, 40, Color::Hex(0xF4F1E8));
    std::string inside = "zone: empty";
    if (zone && !zone->inside.empty()) {
      inside = "zone:";
      for (const std::string& name : zone->inside) inside += " " + name;
    }
    device.DrawText(inside, {540, 290}, 42, Color::Hex(0x7FF0E0));
    if (const Sprite* button = SpriteLibrary::Find("demo/button")) device.DrawSprite(*button, kResetRect);
    device.DrawText("RESET", kResetRect.Center(), 48, Color::White());
  }

  void Draw(RenderDevice& device) {
    if (camera) device.DrawScene(Engine::Current().scene(), *camera);
    DrawOverlay(device);
  }
};

DemoScene::DemoScene() : parts_(std::make_unique<Parts>()) {}
// Defined here, where Parts is a complete type, because unique_ptr needs that to delete it.
DemoScene::~DemoScene() = default;

std::string DemoScene::Build(Engine& engine) {
  std::string error;
  // Must come first, since the objects below look up their sprites while being built. On failure
  // the message is returned before anything is created; an empty string means success.
  if (!SpriteLibrary::LoadAllAtlases(Paths::ContentPath("sprites"), &error)) return "cannot load sprites: " + error;
  Parts& p = *parts_;
  Scene& scene = engine.scene();

  GameObject& cameraObject = scene.CreateObject("MainCamera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().SetPosition({kHeroStart.x, kHeroStart.y, -10});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 7.0f;
  camera.backgroundColor = Color::Hex(0x2C3A23);
  p.camera = &camera;

  GameObject& demo = scene.CreateObject("Demo");
  GameObject& ground = scene.CreateObject("Ground", &demo.transform());
  for (int ix = 0; ix < kTilesAcross; ++ix) {
    for (int iy = 0; iy < kTilesAcross; ++iy) {
      GameObject& tile = scene.CreateObject("Tile", &ground.transform());
      // Centres the grid on the origin: half is 5, so tile centres run from -12.8 to 12.8.
      const float half = (kTilesAcross - 1) / 2.0f;
      tile.transform().SetPosition({(ix - half) * kTileSize, (iy - half) * kTileSize, 0});
      SpriteRenderer& r = tile.AddComponent<SpriteRenderer>();
      r.sprite = SpriteLibrary::Get("demo/ground_tile");
      r.sortingOrder = -100;
    }
  }
  // Walls keep everything on the ground.
  for (int side = 0; side < 4; ++side) {
    GameObject& wall = scene.CreateObject("Wall", &demo.transform());
    const bool vertical = side < 2;
    const float sign = side % 2 == 0 ? 1.0f : -1.0f;
    wall.transform().SetPosition(vertical ? Vector3{sign * (kArenaHalf + 0.5f), 0, 0}
                                          : Vector3{0, sign * (kArenaHalf + 0.5f), 0});
    wall.AddComponent<BoxCollider2D>(vertical ? Vector2{1, kArenaHalf * 2 + 2} : Vector2{kArenaHalf * 2 + 2, 1});
  }

  GameObject& zoneObject = scene.CreateObject("Zone", &demo.transform());
  zoneObject.transform().SetPosition({0, 3.0f, 0});
  CircleCollider2D& zoneTrigger = zoneObject.AddComponent<CircleCollider2D>(1.25f);
  zoneTrigger.SetTrigger(true);
  p.zone = &zoneObject.AddComponent<ZoneWatcher>();
  GameObject& ring = scene.CreateObject("Ring", &zoneObject.transform());
  SpriteRenderer& ringRenderer = ring.AddComponent<SpriteRenderer>();
  ringRenderer.sprite = SpriteLibrary::Get("demo/zone");
  ringRenderer.sortingOrder = -50;
  p.zoneRing = &ring;
  Transform* ringTransform = &ring.transform();
  // Pulses the ring between its starting scale and 1.12, 0.9 s each way, without end. The ring is
  // a child of the zone, so the trigger's radius does not pulse with it. The lambdas hold a plain
  // Transform pointer, so the link to the ring's renderer matters: it ties the tween to that
  // object's life.
  Tweens::To([ringTransform] { return ringTransform->localScale().x; },
             [ringTransform](float s) { ringTransform->SetLocalScale({s, s, 1}); }, 1.12f, 0.9f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetLink(ringRenderer);

  GameObject& hero = scene.CreateObject("Hero", &demo.transform());
  hero.transform().SetPosition({kHeroStart.x, kHeroStart.y, 0});
  Rigidbody2D& heroBody = hero.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
  // Without this, off-centre contact with a crate would spin the hero and tilt its picture.
  heroBody.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  heroBody.SetMass(4);
  hero.AddComponent<CircleCollider2D>(0.38f).SetOffset({0, 0.3f});
  GameObject& shadow = scene.CreateObject("Shadow", &hero.transform());
  SpriteRenderer& shadowRenderer = shadow.AddComponent<SpriteRenderer>();
  shadowRenderer.sprite = SpriteLibrary::Get("demo/shadow");
  shadowRenderer.sortingOrder = -1;
  shadowRenderer.color = {1, 1, 1, 0.55f};
  GameObject& body = scene.CreateObject("Body", &hero.transform());
  SpriteRenderer& heroRenderer = body.AddComponent<SpriteRenderer>();
  heroRenderer.sprite = SpriteLibrary::Get("demo/hero_idle_0");
  TrailRenderer& trail = hero.AddComponent<TrailRenderer>();
  trail.time = 0.35f;
  trail.startWidth = 0.35f;
  trail.startColor = {1.0f, 0.95f, 0.7f, 0.35f};
  // Same colour as the start with zero alpha, so the tail fades out without changing tint.
  trail.endColor = {1.0f, 0.95f, 0.7f, 0.0f};
  trail.sortingOrder = -2;
  AnimationController& heroAnimation = body.AddComponent<AnimationController>();
  // The keys "Idle" and "Movement" must match the names HeroSteering plays.
  heroAnimation._animations["Idle"]._animationSetups.push_back(
      {&heroRenderer, p.Animation("HeroIdle", Frames("hero_idle_", 4), 6)});
  heroAnimation._animations["Movement"]._animationSetups.push_back(
      {&heroRenderer, p.Animation("HeroWalk", Frames("hero_walk_", 6), 12)});
  hero.AddComponent<HeroSteering>();
  p.hero = &hero;

  int index = 0;
  for (const Vector2 start : kCrateStarts) {
    // Tested before index is raised, so with five starts just index 2 is a barrel: the names are
    // Crate1, Crate2, Barrel3, Crate4 and Crate5.
    const bool barrel = index % 3 == 2;
    GameObject& crate = scene.CreateObject((barrel ? "Barrel" : "Crate") + std::to_string(++index), &demo.transform());
    crate.transform().SetPosition({start.x, start.y, 0});
    Rigidbody2D& crateBody = crate.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    // Damping brings a pushed crate to rest instead of letting it glide on.
    crateBody.SetLinearDamping(4);
    crateBody.SetMass(2);
    if (barrel) {
      crate.AddComponent<CircleCollider2D>(0.38f);
    } else {
      crate.AddComponent<BoxCollider2D>(Vector2{0.86f, 0.86f});
    }
    SpriteRenderer& r = crate.AddComponent<SpriteRenderer>();
    r.sprite = SpriteLibrary::Get(barrel ? "demo/barrel" : "demo/crate");
    p.crates.emplace_back(&crate);
  }

  GameObject& coin = scene.CreateObject("Coin", &demo.transform());
  coin.transform().SetPosition({3.2f, 3.6f, 0});
  SpriteRenderer& coinRenderer = coin.AddComponent<SpriteRenderer>();
  AnimationController& coinAnimation = coin.AddComponent<AnimationController>();
  coinAnimation._animations["Idle"]._animationSetups.push_back(
      {&coinRenderer, p.Animation("CoinSpin", Frames("coin_", 8), 12)});
  // The coin has no steering component to start its animation, so it is started here, after "Idle"
  // has been registered.
  coinAnimation.PlayAnimation("Idle", true);
  p.coin = &coinRenderer;

  GameObject& follow = cameraObject;
  follow.AddComponent<CameraFollow>().target = &hero;

  GameObject& button = scene.CreateObject("ResetButton", &demo.transform());
  // Captures Parts by reference; it lives on the heap behind parts_, so it must outlast the
  // button.
  button.AddComponent<ResetButton>().onClick = [&p] { p.Reset(); };
  return {};
}

// Writes the demo's state under "demo". Objects that are gone give null, an empty list, 0 or an
// empty string, so the keys stay present.
void DemoScene::AddToDump(nlohmann::json& state) const {
  const Parts& p = *parts_;
  nlohmann::json demo;
  demo["hero"] = p.hero ? Position(*p.hero) : nlohmann::json();
  demo["crates"] = nlohmann::json::array();
  for (const Ref<GameObject>& crate : p.crates) {
    // A missing crate is skipped rather than written as null, so later entries move up and
    // positions in this list need not match kCrateStarts.
    if (crate) demo["crates"].push_back(Position(*crate));
  }
  demo["inZone"] = p.zone ? nlohmann::json(p.zone->inside) : nlohmann::json::array();
  demo["zoneEvents"] = p.zone ? p.zone->events : 0;
  demo["coinFrame"] = p.coin && p.coin->sprite ? p.coin->sprite->name : "";
  demo["pulse"] = p.zoneRing ? Round4(p.zoneRing->transform().localScale().x) : 0.0;
  demo["resets"] = p.resets;
  state["demo"] = demo;
}

void DemoScene::Draw(RenderDevice& device) { parts_->Draw(device); }

// The demo has no screen to go back to: Escape leaves it.
bool DemoScene::WantsQuit() const { return Input::GetKeyDown(KeyCode::Escape); }

}  // namespace hb::app

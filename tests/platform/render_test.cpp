// Drawing through the headless backend, sprite atlases, and the window backend's input.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/material.hpp"
#include "platform/offscreen.hpp"
#include "platform/sprite_library.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/text_renderer.hpp"
#include "platform/time.hpp"
#include "platform/trail_renderer.hpp"
#include "platform/window.hpp"

namespace hb {

// Readable pixels in failure messages; found by argument lookup, so it lives beside Pixel.
static std::ostream& operator<<(std::ostream& out, Pixel p) {
  // The int casts make byte-sized channels print as numbers instead of characters.
  return out << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

namespace {

namespace fs = std::filesystem;

// These are compared with ==, so opaque sprites must come out with their exact colour; blended
// results go through Near instead.
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kYellow{255, 255, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kBackground{0, 0, 0, 255};

// A scratch directory of its own for every test.
class TempDir {
 public:
  TempDir() {
    // There is test info only while a test runs, so a TempDir must be built inside a test or as a
    // fixture member.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps tests apart when several processes run them at once; the test name
    // keeps them apart within one process.
    path_ = fs::temp_directory_path() /
            ("hb_render_" + std::string(test->name()) + "_" + std::to_string(static_cast<long>(getpid())));
    // Process ids come round again, so a directory left by an interrupted run is emptied before
    // use.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The temporary stream closes at the end of the statement, so the text is on disk before a loader
// opens the file.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Coordinates count from the top left of the image. SDL_FillRect stores the colour as given
// instead of blending it, so a clear pixel can keep a red value: {255, 0, 0, 0} stays exactly
// that.
void Fill(SDL_Surface* s, int x, int y, int w, int h, Pixel c) {
  const SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

// An 80x16 image of five 16x16 sprites: red, white, four quadrants (red, blue above green, yellow), and
// a red dot in the middle of a transparent cell whose clear pixels are red too, as the art tool writes edges.
// 16 pixels a unit: each sprite is 1x1.
void WriteTestAtlas(const fs::path& dir, const std::string& name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 80, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  Fill(s, 0, 0, 80, 16, {0, 0, 0, 0});
  // The order matters: the whole image is cleared first, then the last cell gets its clear red,
  // then the opaque 8x8 dot goes over the middle of that cell, at x 68 to 75 and y 4 to 11.
  Fill(s, 64, 0, 16, 16, {255, 0, 0, 0});
  Fill(s, 68, 4, 8, 8, kRed);
  Fill(s, 0, 0, 16, 16, kRed);
  Fill(s, 16, 0, 16, 16, kWhite);
  Fill(s, 32, 0, 8, 8, kRed);
  Fill(s, 40, 0, 8, 8, kBlue);
  Fill(s, 32, 8, 8, 8, kGreen);
  Fill(s, 40, 8, 8, 8, kYellow);
  // An ASSERT returns only from the function it stands in, which must be void. The caller carries
  // on after a failure here and meets it again when it loads the atlas.
  ASSERT_EQ(IMG_SavePNG(s, (dir / (name + ".png")).string().c_str()), 0);
  SDL_FreeSurface(s);
  // Rects are x, y, width, height from the top left of the image, while a pivot is a fraction of
  // the sprite with 0 at the bottom, as in red_feet. Two sprites leave the pivot out, so that the
  // default is used too.
  WriteFile(dir / (name + ".atlas.json"), R"({"texture": ")" + name + R"(.png", "pixelsPerUnit": 16, "sprites": {
      "red": {"rect": [0, 0, 16, 16], "pivot": [0.5, 0.5]},
      "red_feet": {"rect": [0, 0, 16, 16], "pivot": [0.5, 0]},
      "white": {"rect": [16, 0, 16, 16]},
      "quarters": {"rect": [32, 0, 16, 16], "pivot": [0.5, 0.5]},
      "dot": {"rect": [64, 0, 16, 16]}}})");
}

class RenderTest : public ::testing::Test {
 protected:
  // The new engine's library is empty: the test atlas is all it holds.
  void SetUp() override {
    // The atlas takes its name from the file, so the sprites of test.atlas.json are found as
    // "test/red" and so on. Loading comes before the screen opens and needs no renderer.
    WriteTestAtlas(dir.path(), "test");
    std::string error;
    ASSERT_TRUE(SpriteLibrary::LoadAtlas((dir.path() / "test.atlas.json").string(), &error)) << error;
    ASSERT_EQ(screen.Open(), "");
    ResetScene();
  }

  // An empty world seen by a camera at (2, 1) that shows 192 screen pixels a unit, on black.
  void ResetScene() {
    // References returned by Place belong to the old scene and must not be used after this; the
    // camera pointer is set anew below.
    engine.scene().Clear();
    GameObject& holder = CreateObject("Camera");
    holder.tag = "MainCamera";
    holder.transform().SetPosition({2, 1, -10});
    camera = &holder.AddComponent<Camera>();
    // This is half the visible height: 10 units over 1920 pixels make 192 pixels a unit. The 1080
    // pixels of width are then 5.625 units, so the view spans x -0.8125 to 4.8125 and y -4 to 6.
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::Black();
  }

  // The sprite is given by its short name, which also names the object. The returned reference
  // lets a test change colour, flips or material before it draws.
  SpriteRenderer& Place(const char* sprite, Vector3 position, int order = 0) {
    GameObject& object = CreateObject(sprite);
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = SpriteLibrary::Get(std::string("test/") + sprite);
    renderer.sortingOrder = order;
    return renderer;
  }

  // Drawing does not step the engine: it shows the scene as it stands, so a test can change an
  // object and draw again at once.
  void Draw() { screen.device().DrawScene(engine.scene(), *camera); }

  // Reads the pixel under a world point, with screen y counted upward. With the usual camera,
  // (3.5, -1) lies 1.5 units right of and 2 below the centre: 540 + 288 = 828 and 960 - 384 = 576.
  Pixel At(Vector2 world) {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return screen.ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  // Members are built in this order and destroyed in reverse, so the screen goes before the engine
  // whose scene it draws.
  Engine engine;
  TempDir dir;
  Offscreen screen;
  // Owned by its game object in the scene and replaced by each ResetScene, so do not keep a copy
  // across a reset.
  Camera* camera = nullptr;
};

// Blending in 8 bits may round either way, so a few steps a channel are allowed. Alpha is not
// compared.
bool Near(Pixel a, Pixel b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(RenderTest, SpriteIsDrawnWhereTheCameraProjectsIt) {
  Place("red", {3.5f, -1});
  // With its pivot at the bottom centre this one covers x -0.5 to 0.5 and y 3 to 4, where a
  // centred sprite would cover y 2.5 to 3.5.
  Place("red_feet", {0, 3});
  Draw();
  // Centre pivot: one unit square around the position.
  for (const Vector2 inside : {Vector2{3.5f, -1}, Vector2{3.05f, -1.45f}, Vector2{3.95f, -0.55f}}) {
    EXPECT_EQ(At(inside), kRed) << inside.x << ", " << inside.y;
  }
  // One point past each of the four sides, a tenth of a unit (about 19 pixels) away, so rounding
  // at the edge cannot decide the result.
  for (const Vector2 outside : {Vector2{2.9f, -1}, Vector2{4.1f, -1}, Vector2{3.5f, -1.6f}, Vector2{3.5f, -0.4f}}) {
    EXPECT_EQ(At(outside), kBackground) << outside.x << ", " << outside.y;
  }
  // Pivot at the bottom: the sprite stands on its position.
  EXPECT_EQ(At({0, 3.9f}), kRed);
  EXPECT_EQ(At({0, 3.1f}), kRed);
  EXPECT_EQ(At({0, 2.9f}), kBackground);
  EXPECT_EQ(screen.device().lastSceneStats().sprites, 2);
}

TEST_F(RenderTest, CameraMovesTheWorldOnScreen) {
  Place("red", {2, 1});
  // The camera goes two units right, so the sprite appears two units, or 384 pixels, left of the
  // middle of the screen.
  camera->transform().SetPosition({4, 1, -10});
  Draw();
  EXPECT_EQ(screen.ReadPixel(540, 960), kBackground);
  EXPECT_EQ(screen.ReadPixel(540 - 2 * 192, 960), kRed);
}

TEST_F(RenderTest, SortOrderThenHeightThenCreationDecideWhatIsOnTop) {
  struct Case {
    const char* what;
    int redOrder, blueOrder;
    float redY, blueY;  // red is created first
    Pixel onTop;
  };
  // The cases pin down the priority: sorting order first, then the lower y in front, then the
  // later creation. Each rule is tried with the earlier ones tied, or with a later one pulling the
  // other way.
  const Case cases[] = {
      {"higher sorting order wins", 1, 0, 0, 0, kRed},
      {"sorting order beats height", -1, 0, -0.2f, 0, kBlue},
      {"lower on screen stands in front", 0, 0, -0.2f, 0, kRed},
      {"higher up stands behind", 0, 0, 0.2f, 0, kBlue},
      {"same order and height: created later in front", 0, 0, 0, 0, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScene();
    // The offsets are at most 0.2 and a sprite reaches 0.5 from its centre, so both sprites cover
    // (2, 1) in each case and the pixel there shows which one is on top.
    Place("red", {2, 1 + c.redY}, c.redOrder);
    SpriteRenderer& blue = Place("white", {2, 1 + c.blueY}, c.blueOrder);
    // The tint multiplies the image, so a white sprite becomes pure blue.
    blue.color = Color::Hex(0x0000ff);
    Draw();
    EXPECT_EQ(At({2, 1}), c.onTop);
    // Drawing again changes nothing: the order does not depend on anything but the scene.
    Draw();
    EXPECT_EQ(At({2, 1}), c.onTop);
  }
}

TEST_F(RenderTest, MirrorAndRotationMoveTheQuartersOfTheImage) {
  struct Case {
    const char* what;
    bool flipX, flipY;
    Vector3 euler, scale;
    Pixel upperLeft, upperRight, lowerLeft, lowerRight;
  };
  // The flip acts on the image before the rotation. In the last case flipX gives blue, red above
  // yellow, green; turning that left brings red to the upper left and green to the upper right.
  // Turning first would put yellow at the upper left.
  const Case cases[] = {
      {"as drawn", false, false, {}, {1, 1, 1}, kRed, kBlue, kGreen, kYellow},
      {"flipX", true, false, {}, {1, 1, 1}, kBlue, kRed, kYellow, kGreen},
      {"flipY", false, true, {}, {1, 1, 1}, kGreen, kYellow, kRed, kBlue},
      {"180 degrees about y", false, false, {0, 180, 0}, {1, 1, 1}, kBlue, kRed, kYellow, kGreen},
      {"flipX undoes the y turn", true, false, {0, 180, 0}, {1, 1, 1}, kRed, kBlue, kGreen, kYellow},
      {"negative x scale", false, false, {}, {-1, 1, 1}, kBlue, kRed, kYellow, kGreen},
      {"90 degrees about z turns left", false, false, {0, 0, 90}, {1, 1, 1}, kBlue, kYellow, kRed, kGreen},
      {"180 degrees about z", false, false, {0, 0, 180}, {1, 1, 1}, kYellow, kGreen, kBlue, kRed},
      {"270 degrees about z turns right", false, false, {0, 0, 270}, {1, 1, 1}, kGreen, kRed, kYellow, kBlue},
      {"a quarter turn of a mirrored sprite", true, false, {0, 0, 90}, {1, 1, 1}, kRed, kGreen, kBlue, kYellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScene();
    SpriteRenderer& quarters = Place("quarters", {2, 1});
    quarters.flipX = c.flipX;
    quarters.flipY = c.flipY;
    quarters.transform().SetLocalEulerAngles(c.euler);
    quarters.transform().SetLocalScale(c.scale);
    Draw();
    // A quarter is half a unit wide, so points 0.25 from the centre fall in the middle of each
    // one, far from the filtered seams.
    EXPECT_EQ(At({1.75f, 1.25f}), c.upperLeft);
    EXPECT_EQ(At({2.25f, 1.25f}), c.upperRight);
    EXPECT_EQ(At({1.75f, 0.75f}), c.lowerLeft);
    EXPECT_EQ(At({2.25f, 0.75f}), c.lowerRight);
  }
}

TEST_F(RenderTest, ParentScaleAndPositionCarryToTheSprite) {
  GameObject& parent = CreateObject("Parent");
  parent.transform().SetPosition({0, 0});
  parent.transform().SetLocalScale({2, 2, 1});
  GameObject& child = CreateObject("Child", &parent.transform());
  // The local offset is scaled by the parent too: 1 times 2 puts the child at x 2. Its image
  // doubles to two units, covering x 1 to 3 and y -1 to 1.
  child.transform().SetLocalPosition({1, 0, 0});
  child.AddComponent<SpriteRenderer>().sprite = SpriteLibrary::Get("test/red");
  Draw();
  EXPECT_EQ(At({2, 0}), kRed);
  EXPECT_EQ(At({2.9f, 0.9f}), kRed);  // twice the size: reaches a unit from the centre
  EXPECT_EQ(At({3.1f, 0}), kBackground);
}

TEST_F(RenderTest, TilesLaidEdgeToEdgeLeaveNoGap) {
  // Magenta differs from the white tiles, so a seam that lets the background through, even in
  // part, fails the comparison with white.
  camera->backgroundColor = Color::Hex(0xff00ff);
  // The sizes give 192, about 219.7 and about 138.9 pixels a unit.
  for (const float size : {5.0f, 4.37f, 6.91f}) {  // whole and broken numbers of pixels a unit
    SCOPED_TRACE(size);
    camera->orthographicSize = size;
    for (int y = -8; y <= 10; ++y) {
      // The grid reaches past the view at the largest size, which shows about x -1.9 to 5.9 and y
      // -5.9 to 7.9. The shift of 0.013 moves tile edges off whole pixels even at 192 a unit:
      // 0.013 times 192 is about 2.5.
      for (int x = -6; x <= 10; ++x) Place("white", {static_cast<float>(x) + 0.013f, static_cast<float>(y) * 1.0f});
    }
    Draw();
    int gaps = 0;
    // Each column is read but only one row in seven, which keeps the number of pixel reads down.
    for (int y = 0; y < 1920; y += 7) {
      for (int x = 0; x < 1080; ++x) gaps += screen.ReadPixel(x, y) == kWhite ? 0 : 1;
    }
    EXPECT_EQ(gaps, 0);
    // The reset drops this size's tiles before the next grid is laid. It also makes a new camera
    // with a black background, so the magenta has to be set again.
    ResetScene();
    camera->backgroundColor = Color::Hex(0xff00ff);
  }
}

TEST_F(RenderTest, ScaledSpriteEdgesHaveNoDarkFringe) {
  camera->backgroundColor = Color::White();
  Place("dot", {2, 1});
  Draw();
  // Across the dot's left edge, each pixel is red, white or a mix of the two; never darker.
  const Vector3 centre = camera->WorldToScreenPoint(Vector3{2, 1});
  // The dot's edge lies a quarter unit, or 48 pixels, left of the centre and the edge of its cell
  // 96 pixels left. Starting at 140 crosses both, with plain background before them.
  for (int x = static_cast<int>(centre.x) - 140; x < static_cast<int>(centre.x); ++x) {
    const Pixel p = screen.ReadPixel(x, static_cast<int>(centre.y));
    // Red is 255 in the dot, in its clear surroundings and in the white behind, so no mix of them
    // lowers it. Clear pixels stored as black would pull it down at the edge.
    EXPECT_GE(p.r, 250) << "x " << x << ": " << p;
    // From white to red, green and blue fall together from 255 to 0; a difference between them
    // would mean a colour from elsewhere.
    EXPECT_NEAR(p.g, p.b, 2) << "x " << x << ": " << p;
  }
  EXPECT_EQ(At({2, 1}), kRed);
}

TEST_F(RenderTest, ColourAndMaterialChangeTheSpriteColour) {
  struct Case {
    const char* what;
    const char* sprite;
    Color tint;
    float flash, alpha;
    Pixel expected;
  };
  // The tint comes first, then the flash moves the result toward white, then alpha blends it over
  // black. A black tint with flash 0.25 gives 0.25 * 255, about 64; two alphas of 0.5 leave a
  // quarter of red, also about 64.
  const Case cases[] = {
      {"tint multiplies", "white", Color::Hex(0x33cc66), 0, 1, {0x33, 0xcc, 0x66, 255}},
      {"full flash is white", "red", Color::White(), 1, 1, kWhite},
      {"half flash is halfway to white", "red", Color::White(), 0.5f, 1, {255, 128, 128, 255}},
      {"flash goes over the tint", "white", Color::Hex(0x000000), 0.25f, 1, {64, 64, 64, 255}},
      {"alpha fades over the background", "red", Color::White(), 0, 0.5f, {128, 0, 0, 255}},
      {"colour alpha and material alpha multiply", "red", {1, 1, 1, 0.5f}, 0, 0.5f, {64, 0, 0, 255}},
      {"no alpha, nothing drawn", "red", Color::White(), 1, 0, kBackground},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScene();
    SpriteRenderer& renderer = Place(c.sprite, {2, 1});
    renderer.color = c.tint;
    // The sprite drawing reads these two properties by name, so the strings must match exactly.
    // Each case gets its own material, and no value carries over from the last one.
    renderer.material = std::make_shared<Material>("Flashing");
    renderer.material->SetFloat("_Flash", c.flash);
    renderer.material->SetFloat("_Alpha", c.alpha);
    Draw();
    const Pixel got = At({2, 1});
    EXPECT_TRUE(Near(got, c.expected)) << got << " instead of " << c.expected;
  }
}

TEST(MaterialProperties, ReadBackWhatWasSetOrTheFallback) {
  Material material;
  EXPECT_FALSE(material.HasProperty("_Flash"));
  // The second argument comes back only while the property is unset; once _Alpha is set, the
  // fallback of 1 further down has no effect.
  EXPECT_EQ(material.GetFloat("_Flash", 0.25f), 0.25f);
  material.SetFloat("_Flash", 1);
  // Setting a name again replaces its value.
  material.SetFloat("_Flash", 0.5f);
  material.SetFloat("_Alpha", 0.75f);
  EXPECT_TRUE(material.HasProperty("_Flash"));
  EXPECT_EQ(material.GetFloat("_Flash"), 0.5f);
  EXPECT_EQ(material.GetFloat("_Alpha", 1), 0.75f);
}

TEST_F(RenderTest, InactiveDisabledAndSpritelessRenderersAreNotDrawn) {
  // Four reasons for not drawing: the component is off, its object is inactive, there is no
  // sprite, or the place is out of view.
  Place("red", {0, 0}).SetEnabled(false);
  Place("red", {2, 1}).gameObject().SetActive(false);
  GameObject& empty = CreateObject("Empty");
  empty.transform().SetPosition({3, 2});
  empty.AddComponent<SpriteRenderer>();
  Place("red", {20, 20});  // off screen
  Draw();
  EXPECT_EQ(At({0, 0}), kBackground);
  EXPECT_EQ(At({2, 1}), kBackground);
  // The count matters beside the pixels: the sprite at (20, 20) could never show in them, so zero
  // proves it was skipped and not drawn out of sight.
  EXPECT_EQ(screen.device().lastSceneStats().sprites, 0);
}

TEST_F(RenderTest, TrailFollowsTheObjectAndFadesAway) {
  GameObject& mover = CreateObject("Mover");
  mover.transform().SetPosition({0, 1});
  TrailRenderer& trail = mover.AddComponent<TrailRenderer>();
  trail.time = 0.3f;
  trail.startWidth = 0.5f;
  trail.endWidth = 0.5f;
  trail.startColor = Color::Hex(0x00ff00);
  // Start and end share one green and one width and differ only in alpha, so a darker green
  // farther back can come only from fading.
  trail.endColor = Color::Hex(0x00ff00, 0.0f);
  for (int frame = 0; frame < 12; ++frame) {
    // The object moves before the step, so that the step sees the new position. After the last of
    // the twelve frames it stands at 11 * 0.25 = 2.75.
    mover.transform().SetPosition({frame * 0.25f, 1});
    engine.Step();
  }
  Draw();
  EXPECT_EQ(screen.device().lastSceneStats().trails, 1);
  const Pixel fresh = At({2.6f, 1});  // just behind the object, at x = 2.75
  const Pixel older = At({1.0f, 1});
  EXPECT_GT(fresh.g, 200) << fresh;
  EXPECT_GT(fresh.g, older.g) << "the trail fades toward its end";
  // The ribbon reaches 0.25 to each side of its path, so it ends at y 1.25.
  EXPECT_EQ(At({2.6f, 1.4f}), kBackground) << "the ribbon is only half a unit wide";

  // With emitting off no new points are added, and 0.6 seconds is twice the trail's life, so the
  // old ones all run out.
  trail.emitting = false;
  engine.StepSeconds(0.6);
  Draw();
  EXPECT_EQ(trail.positionCount(), 0u);
  EXPECT_EQ(At({2.6f, 1}), kBackground);
}

TEST_F(RenderTest, TrailStandsStillWhileGameTimeIsStopped) {
  GameObject& mover = CreateObject("Mover");
  TrailRenderer& trail = mover.AddComponent<TrailRenderer>();
  trail.time = 0.2f;
  for (int frame = 0; frame < 5; ++frame) {
    mover.transform().SetPosition({frame * 0.5f, 0});
    engine.Step();
  }
  const std::size_t points = trail.positionCount();
  ASSERT_GE(points, 2u);
  // The time scale is shared by the whole engine, not set for one trail. At 0 the steps still run
  // but points do not age.
  Time::SetTimeScale(0);
  engine.StepSeconds(1);
  EXPECT_EQ(trail.positionCount(), points);
  Time::SetTimeScale(1);
  // A full second is five times the trail's life, so the points along the path expire. Still
  // emitting, the trail keeps one at the object, and only Clear removes that.
  engine.StepSeconds(1);
  EXPECT_EQ(trail.positionCount(), 1u) << "only the point where the object rests";
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0u);
}

TEST_F(RenderTest, OverlaysUseReferencePixelsFromTheBottomLeft) {
  screen.device().Clear(Color::Black());
  // The rect is x, y, width, height with y upward: it covers x 100 to 150 and y 200 to 260, so the
  // reads at 195 and 265 fall just below and above it.
  screen.device().FillRect({100, 200, 50, 60}, Color::Hex(0xff8000));
  // The image fills the rect from its lower-left corner, whatever the sprite's pivot. Each quarter
  // is 80 pixels, so (540, 1140) is 40 across and 140 up, in the upper left.
  screen.device().DrawSprite(*SpriteLibrary::Get("test/quarters"), {500, 1000, 160, 160});
  EXPECT_EQ(screen.ReadPixel(110, 210), (Pixel{255, 128, 0, 255}));
  EXPECT_EQ(screen.ReadPixel(110, 195), kBackground);
  EXPECT_EQ(screen.ReadPixel(110, 265), kBackground);
  EXPECT_EQ(screen.ReadPixel(540, 1140), kRed);  // upper-left quarter at the top
  EXPECT_EQ(screen.ReadPixel(620, 1020), kYellow);
}

TEST_F(RenderTest, TextFillsTheBoxItsAlignmentPlacesIt) {
  RenderDevice& device = screen.device();
  const Vector2 size = device.MeasureText("Wave 12", 64);
  ASSERT_GT(size.x, 100);
  ASSERT_GT(size.y, 50);
  EXPECT_GT(device.MeasureText("Wave\n12", 64).y, size.y * 1.5f) << "a new line adds a line";

  device.Clear(Color::Black());
  device.DrawText("Wave 12", {300, 900}, 64, Color::White(), TextAlignment::LowerLeft);
  // Counts bright pixels on every second column and row, so the number is about a quarter of the
  // true area. Dim pixels at smoothed letter edges are left out.
  auto litIn = [&](int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; y += 2) {
      for (int x = x0; x < x1; x += 2) lit += screen.ReadPixel(x, y).r > 128 ? 1 : 0;
    }
    return lit;
  };
  EXPECT_GT(litIn(300, 900, 300 + static_cast<int>(size.x), 900 + static_cast<int>(size.y)), 50);
  // The range stops two pixels short of the anchor, which leaves room for a soft letter edge.
  EXPECT_EQ(litIn(300, 800, 300 + static_cast<int>(size.x), 898), 0) << "nothing below the anchor";
  EXPECT_EQ(litIn(200, 900, 298, 900 + static_cast<int>(size.y)), 0) << "nothing left of the anchor";
}

TEST_F(RenderTest, WorldTextStandsOnItsPositionAndGrowsWithItsScale) {
  GameObject& object = CreateObject("Damage");
  object.transform().SetPosition({2, 1, 0});  // the middle of the screen
  TextRenderer& text = object.AddComponent<TextRenderer>();
  text.text = "88";
  text.color = Color::Hex(0xFFD020);
  text.fontSize = 0.5f;  // 96 screen pixels at 192 a unit
  // Measures the letters along the row through the text's position. The colour test takes only
  // their yellow, so neither the dark rim nor the background counts. With nothing lit maxX stays
  // -1 and the width is 0.
  auto litWidth = [&] {
    int minX = 1080, maxX = -1;
    for (int x = 0; x < 1080; ++x) {
      const Pixel p = screen.ReadPixel(x, 960);
      if (p.r > 200 && p.g > 150 && p.b < 100) minX = std::min(minX, x), maxX = std::max(maxX, x);
    }
    return maxX < 0 ? 0 : maxX - minX;
  };
  Draw();
  const int full = litWidth();
  EXPECT_GT(full, 40) << "the letters are lit around the position";
  EXPECT_EQ(screen.device().lastSceneStats().texts, 1);
  // The dark rim sits just beside the letters.
  bool rim = false;
  for (int x = 400; x < 680; ++x) {
    const Pixel p = screen.ReadPixel(x, 960);
    rim = rim || (p.r < 60 && p.g < 60 && p.b < 60 && screen.ReadPixel(x + 3, 960).r > 200);
  }
  EXPECT_TRUE(rim);

  object.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  Draw();
  // The tolerance is a third of the expected width, as letter edges do not scale to whole pixels.
  EXPECT_NEAR(litWidth(), full / 2, full / 6) << "half the scale, half the width";

  // The text and its object stay active here; alpha alone takes it out of the count.
  text.color.a = 0;
  Draw();
  EXPECT_EQ(screen.device().lastSceneStats().texts, 0) << "a faded-out text is not drawn";
}

TEST_F(RenderTest, AThickRimStaysWideAndDarkWhileTheLettersFade) {
  camera->backgroundColor = {0.45f, 0.7f, 0.3f, 1.0f};  // grass
  GameObject& object = CreateObject("Damage");
  object.transform().SetPosition({2, 1, 0});  // the middle of the screen
  TextRenderer& text = object.AddComponent<TextRenderer>();
  text.text = "88";
  text.fontSize = 0.5f;  // 96 screen pixels at 192 a unit
  const auto luma = [](Pixel p) { return 0.3 * p.r + 0.59 * p.g + 0.11 * p.b; };
  // Set anew by each call of rim below, so the checks after a call use the brightness from that
  // same frame.
  double ground = 0.0;
  // The widest run of rim pixels (well darker than the grass) along the middle row, and the darkest one.
  const auto rim = [&](float width, float alpha) {
    text.outlineWidth = width;
    text.color = {1, 1, 1, alpha};
    Draw();
    // The corner is far from the text and gives the plain grass, a luma of about 148. A pixel
    // counts as rim below about 88.
    ground = luma(screen.ReadPixel(5, 5));
    int widest = 0, run = 0;
    double darkest = 255;
    for (int x = 300; x < 780; ++x) {
      const double l = luma(screen.ReadPixel(x, 960));
      // Any brighter pixel starts the run again, so the white letters split the rim and the result
      // is the widest single stroke of it, not the sum.
      run = l < ground - 60 ? run + 1 : 0;
      widest = std::max(widest, run);
      darkest = std::min(darkest, l);
    }
    return std::pair{widest, darkest};
  };
  const auto [thin, thinDark] = rim(0.05f, 1.0f);
  const auto [thick, thickDark] = rim(0.13f, 1.0f);
  EXPECT_GE(thick, thin + 4) << "thin " << thin;
  EXPECT_GE(thick, 10);
  // Half faded, the letters are paler but the rim round them keeps its width and most of its darkness.
  const auto [fading, fadingDark] = rim(0.13f, 0.5f);
  EXPECT_GE(fading, thick - 2);
  // The limit is about 68. Black at half strength over the grass would leave about 74 and fail, so
  // the rim must fade less than the letters do.
  EXPECT_LT(fadingDark, ground - 80) << "darkest " << fadingDark << " on " << ground;
}

TEST_F(RenderTest, LinesOfATextLineUpWithItsAlignment) {
  RenderDevice& device = screen.device();
  const float shortLine = device.MeasureText("12", 48).x;
  // The rightmost lit pixel of the second line, drawn with the box's right or left edge at x 700.
  auto secondLineEnd = [&](TextAlignment alignment) {
    device.Clear(Color::Black());
    device.DrawText("Score board\n12", {700, 1000}, 48, Color::White(), alignment);
    const Vector2 box = device.MeasureText("Score board\n12", 48);
    int rightmost = -1;
    // With an upper alignment the text hangs down from y 1000, so its second line lies in the
    // lower half of the measured box.
    for (int y = 1000 - static_cast<int>(box.y * 0.5f); y > 1000 - static_cast<int>(box.y); --y) {
      for (int x = 0; x < 1080; ++x) {
        if (screen.ReadPixel(x, y).r > 128) rightmost = std::max(rightmost, x);
      }
    }
    return rightmost;
  };
  // The short line must end at the box's right edge; set from the left of the box, it would stop
  // well before 700. The 12 pixels allow for blank space beside the last digit.
  EXPECT_NEAR(secondLineEnd(TextAlignment::UpperRight), 700, 12);
  // Here the box starts at 700 and the short line must start there too, so it ends about its own
  // width farther on, not under the end of the longer line.
  EXPECT_LT(secondLineEnd(TextAlignment::UpperLeft), 700 + shortLine + 4);
}

TEST_F(RenderTest, SavedFrameIsAPngOfWhatWasDrawn) {
  Place("quarters", {2, 1});
  Place("red", {0, -2});
  Draw();
  // The "frames" directory does not exist yet, so saving has to create it.
  const fs::path file = dir.path() / "frames" / "frame.png";
  std::string error;
  ASSERT_TRUE(screen.SavePng(file.string(), &error)) << error;
  // No partly written file may stay beside the finished one.
  EXPECT_FALSE(fs::exists(file.string() + ".part"));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 1080);
  EXPECT_EQ(loaded->h, 1920);
  // The loaded image may have another pixel layout. RGBA32 fixes the byte order, so bytes 0 to 3
  // of a pixel are red, green, blue and alpha.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  const Vector3 p = camera->WorldToScreenPoint(Vector3{0, -2});
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  // Image rows run from the top and screen y from the bottom, hence 1919 - y. The sprite at (0,
  // -2) is at about screen (156, 384), which is row 1535. The pitch is in bytes and may be more
  // than the width times 4.
  const uint8_t* red = pixels + (1919 - static_cast<int>(p.y)) * rgba->pitch + static_cast<int>(p.x) * 4;
  EXPECT_EQ((Pixel{red[0], red[1], red[2], red[3]}), kRed);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
}

TEST_F(RenderTest, SavingIntoAnUnwritablePlaceReportsIt) {
  // A plain file standing where a directory is needed makes the save fail even for a user whom
  // permission bits would not stop.
  WriteFile(dir.path() / "file", "not a directory");
  std::string error;
  EXPECT_FALSE(screen.SavePng((dir.path() / "file" / "frame.png").string(), &error));
  EXPECT_NE(error.find("frame.png"), std::string::npos) << error;
}

// Scoped change of an environment variable.
class EnvVar {
 public:
  // Only the pointer to the name is kept, so the name must outlive the object; a string literal
  // does.
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~EnvVar() {
    // An empty optional means the variable was not set, which differs from set but empty; it is
    // then removed and not set to "".
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(OffscreenWithoutVideo, DrawsAndSavesWhenSdlVideoCannotStart) {
  // Declared first and so destroyed last: the variable gets its old value back only after the
  // screen is gone.
  const EnvVar noVideo("SDL_VIDEODRIVER", "no-such-driver");
  // Makes sure the bad driver name really stops video; otherwise the test would pass without
  // showing anything.
  ASSERT_NE(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << "video should be unavailable here";
  const Engine engine;  // an empty sprite library
  TempDir dir;
  WriteTestAtlas(dir.path(), "bare");
  ASSERT_TRUE(SpriteLibrary::LoadAtlas((dir.path() / "bare.atlas.json").string()));
  Offscreen screen;
  ASSERT_EQ(screen.Open(), "");
  screen.device().Clear(Color::Black());
  screen.device().DrawSprite(*SpriteLibrary::Get("bare/red"), {0, 0, 100, 100});
  screen.device().DrawText("headless", {540, 960}, 48, Color::White());
  EXPECT_EQ(screen.ReadPixel(50, 50), kRed);
  EXPECT_TRUE(screen.SavePng((dir.path() / "frame.png").string()));
  // Drawing, text and saving must all have worked without starting the video subsystem behind the
  // scenes.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(RenderTest, UnknownSpriteNameLogsOneError) {
  // Drops what the setup may have logged, so the count below covers this test alone.
  Debug::Clear();
  // Get logs an unknown name once however often it is asked for, so a lookup made every frame
  // cannot flood the log. Find returns null without logging.
  EXPECT_EQ(SpriteLibrary::Get("test/nope"), nullptr);
  EXPECT_EQ(SpriteLibrary::Get("test/nope"), nullptr);
  EXPECT_EQ(SpriteLibrary::Find("test/also_nope"), nullptr);
  ASSERT_EQ(Debug::Entries().size(), 1u);
  EXPECT_EQ(Debug::Entries()[0].level, LogLevel::Error);
  EXPECT_NE(Debug::Entries()[0].text.find("test/nope"), std::string::npos);
  EXPECT_NE(SpriteLibrary::Get("test/red"), nullptr);
}

TEST_F(RenderTest, SpritesKeepTheirAddressWhenMoreAtlasesLoad) {
  // Renderers keep the pointer that Get returns, so a sprite that moved when the library grew
  // would leave them dangling. Several loads give the storage a reason to grow.
  const Sprite* red = SpriteLibrary::Get("test/red");
  for (int i = 0; i < 5; ++i) {
    const std::string name = "more" + std::to_string(i);
    WriteTestAtlas(dir.path(), name);
    ASSERT_TRUE(SpriteLibrary::LoadAtlas((dir.path() / (name + ".atlas.json")).string()));
  }
  EXPECT_EQ(SpriteLibrary::Get("test/red"), red);
  EXPECT_EQ(red->name, "test/red");
  EXPECT_EQ(red->rect, (Rect{0, 0, 16, 16}));
  EXPECT_EQ(red->worldSize(), (Vector2{1, 1}));
  EXPECT_EQ(SpriteLibrary::Get("test/white")->pivot, (Vector2{0.5f, 0.5f})) << "the centre when not given";
  EXPECT_EQ(SpriteLibrary::Get("test/red_feet")->pivot, (Vector2{0.5f, 0}));
}

TEST(SpriteAtlasFiles, BrokenAtlasIsReportedWithFileAndJsonPath) {
  struct Case {
    const char* what;
    std::string json;
    std::string mentions;
  };
  // Fields that are right in the later cases, so that the sprites part is the only thing wrong
  // there.
  const std::string good = R"("texture": "ok.png", "pixelsPerUnit": 16)";
  // Each case breaks one thing, and the message must lead to it by its JSON path, down to the list
  // index in sprites.a.rect[2]. The rect outside starts at x 76 and is 8 wide, so it ends at 84 in
  // an image 80 wide.
  const Case cases[] = {
      {"not JSON", R"({"texture": "ok.png",)", "not valid JSON"},
      {"top is a list", "[1, 2]", "expected an object"},
      {"no texture", R"({"pixelsPerUnit": 16, "sprites": {"a": {"rect": [0, 0, 1, 1]}}})", "missing field \"texture\""},
      {"image missing", R"({"texture": "gone.png", "pixelsPerUnit": 16, "sprites": {"a": {"rect": [0, 0, 1, 1]}}})",
       "texture: cannot load"},
      {"zero pixels per unit", R"({"texture": "ok.png", "pixelsPerUnit": 0, "sprites": {"a": {"rect": [0, 0, 1, 1]}}})",
       "pixelsPerUnit: must be between 1 and 10000, got 0"},
      {"no sprites", "{" + good + R"(, "sprites": {}})", "sprites: expected"},
      {"rect of three", "{" + good + R"(, "sprites": {"a": {"rect": [0, 0, 1]}}})", "sprites.a.rect: expected"},
      {"rect with text", "{" + good + R"(, "sprites": {"a": {"rect": [0, 0, "8", 8]}}})", "sprites.a.rect[2]"},
      {"rect outside", "{" + good + R"(, "sprites": {"a": {"rect": [76, 0, 8, 8]}}})", "sprites.a.rect: reaches outside"},
      {"empty rect", "{" + good + R"(, "sprites": {"a": {"rect": [0, 0, 0, 8]}}})", "sprites.a.rect: width and height"},
      {"no rect", "{" + good + R"(, "sprites": {"a": {"pivot": [0, 0]}}})", "sprites.a: missing field \"rect\""},
      {"bad pivot", "{" + good + R"(, "sprites": {"a": {"rect": [0, 0, 8, 8], "pivot": [0.5]}}})", "sprites.a.pivot"},
  };
  const Engine engine;  // an empty sprite library
  TempDir dir;
  // The image has to exist, so that the cases naming ok.png fail for their own reason and not for
  // a missing texture.
  WriteTestAtlas(dir.path(), "ok");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir.path() / "broken.atlas.json";
    WriteFile(file, c.json);
    std::string error;
    EXPECT_FALSE(SpriteLibrary::LoadAtlas(file.string(), &error));
    // Looking backward from position 0 can match only at the start, so this checks that the
    // message begins with the file's path.
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    // A failed load must leave nothing behind: neither the atlas name nor a sprite read before the
    // error.
    EXPECT_FALSE(SpriteLibrary::HasAtlas("broken"));
    EXPECT_EQ(SpriteLibrary::Find("broken/a"), nullptr);
  }
}

TEST(SpriteAtlasFiles, FailureWithoutAnErrorStringGoesToTheLog) {
  const Engine engine;  // an empty sprite library and log
  // A name with the full ending is taken as a path to a file; a bare name such as "demo" is looked
  // up in the atlas directory.
  EXPECT_FALSE(SpriteLibrary::LoadAtlas("/nonexistent/where.atlas.json"));
  EXPECT_TRUE(Debug::Contains(LogLevel::Error, "/nonexistent/where.atlas.json: cannot open the file"));
}

TEST(SpriteAtlasFiles, LoadsAWholeDirectoryAndNamesTheBrokenFile) {
  const Engine engine;  // an empty sprite library
  TempDir dir;
  WriteTestAtlas(dir.path(), "hero");
  WriteTestAtlas(dir.path(), "enemies");
  WriteFile(dir.path() / "zz_broken.atlas.json", "{}");
  WriteFile(dir.path() / "notes.json", "not an atlas, not looked at");
  // Reading this link would never reach an end, so it must be refused before its content is read.
  std::filesystem::create_symlink("/dev/zero", dir.path() / "zero.atlas.json");
  std::filesystem::create_directory(dir.path() / "folder.atlas.json");
  std::string error;
  // One bad file makes the result false but does not stop the rest: the good atlases are usable
  // afterwards, and the single error string names each of the refused files.
  EXPECT_FALSE(SpriteLibrary::LoadAllAtlases(dir.path().string(), &error));
  EXPECT_NE(error.find("zz_broken.atlas.json: missing field \"texture\""), std::string::npos) << error;
  // Named like atlases but no files: refused by name, not passed over.
  EXPECT_NE(error.find("zero.atlas.json: "), std::string::npos) << error;
  EXPECT_NE(error.find("folder.atlas.json: "), std::string::npos) << error;
  EXPECT_EQ(error.find("notes.json"), std::string::npos) << error;
  EXPECT_NE(SpriteLibrary::Get("hero/red"), nullptr);
  EXPECT_NE(SpriteLibrary::Get("enemies/quarters"), nullptr);

  // A directory that does not exist is a failure, not an empty set of atlases.
  EXPECT_FALSE(SpriteLibrary::LoadAllAtlases((dir.path() / "missing").string(), &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST(SpriteAtlasFiles, AtlasByNameComesFromTheAtlasDirectory) {
  const Engine engine;  // an empty sprite library
  TempDir dir;
  WriteTestAtlas(dir.path(), "demo");
  SpriteLibrary::SetDirectory(dir.path().string());
  std::string error;
  EXPECT_TRUE(SpriteLibrary::LoadAtlas("demo", &error)) << error;
  EXPECT_TRUE(SpriteLibrary::HasAtlas("demo"));
  EXPECT_NE(SpriteLibrary::Find("demo/quarters"), nullptr);
  // Clearing also puts the default directory back, so the setting does not reach later tests.
  SpriteLibrary::Clear();
  EXPECT_EQ(SpriteLibrary::directory(), "data/sprites");
}

// The window backend, on SDL's dummy video driver (ctest sets it): a window without a screen.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(window.Open(), "");
    sdlWindow = SDL_RenderGetWindow(window.device().sdlRenderer());
    ASSERT_NE(sdlWindow, nullptr);
    // Wider than 9:16, so the reference screen sits between bars left and right.
    SDL_SetWindowSize(sdlWindow, 800, 400);
    // The resize arrives as events; they are handled here so that the first test input meets the
    // new letterbox and an empty queue.
    window.PumpEvents();
  }

  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL copies the event, so the caller may change and push the same one again. The result is 1
    // when it was queued and 0 when a filter dropped it.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Positions are window pixels from the top left with y downward, unlike the reference pixels
  // that Input reports.
  void PushMouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(sdlWindow);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  // Finger positions are fractions of the window, 0 to 1 from the top left, not pixels.
  void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = SDL_GetWindowID(sdlWindow);
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  void PushKey(bool down, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
  }
  // Pumping hands the queued events to Input and BeginFrame makes them the current frame. Pressed
  // and released states last for one frame, so check them before the next call.
  void NextFrame() {
    ASSERT_TRUE(window.PumpEvents());
    Input::BeginFrame();
  }

  Engine engine;  // the input starts with nothing held or queued
  Window window;
  // Belongs to the window above; it is only borrowed here and must not be destroyed by a test.
  SDL_Window* sdlWindow = nullptr;
};

TEST(WindowOpening, ReportsAnErrorInsteadOfCrashingWithoutADisplay) {
  const EnvVar noVideo("SDL_VIDEODRIVER", "no-such-driver");
  Window window;
  const std::string error = window.Open();
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(window.isOpen());
  // With no window there is no device to return a reference to, so asking for one throws.
  EXPECT_THROW(window.device(), std::logic_error);
}

TEST_F(WindowTest, KeysBecomeGameKeys) {
  PushKey(true, SDL_SCANCODE_W);
  PushKey(true, SDL_SCANCODE_ESCAPE);
  NextFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // The key stays held but must not count as pressed anew, or one long press would fire again and
  // again.
  PushKey(true, SDL_SCANCODE_W, true);  // auto-repeat while held
  PushKey(false, SDL_SCANCODE_ESCAPE);
  NextFrame();
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(WindowTest, MousePositionIsInReferencePixelsInsideTheLetterbox) {
  // 800x400: the screen is 225 pixels wide in the middle, 0.2083 window pixels a reference pixel.
  PushMouseButton(true, 400, 200);
  NextFrame();
  EXPECT_TRUE(Input::GetPointerDown());
  // One window pixel is 4.8 reference pixels, so a tolerance of 6 allows about one pixel of
  // rounding.
  EXPECT_NEAR(Input::pointerPosition().x, 540, 6);
  EXPECT_NEAR(Input::pointerPosition().y, 960, 6);
  PushMouseButton(false, 300, 390);  // near the left edge of the picture, near the bottom
  NextFrame();
  EXPECT_TRUE(Input::GetPointerUp());
  // The picture starts 287.5 pixels in, half of 800 - 225. So x is 12.5 / 0.2083 = 60, and y,
  // turned upward, is 1920 - 1872 = 48.
  EXPECT_NEAR(Input::pointerPosition().x, (300 - 287.5f) / (400.0f / 1920.0f), 6);
  EXPECT_NEAR(Input::pointerPosition().y, 1920 - 390 / (400.0f / 1920.0f), 6);
}

TEST_F(WindowTest, FirstFingerIsThePointerAndOthersAreIgnored) {
  PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 8, 0.1f, 0.9f);
  NextFrame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_NEAR(Input::pointerPosition().x, 540, 6);
  // A quarter of the way down is three quarters of the way up: 0.75 * 1920 = 1440.
  EXPECT_NEAR(Input::pointerPosition().y, 1440, 6);
  // Lifting the second finger must not release the pointer: only the finger that went down first
  // moves it or lets it go.
  PushFinger(SDL_FINGERUP, 8, 0.1f, 0.9f);
  PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  NextFrame();
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_NEAR(Input::pointerPosition().y, 960, 6);
  PushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  NextFrame();
  EXPECT_TRUE(Input::GetPointerUp());
}

TEST_F(WindowTest, LosingTheFocusLetsGoOfKeysAndPointer) {
  PushKey(true, SDL_SCANCODE_D);
  PushMouseButton(true, 400, 200);
  NextFrame();
  ASSERT_TRUE(Input::GetKey(KeyCode::D));
  ASSERT_TRUE(Input::GetPointer());
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = SDL_GetWindowID(sdlWindow);
  // No release is pushed for the key or the button. With the focus gone the real ones may never
  // arrive, so the window has to let go of both itself.
  Push(e);
  NextFrame();
  EXPECT_TRUE(Input::GetFocusLost());
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
  EXPECT_TRUE(Input::GetPointerUp());
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(e);
  NextFrame();
  EXPECT_TRUE(Input::GetFocusGained());
  EXPECT_FALSE(Input::GetKey(KeyCode::D)) << "a key is held again only when it goes down again";
}

TEST_F(WindowTest, QuitEventEndsThePump) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  // Pumped directly because NextFrame asserts that the pump returns true.
  EXPECT_FALSE(window.PumpEvents());
}

TEST_F(WindowTest, DrawsTheReferenceScreenBetweenBlackBars) {
  RenderDevice& device = window.device();
  device.Clear(Color::Hex(0x3366ff));
  device.FillRect({0, 0, 540, 1920}, Color::Hex(0xff0000));  // the left half of the picture
  // Drawing is held back in two places, the device and SDL's own command queue. Both must be
  // flushed, in this order, before the surface shows the result.
  device.Flush();
  SDL_RenderFlush(device.sdlRenderer());
  // The dummy driver's renderer draws into the window's own surface: read the window as a whole.
  SDL_Surface* shown = SDL_GetWindowSurface(sdlWindow);
  ASSERT_NE(shown, nullptr) << SDL_GetError();
  ASSERT_EQ(shown->w, 800);
  ASSERT_EQ(shown->h, 400);
  auto at = [&](int x, int y) {
    // Rows are pitch bytes apart, so the row is found in bytes first and then indexed by 4-byte
    // pixels. SDL_GetRGB sorts out the channel order, and the result is packed as 0xRRGGBB to
    // compare with the colours above.
    const auto* row = static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch;
    uint8_t r, g, b;
    SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[x], shown->format, &r, &g, &b);
    return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
  };
  // The picture covers x 287.5 to 512.5 with its middle at 400, so 350 is in the red half, 450 in
  // the cleared half, and 100 and 700 in the bars.
  EXPECT_EQ(at(350, 200), 0xff0000u);
  EXPECT_EQ(at(450, 200), 0x3366ffu);
  EXPECT_EQ(at(100, 200), 0x000000u) << "the bars stay black";
  EXPECT_EQ(at(700, 200), 0x000000u);
  window.Present();
  EXPECT_FALSE(window.rendererName().empty());
}

}  // namespace
}  // namespace hb

// Atlas images are checked by their header when they load and decoded only when first drawn; a picture that turns
// out broken then says so once and draws nothing.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/material.hpp"
#include "platform/offscreen.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_library.hpp"
#include "platform/sprite_renderer.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

// Each test gets its own directory, engine and offscreen device. A test writes an atlas, loads it
// through the static SpriteLibrary, draws a sprite and checks the pixel read back. The fixture
// does not open the screen, so a test must call screen.Open() before DrawInTheMiddle.
class SpriteLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running side by side out of each other's files.
    dir_ = fs::temp_directory_path() /
           ("hb_sprites_" + std::string(test->name()) + "_" + std::to_string(static_cast<long>(getpid())));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A 40x24 green image with one sprite covering it, 8 pixels a unit.
  fs::path WriteAtlas(const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 24, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns a path.
    EXPECT_EQ(IMG_SavePNG(s, (dir_ / (name + ".png")).string().c_str()), 0);
    SDL_FreeSurface(s);
    const fs::path json = dir_ / (name + ".atlas.json");
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // its path is returned.
    std::ofstream(json) << R"({"texture": ")" + name +
                               R"(.png", "pixelsPerUnit": 8, "sprites": {"all": {"rect": [0, 0, 40, 24]}}})";
    return json;
  }

  // The sprite drawn in the middle of a black screen; returns the colour there.
  Pixel DrawInTheMiddle(const Sprite& sprite, float flash = 0) {
    // Nothing here removes the objects made by an earlier call. A second call in the same test
    // draws both sprites at the same spot, unless the scene is cleared in between.
    GameObject& holder = engine.scene().CreateObject("Camera");
    holder.transform().SetPosition({0, 0, -10});
    Camera& camera = holder.AddComponent<Camera>();
    camera.backgroundColor = Color::Black();
    GameObject& object = engine.scene().CreateObject("Sprite");
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = &sprite;
    renderer.material = std::make_shared<Material>("Flashing");
    renderer.material->SetFloat("_Flash", flash);
    screen.device().DrawScene(engine.scene(), camera);
    return screen.ReadPixel(540, 960);
  }

  Engine engine;
  Offscreen screen;
  fs::path dir_;
};

TEST_F(SpriteLibraryTest, ASpriteIsMeasuredBeforeItsPixelsAreDecoded) {
  std::string error;
  ASSERT_TRUE(SpriteLibrary::LoadAtlas(WriteAtlas("lazy").string(), &error)) << error;
  const Sprite* sprite = SpriteLibrary::Get("lazy/all");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture->width, 40);
  EXPECT_EQ(sprite->texture->height, 24);
  // 40 / 8 = 5 units wide and 24 / 8 = 3 units high.
  EXPECT_EQ(sprite->worldSize(), (Vector2{5, 3}));
  EXPECT_EQ(sprite->texture->decodeCount(), 0) << "loading the atlas reads only the image's header";

  // Open returns an error text, empty on success. The size checks above run before the screen is
  // opened.
  ASSERT_EQ(screen.Open(), "");
  EXPECT_EQ(DrawInTheMiddle(*sprite), (Pixel{0, 255, 0, 255}));
  EXPECT_EQ(sprite->texture->decodeCount(), 1);
  EXPECT_FALSE(sprite->texture->decoded()) << "the device keeps its own copy; the decoded pixels go";
  // Drawn again, from the device's copy.
  EXPECT_EQ(DrawInTheMiddle(*sprite), (Pixel{0, 255, 0, 255}));
  EXPECT_EQ(sprite->texture->decodeCount(), 1);
}

TEST_F(SpriteLibraryTest, AFlashAfterTheDecodedPixelsAreGoneIsStillWhite) {
  std::string error;
  ASSERT_TRUE(SpriteLibrary::LoadAtlas(WriteAtlas("flash").string(), &error)) << error;
  const Sprite* sprite = SpriteLibrary::Get("flash/all");
  ASSERT_EQ(screen.Open(), "");
  // Drawn for its side effect alone: the first draw decodes the image, hands it to the device and
  // lets the decoded pixels go.
  DrawInTheMiddle(*sprite);
  ASSERT_FALSE(sprite->texture->decoded());
  EXPECT_EQ(DrawInTheMiddle(*sprite, 1.0f), (Pixel{255, 255, 255, 255}));
  EXPECT_FALSE(sprite->texture->decoded());
}

TEST_F(SpriteLibraryTest, ABrokenImageFoundWhenFirstDrawnIsReportedOnceAndDrawsNothing) {
  struct Case {
    const char* what;
    void (*spoil)(const fs::path& png);
  };
  // The first two cases keep the first 40 bytes. A PNG signature takes 8 and the IHDR chunk 25, so
  // the header ends at byte 33 and stays whole while the data after it is damaged.
  const Case cases[] = {
      {"cut short after its header",
       [](const fs::path& png) { fs::resize_file(png, 40); }},
      {"pixels overwritten with noise",
       [](const fs::path& png) {
         // Opening for both in and out keeps the existing bytes; out alone would empty the file.
         std::fstream file(png, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(40);
         for (int i = 0; i < 64; ++i) file.put(static_cast<char>(i * 37));
       }},
      {"gone by the time it is drawn", [](const fs::path& png) { fs::remove(png); }},
  };
  ASSERT_EQ(screen.Open(), "");
  int atlas = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the cameras and sprites of the previous case would still be drawn.
    engine.scene().Clear();
    const std::string name = "broken" + std::to_string(atlas++);
    std::string error;
    ASSERT_TRUE(SpriteLibrary::LoadAtlas(WriteAtlas(name).string(), &error)) << error;
    // Spoiled after loading, which checks the header, and before the first draw, which decodes the
    // pixels.
    c.spoil(dir_ / (name + ".png"));
    const Sprite* sprite = SpriteLibrary::Get(name + "/all");
    ASSERT_NE(sprite, nullptr);
    // Empties the log so that the count below covers just this case's two draws.
    Debug::Clear();
    EXPECT_EQ(DrawInTheMiddle(*sprite), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(DrawInTheMiddle(*sprite, 1.0f), (Pixel{0, 0, 0, 255})) << "nor its flash";
    EXPECT_TRUE(sprite->texture->broken());
    EXPECT_EQ(sprite->texture->decodeCount(), 1) << "a broken image is not read again every frame";
    const std::string said = "cannot draw the texture " + (dir_ / (name + ".png")).string() + ": ";
    const auto& entries = Debug::Entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const LogEntry& e) { return e.level == LogLevel::Error; }),
              1);
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
      // rfind from position 0 is a prefix test; the reason after the colon differs by case and is
      // left unchecked.
      return e.level == LogLevel::Error && e.text.rfind(said, 0) == 0;
    })) << "one error naming the file";
  }
}

TEST_F(SpriteLibraryTest, AnImageWhoseHeaderIsNotAPictureIsRefusedWhenTheAtlasLoads) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* mentions;
  };
  const std::string signature = "\x89PNG\r\n\x1a\n";
  // The explicit length is needed because a string built from the bare literal would stop at its
  // first zero byte. The four bytes are big-endian 13, the length of the IHDR data.
  const std::string ihdrLength("\0\0\0\x0d", 4);
  // Width and height are four big-endian bytes each: 0, 0, 0, 0x10 is 16, and 0, 1, 0, 0 is 65536.
  const Case cases[] = {
      {"text", "not a picture at all", "not a PNG image"},
      {"signature only", signature, "not a PNG image"},
      {"no image header", signature + ihdrLength + "IDAT" + std::string(8, '\1'), "the PNG has no image header"},
      {"no width", signature + ihdrLength + "IHDR" + std::string("\0\0\0\0\0\0\0\x10", 8),
       "the image is 0x16 pixels, sides must be 1 to 16384"},
      {"too tall", signature + ihdrLength + "IHDR" + std::string("\0\0\0\x10\0\1\0\0", 8),
       "the image is 16x65536 pixels, sides must be 1 to 16384"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path json = WriteAtlas("header");
    // Replaces the valid image just written, so the atlas JSON is good and the refusal comes from
    // these bytes.
    std::ofstream(dir_ / "header.png", std::ios::binary | std::ios::trunc) << c.bytes;
    std::string error;
    EXPECT_FALSE(SpriteLibrary::LoadAtlas(json.string(), &error));
    EXPECT_NE(error.find("texture: cannot load " + (dir_ / "header.png").string() + ": " + c.mentions),
              std::string::npos)
        << error;
    // A refused atlas leaves no entry behind, which lets every case use the same name.
    EXPECT_FALSE(SpriteLibrary::HasAtlas("header"));
  }
}

}  // namespace
}  // namespace hb

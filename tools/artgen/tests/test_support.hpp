#pragma once
// Utilities shared by the generator's tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "atlas/atlas.hpp"
#include "raster/canvas.hpp"
#include "recipes/atlases.hpp"

namespace hb::art::testing {

// A fresh directory for the running test, removed again when the test ends.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("hb_artgen_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A sprite of an atlas by its name; throws when the atlas has none of that name.
inline const SpriteImage& SpriteNamed(const Atlas& atlas, const std::string& name) {
  for (const SpriteImage& s : atlas.Sprites()) {
    if (s.name == name) return s;
  }
  throw std::runtime_error("no sprite '" + name + "' in the " + atlas.Name() + " atlas");
}

struct ExpectedSprite {
  std::string name;
  int width;
  int height;
};

// Bakes the atlas of that name as the generator does and checks that it holds exactly these sprites, at 100
// pixels per unit, each at its size on a centre pivot; returns it for further checks.
inline BakedAtlas ExpectCentredSprites(const std::string& atlas, const std::vector<ExpectedSprite>& expected) {
  BakedAtlas baked;
  for (const AtlasRecipe& recipe : AllAtlases()) {
    if (recipe.name == atlas) baked = Bake(recipe.build(), {.maxSize = recipe.maxSize});
  }
  EXPECT_FALSE(baked.rects.empty()) << "the generator writes no " << atlas << " atlas";
  EXPECT_FLOAT_EQ(baked.pixelsPerUnit, 100.0f);
  EXPECT_EQ(baked.rects.size(), expected.size());
  for (const ExpectedSprite& e : expected) {
    const SpriteRect* r = baked.Find(e.name);
    if (r == nullptr) {
      ADD_FAILURE() << "no sprite " << e.name << " in the " << atlas << " atlas";
      continue;
    }
    EXPECT_EQ(r->width, e.width) << e.name;
    EXPECT_EQ(r->height, e.height) << e.name;
    EXPECT_FLOAT_EQ(r->pivot.x, 0.5f) << e.name;
    EXPECT_FLOAT_EQ(r->pivot.y, 0.5f) << e.name;
  }
  return baked;
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Columns and rows that hold anything with at least `threshold` coverage.
struct Extent {
  int left = -1;
  int right = -1;
  int top = -1;
  int bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

inline Extent VisibleExtent(const Canvas& canvas, float threshold = 0.5f) {
  Extent e;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (canvas.At(x, y).a < threshold) continue;
      if (e.left < 0 || x < e.left) e.left = x;
      if (x > e.right) e.right = x;
      if (e.top < 0) e.top = y;
      e.bottom = y;
    }
  }
  return e;
}

// The most coverage found on the outermost rows and columns.
inline float MaxBorderAlpha(const Canvas& canvas) {
  float most = 0.0f;
  for (int x = 0; x < canvas.Width(); ++x) {
    most = std::max({most, canvas.At(x, 0).a, canvas.At(x, canvas.Height() - 1).a});
  }
  for (int y = 0; y < canvas.Height(); ++y) {
    most = std::max({most, canvas.At(0, y).a, canvas.At(canvas.Width() - 1, y).a});
  }
  return most;
}

inline float TotalAlpha(const Canvas& canvas) {
  float sum = 0.0f;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) sum += canvas.At(x, y).a;
  }
  return sum;
}

// Average straight colour of the clearly visible pixels.
inline Color MeanColour(const Canvas& canvas) {
  double r = 0.0, g = 0.0, b = 0.0;
  int n = 0;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const Pixel p = canvas.At(x, y);
      if (p.a < 0.9f) continue;
      const Color c = Unpremultiply(p);
      r += c.r;
      g += c.g;
      b += c.b;
      ++n;
    }
  }
  if (n == 0) return {0.0f, 0.0f, 0.0f, 0.0f};
  return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1.0f};
}

inline float ColourDistance(Color a, Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

inline float Luma(Pixel p) { return 0.3f * p.r + 0.59f * p.g + 0.11f * p.b; }

// Hue in degrees, 0 (red) .. 360.
inline float Hue(Color c) {
  const float hi = std::max({c.r, c.g, c.b});
  const float lo = std::min({c.r, c.g, c.b});
  if (hi - lo < 1e-4f) return 0.0f;
  float h = 0.0f;
  if (hi == c.r) {
    h = (c.g - c.b) / (hi - lo);
  } else if (hi == c.g) {
    h = 2.0f + (c.b - c.r) / (hi - lo);
  } else {
    h = 4.0f + (c.r - c.g) / (hi - lo);
  }
  h *= 60.0f;
  return h < 0.0f ? h + 360.0f : h;
}

// How far a colour is from grey: 0 for greys, 1 for a pure hue.
inline float Saturation(Color c) {
  const float hi = std::max({c.r, c.g, c.b});
  const float lo = std::min({c.r, c.g, c.b});
  return hi > 0.0f ? (hi - lo) / hi : 0.0f;
}

// Share of the pixels covered in either image that are covered in both.
inline float Overlap(const Canvas& a, const Canvas& b) {
  int both = 0;
  int either = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const bool inA = a.At(x, y).a > 0.5f;
      const bool inB = b.At(x, y).a > 0.5f;
      both += inA && inB ? 1 : 0;
      either += inA || inB ? 1 : 0;
    }
  }
  return either > 0 ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
}

// How different two images look where either has something: the mean of each covered pixel's largest
// change of a colour channel or of coverage.
inline float LookDifference(const Canvas& a, const Canvas& b) {
  float sum = 0.0f;
  int n = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Pixel p = a.At(x, y);
      const Pixel q = b.At(x, y);
      if (p.a < 0.5f && q.a < 0.5f) continue;
      sum += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      ++n;
    }
  }
  return n > 0 ? sum / static_cast<float>(n) : 0.0f;
}

// Distance between two hues the short way round the colour wheel, 0 .. 180 degrees.
inline float HueDistance(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// Average straight colour of the clearly visible, clearly coloured pixels: leaves out the ink
// line, white glints and grey shading, so what is left is the colour a thing reads as.
inline Color MeanVividColour(const Canvas& canvas) {
  double r = 0.0, g = 0.0, b = 0.0;
  int n = 0;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const Pixel p = canvas.At(x, y);
      if (p.a < 0.9f) continue;
      const Color c = Unpremultiply(p);
      const float hi = std::max({c.r, c.g, c.b});
      const float lo = std::min({c.r, c.g, c.b});
      if (hi < 0.3f || hi - lo < 0.25f * hi) continue;
      r += c.r;
      g += c.g;
      b += c.b;
      ++n;
    }
  }
  if (n == 0) return {0.0f, 0.0f, 0.0f, 0.0f};
  return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1.0f};
}

}  // namespace hb::art::testing

/*
 * Keeps the process-wide table of which layers collide and hands overlap queries to the running
 * engine's physics world. The table has one 32-bit row per layer and is read by the world's
 * contact filter through detail::LayersCollide. Each change raises a version; a world compares it
 * with the one it last applied to know when to refilter its fixtures.
 */
#include "platform/physics_2d.hpp"

#include <array>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/physics_internal.hpp"
#include "platform/physics_world.hpp"

namespace hb {
namespace {

// Row a, bit b: layers a and b collide. Kept symmetric.
struct LayerMatrix {
  std::array<uint32_t, Physics2D::kLayerCount> collides;
  uint64_t version = 1;

  LayerMatrix() { collides.fill(0xFFFFFFFFu); }
};

LayerMatrix& Matrix() {
  static LayerMatrix matrix;
  return matrix;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::kLayerCount; }

uint32_t Bit(int layer) { return 1u << static_cast<unsigned>(layer); }

}  // namespace

namespace detail {

// Keeps row indexes and bit shifts within 0 to 31, whatever layer an object carries.
int ClampLayer(int layer) { return ValidLayer(layer) ? layer : 0; }

bool LayersCollide(int a, int b) {
  return (Matrix().collides[static_cast<std::size_t>(ClampLayer(a))] & Bit(ClampLayer(b))) != 0;
}

uint64_t LayerMatrixVersion() { return Matrix().version; }

}  // namespace detail

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Debug::LogError("IgnoreLayerCollision: layers must be between 0 and 31");
    return;
  }
  LayerMatrix& m = Matrix();
  // Nothing would change, so the version stays and the worlds are spared a refilter.
  if (detail::LayersCollide(a, b) == !ignore) return;
  uint32_t& rowA = m.collides[static_cast<std::size_t>(a)];
  uint32_t& rowB = m.collides[static_cast<std::size_t>(b)];
  // Both rows change together to stay symmetric: ignoring 3 and 5 clears bit 5 of row 3 and bit 3
  // of row 5. When a equals b, both lines set the same bit to the same value.
  rowA = ignore ? (rowA & ~Bit(b)) : (rowA | Bit(b));
  rowB = ignore ? (rowB & ~Bit(a)) : (rowB | Bit(a));
  ++m.version;
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  // Checked here because LayersCollide would answer for layer 0 instead.
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return !detail::LayersCollide(a, b);
}

int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::span<Collider2D*> results) {
  return Engine::Current().physics().OverlapCollider(collider, filter, results);
}

int Physics2D::OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::span<Collider2D*> results) {
  return Engine::Current().physics().OverlapCircle(point, radius, filter, results);
}

void Physics2D::Reset() {
  LayerMatrix& m = Matrix();
  m.collides.fill(0xFFFFFFFFu);
  // Raised, not set back to its first value: a world that had already applied that value would
  // miss the reset.
  ++m.version;
}

}  // namespace hb

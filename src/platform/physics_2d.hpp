#pragma once
// The 2D physics queries and the layer collision matrix.
//
// Queries run against the running engine's physics world. They first bring bodies and fixtures up to date
// with the scene (moved transforms, added or changed colliders), so a query made right after moving an
// object sees it where it now is. Overlaps are tested on the shapes themselves, whatever the body types:
// a static trigger finds another static collider, unlike contacts (see physics_world.hpp).
//
// The layer matrix is process-wide, like the rest of the engine's class-wide settings; Reset() restores
// it (every new engine does so, see engine.hpp). Changing it takes effect from the next step.
#include <cstdint>
#include <span>

#include "platform/math.hpp"

namespace hb {

class Collider2D;

// Which colliders a query reports.
struct ContactFilter2D {
  bool useLayerMask = false;
  uint32_t layerMask = 0xFFFFFFFFu;  // bit n: colliders on layer n, when useLayerMask is set
  bool useTriggers = true;           // false leaves trigger colliders out

  static ContactFilter2D NoFilter() { return {}; }
  static ContactFilter2D Layers(uint32_t mask, bool triggers = true) { return {true, mask, triggers}; }
};

class Physics2D {
 public:
  static constexpr int kLayerCount = 32;

  // Colliders on layers a and b stop (or start again) making contacts with each other.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // The colliders overlapping `collider` (never itself), at most results.size() of them; returns how many
  // were written. There may be more overlaps than room. The collider need not be enabled: a disabled one
  // works as a shape to test with, at its object's transform.
  static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                             std::span<Collider2D*> results);
  // The colliders overlapping a circle in world space, written as OverlapCollider does.
  static int OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                           std::span<Collider2D*> results);

  // Every layer collides with every layer again.
  static void Reset();
};

}  // namespace hb

#pragma once
// A trail behind a moving object: the object's world position is recorded after every frame's updates,
// each point lives `time` seconds of game time, and the points are drawn as a ribbon that narrows and
// fades from the object (start) to the oldest point (end).
#include <cstddef>
#include <deque>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace hb {

class TrailRenderer : public Component {
 public:
  float time = 0.3f;                // seconds of game time a point lives
  float startWidth = 0.2f;          // world units, at the object
  float endWidth = 0.0f;            // world units, at the oldest point
  Color startColor = Color::White();
  Color endColor = {1, 1, 1, 0};
  float minVertexDistance = 0.05f;  // a new point only once the object moved this far (world units)
  bool emitting = true;             // false: no new points, the trail fades out
  int sortingOrder = 0;

  // Forgets the recorded points (after a teleport).
  void Clear();
  std::size_t positionCount() const { return points_.size(); }

  struct RibbonVertex {
    Vector2 position;  // world units
    Color color;
  };
  // The ribbon in world space as a triangle strip: a pair of vertices (one each side) per point, from
  // the object back to the oldest point. Empty while there is nothing to draw.
  std::vector<RibbonVertex> BuildRibbon() const;

  void LateUpdate() override;
  // A pooled object that comes back somewhere else must not draw a streak from where it was.
  void OnDisable() override { Clear(); }

 private:
  struct Point {
    Vector2 position;
    double time = 0;  // game time it was recorded
  };
  void DropExpired(double now);

  std::deque<Point> points_;  // oldest first
  Vector2 head_;              // where the object is now, drawn even when it moved less than minVertexDistance
  bool hasHead_ = false;
  double now_ = 0;
};

}  // namespace hb

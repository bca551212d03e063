#include "platform/trail_renderer.hpp"

#include "platform/time.hpp"
#include "platform/transform.hpp"

namespace hb {
namespace {

Color LerpColor(Color a, Color b, float t) {
  return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), Mathf::Lerp(a.a, b.a, t)};
}

Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

}  // namespace

void TrailRenderer::Clear() {
  points_.clear();
  hasHead_ = false;
}

void TrailRenderer::DropExpired(double now) {
  while (!points_.empty() && now - points_.front().time > static_cast<double>(time)) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
  now_ = Time::time();
  DropExpired(now_);
  hasHead_ = emitting;
  if (!emitting) return;
  head_ = transform().position().xy();
  if (points_.empty() || Vector2::Distance(points_.back().position, head_) >= minVertexDistance) {
    points_.push_back({head_, now_});
  }
}

std::vector<TrailRenderer::RibbonVertex> TrailRenderer::BuildRibbon() const {
  // Newest first, each with its age as a fraction of the lifetime. Fading by age rather than by
  // distance lets the tail reach the end colour just as its point expires, so nothing pops.
  struct Sample {
    Vector2 position;
    float t;
  };
  std::vector<Sample> samples;
  const float lifetime = time > 1e-6f ? time : 1e-6f;
  if (hasHead_ && (points_.empty() || points_.back().position != head_)) samples.push_back({head_, 0.0f});
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    samples.push_back({it->position, Mathf::Clamp01(static_cast<float>(now_ - it->time) / lifetime)});
  }
  std::vector<RibbonVertex> strip;
  if (samples.size() < 2) return strip;
  strip.reserve(samples.size() * 2);
  Vector2 side{0, 1};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const Vector2 before = samples[i == 0 ? 0 : i - 1].position;
    const Vector2 after = samples[i + 1 < samples.size() ? i + 1 : i].position;
    const Vector2 along = (after - before).Normalized();
    if (along.SqrMagnitude() > 0) side = Perpendicular(along);  // points on top of each other keep the last side
    const float halfWidth = 0.5f * Mathf::Lerp(startWidth, endWidth, samples[i].t);
    const Color color = LerpColor(startColor, endColor, samples[i].t);
    strip.push_back({samples[i].position + side * halfWidth, color});
    strip.push_back({samples[i].position - side * halfWidth, color});
  }
  return strip;
}

}  // namespace hb

#include "platform/tween.hpp"

namespace hb {
TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Update() {}
}  // namespace hb

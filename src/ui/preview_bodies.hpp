#pragma once
// The pictures the selection screens show of a world and of a hero, built from their records: interface images that
// fill their slot and keep the art's proportions.
#include <string>

#include "platform/scene.hpp"

namespace hb {

class FrameAnimationSO;
struct Sprite;

// A world's `LevelUIPreviewTemplate`: its picture.
ObjectTemplate WorldPreviewBody(const std::string& name, const Sprite* picture);

// A hero's `UIPreviewTemplate`: its idle animation, in real time (the menus hold the game).
// A treasure chest for the shop: its idle loop while shown, and "Opening" played once when it is opened.
ObjectTemplate ChestPreviewBody(const std::string& name, const FrameAnimationSO* idle, const FrameAnimationSO* opening);

ObjectTemplate HeroPreviewBody(const std::string& name, const FrameAnimationSO* idle);

}  // namespace hb

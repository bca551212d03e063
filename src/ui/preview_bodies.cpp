/*
 * Makes templates for preview pictures shown in menus. Running a template fills a fresh root
 * object with one stretched image and, for heroes and chests, an animator that drives that same
 * image. Nothing is added before then, so the captured sprite and animation pointers must still be
 * valid at that time.
 */
#include "ui/preview_bodies.hpp"

#include "platform/game_object.hpp"
#include "platform/rect_transform.hpp"
#include "platform/ui_graphic.hpp"
#include "presentation/animation_ui_controller.hpp"
#include "presentation/frame_animation_so.hpp"

namespace hb {
namespace {

UIImage& AddPicture(GameObject& root, const Sprite* sprite) {
  RectOf(root).Stretch();
  UIImage& image = root.AddComponent<UIImage>();
  image.sprite = sprite;
  image.preserveAspect = true;
  // The picture takes no taps, so a control around or behind it still gets them.
  image.raycastTarget = false;
  return image;
}

}  // namespace

ObjectTemplate WorldPreviewBody(const std::string& name, const Sprite* picture) {
  return {name, [picture](GameObject& root) { AddPicture(root, picture); }};
}

ObjectTemplate HeroPreviewBody(const std::string& name, const FrameAnimationSO* idle) {
  return {name, [idle](GameObject& root) {
            // The first idle frame is what shows until the animator runs, so the idle animation
            // needs at least one frame.
            UIImage& image = AddPicture(root, idle->AnimationFrames().front());
            AnimationUIController& animator = root.AddComponent<AnimationUIController>();
            animator._animations["Idle"]._animationSetups.push_back({&image, idle});
            animator._animationKeyToPlayOnEnable = "Idle";
          }};
}

ObjectTemplate ChestPreviewBody(const std::string& name, const FrameAnimationSO* idle, const FrameAnimationSO* opening) {
  return {name, [idle, opening](GameObject& root) {
            UIImage& image = AddPicture(root, idle->AnimationFrames().front());
            AnimationUIController& animator = root.AddComponent<AnimationUIController>();
            animator._animations["Idle"]._animationSetups.push_back({&image, idle});
            animator._animations["Opening"]._animationSetups.push_back({&image, opening});
            animator._animationKeyToPlayOnEnable = "Idle";
          }};
}

}  // namespace hb

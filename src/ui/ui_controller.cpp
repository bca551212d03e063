#include "ui/ui_controller.hpp"

#include <vector>

#include "frame/game_channels.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/ui_system.hpp"

namespace hb {
namespace {

// A weak reference: once the manager's scene is gone, a new manager may take over.
Ref<UIController>& InstanceRef() {
  static Ref<UIController> instance;
  return instance;
}

// The chain of objects from the top of the hierarchy down to `object`.
std::vector<const Transform*> Lineage(const Transform& object) {
  std::vector<const Transform*> chain;
  for (const Transform* t = &object; t; t = t->parent()) chain.push_back(t);
  return {chain.rbegin(), chain.rend()};
}

// Whether `a` is drawn after `b`. In one interface tree a parent draws before its children and earlier siblings
// first; separate trees draw by their canvases' sorting order, then as registered (`aLater`). What lies under no
// canvas is not drawn at all.
bool DrawnAfter(const Transform& a, const Transform& b, bool aLater) {
  const std::vector<const Transform*> la = Lineage(a);
  const std::vector<const Transform*> lb = Lineage(b);
  std::size_t common = 0;
  while (common < la.size() && common < lb.size() && la[common] == lb[common]) ++common;
  if (common == 0) {
    const Canvas* canvasA = a.gameObject().GetComponentInParent<Canvas>();
    const Canvas* canvasB = b.gameObject().GetComponentInParent<Canvas>();
    if (!canvasA || !canvasB) return false;
    return canvasA->sortingOrder != canvasB->sortingOrder ? canvasA->sortingOrder > canvasB->sortingOrder : aLater;
  }
  if (common == lb.size()) return common < la.size();  // b holds a (or is a)
  if (common == la.size()) return false;               // a holds b
  for (const Transform* sibling : la[common - 1]->children()) {
    if (sibling == la[common]) return false;
    if (sibling == lb[common]) return true;
  }
  return false;
}

}  // namespace

UIController* UIController::Instance() { return InstanceRef().Get(); }

void UIController::ResetStatics() { InstanceRef() = nullptr; }

void UIController::Awake() {
  const UIController* const current = Instance();
  if (current && current != this) {
    // One manager per game: a second one (a scene loaded again) leaves the first in charge.
    Destroy(*this);
    return;
  }
  InstanceRef() = Ref<UIController>(this);
  Front<ScreenManager>::Register(*this);
}

void UIController::Start() {
  const float bestTime = bestTimeOf ? bestTimeOf(kFirstWorldId) : 0.0f;
  // A new player first picks a hero; once the first world has been won, the game opens on the world map.
  const char* const first =
      bestTime != 0.0f ? ScreenNames::kUIWorldSelectScreen : ScreenNames::kUICharacterSelectScreen;
  ShowUIScreen(std::string(first));
}

void UIController::Update() {
  const float now = static_cast<float>(Time::unscaledTime());
  for (const std::shared_ptr<Material>& material : scrollableMaterials) {
    if (material) material->SetFloat(kUnscaledTimeProperty, now);
  }
}

void UIController::RegisterScreen(std::string name, UIScreen& screen) {
  for (RegisteredScreen& entry : uiScreens_) {
    if (entry.name == name) {
      entry.screen = Ref<UIScreen>(&screen);
      return;
    }
  }
  uiScreens_.push_back({std::move(name), Ref<UIScreen>(&screen)});
}

void UIController::ShowUIScreen(std::optional<std::string> screen, bool hidePrevious,
                                std::optional<ScreenParameters> parameters, bool registerInHistory) {
  // A screen that is not in the game (yet) is reported and changes nothing: hiding the screen in front for it
  // would leave the player looking at no screen at all.
  if (screen && !FindScreen(*screen)) return;
  // The entry pairs the screen being left with the parameters given for the one being entered.
  if (registerInHistory) AddToHistory(activeScreen_, parameters);
  // Showing the screen that is already active hides it first and shows it again.
  if (activeScreen_ && hidePrevious) {
    if (UIScreen* const previous = FindScreen(*activeScreen_)) previous->HideScreen();
  }
  if (screen) {
    activeScreen_ = std::move(screen);
    if (UIScreen* const next = FindScreen(*activeScreen_)) next->ShowScreen(parameters);
  }
  NotifyScreensChanged();
}

void UIController::NotifyScreensChanged() {
  // A copy: a screen may register or show another while it hears this.
  const std::vector<RegisteredScreen> screens = uiScreens_;
  for (const RegisteredScreen& entry : screens) {
    if (UIScreen* const screen = entry.screen.Get()) screen->OnShownScreensChanged();
  }
}

bool UIController::IsCovered(const std::string& name) const {
  const UIScreen* covered = nullptr;
  std::size_t coveredIndex = 0;
  for (std::size_t i = 0; i < uiScreens_.size(); ++i) {
    if (uiScreens_[i].name == name) {
      covered = uiScreens_[i].screen.Get();
      coveredIndex = i;
    }
  }
  if (!covered || !covered->gameObject().activeInHierarchy()) return false;
  for (std::size_t i = 0; i < uiScreens_.size(); ++i) {
    const UIScreen* const other = uiScreens_[i].screen.Get();
    if (!other || other == covered || !other->gameObject().activeInHierarchy()) continue;
    if (DrawnAfter(other->transform(), covered->transform(), i > coveredIndex)) return true;
  }
  return false;
}

void UIController::ShowUIScreenAfterDelay(float delaySeconds, std::string screen, bool hidePrevious,
                                          std::optional<ScreenParameters> parameters) {
  StartRoutine(ShowAfterDelay(delaySeconds, std::move(screen), hidePrevious, std::move(parameters)));
}

Routine UIController::ShowAfterDelay(float delaySeconds, std::string screen, bool hidePrevious,
                                     std::optional<ScreenParameters> parameters) {
  co_await WaitForSeconds{delaySeconds};
  ShowUIScreen(std::move(screen), hidePrevious, std::move(parameters), true);
}

void UIController::HideAllScreens() {
  for (const RegisteredScreen& entry : uiScreens_) {
    UIScreen* const screen = entry.screen.Get();
    // The screen's own flag: a screen under an inactive parent still counts as shown.
    if (screen && screen->gameObject().activeSelf()) screen->HideScreen();
  }
  NotifyScreensChanged();
}

std::vector<std::string> UIController::VisibleScreens() const {
  std::vector<std::string> visible;
  for (const RegisteredScreen& entry : uiScreens_) {
    const UIScreen* const screen = entry.screen.Get();
    if (screen && screen->gameObject().activeInHierarchy()) visible.push_back(entry.name);
  }
  return visible;
}

void UIController::RevertToPreviousScreen() {
  if (screenHistory_.empty()) return;
  ScreenHistoryEntry entry = std::move(screenHistory_.front());
  screenHistory_.pop_front();
  ShowUIScreen(std::move(entry.screen), true, std::move(entry.parameters), false);
}

std::vector<ScreenHistoryEntry> UIController::HistoryForDebug() const {
  return {screenHistory_.begin(), screenHistory_.end()};
}

void UIController::AddToHistory(const std::optional<std::string>& screen,
                                const std::optional<ScreenParameters>& parameters) {
  // Leaving the same screen twice in a row is one step back, not two (its first parameters are kept).
  if (!screenHistory_.empty() && screenHistory_.front().screen == screen) return;
  screenHistory_.push_front({screen, parameters});
  if (screenHistory_.size() > historyMaxCount) screenHistory_.pop_back();
}

bool UIController::IsRegistered(const std::string& name) const {
  for (const RegisteredScreen& entry : uiScreens_) {
    if (entry.name == name && entry.screen) return true;
  }
  return false;
}

UIScreen* UIController::FindScreen(const std::string& name) const {
  for (const RegisteredScreen& entry : uiScreens_) {
    if (entry.name == name && entry.screen) return entry.screen.Get();
  }
  Debug::LogError("Screen " + name + " is not registered");
  return nullptr;
}

void UIController::BindChannels(GameChannels& channels) {
  PlayerLevelGainedEvent = &channels.playerLevelUp;
}

}  // namespace hb

#include "ui/ui_controller.hpp"

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

// A weak reference: once the manager's scene is gone, a new manager may take over.
Ref<UIController>& InstanceRef() {
  static Ref<UIController> instance;
  return instance;
}

}  // namespace

UIController* UIController::Instance() { return InstanceRef().Get(); }

void UIController::Awake() {
  const UIController* const current = Instance();
  if (current && current != this) {
    // One manager per game: a second one (a scene loaded again) leaves the first in charge.
    Destroy(*this);
    return;
  }
  InstanceRef() = Ref<UIController>(this);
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
  if (!screen) return;
  activeScreen_ = std::move(screen);
  if (UIScreen* const next = FindScreen(*activeScreen_)) next->ShowScreen(parameters);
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

}  // namespace hb

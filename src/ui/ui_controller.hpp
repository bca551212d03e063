#pragma once
// The screen manager: shows a screen by name, optionally hides the one shown before, keeps a bounded
// history for "back" actions, shows a screen after a delay and hides every screen at once. It also drives
// the scrolling background materials in unscaled time, so they keep moving while the game is paused.
//
// Overlays: ShowUIScreen(B, hidePrevious = false) over A leaves A visible while ActiveScreen becomes B;
// a later ShowUIScreen(C) hides only B. The level screen relies on this for the panels opened over it.
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/class_state.hpp"
#include "frame/event_channels.hpp"
#include "frame/screens.hpp"
#include "platform/component.hpp"
#include "platform/material.hpp"
#include "platform/object.hpp"
#include "ui/ui_screen.hpp"

namespace hb {

struct GameChannels;

// One step back: the screen that was left (absent for the very first show) and the parameter list that was
// given for the screen entered then.
struct ScreenHistoryEntry {
  std::optional<std::string> screen;
  std::optional<ScreenParameters> parameters;
};

// Registered behind the screens front (frame/screens.hpp) once it is the manager in use.
class UIController : public Component, public ScreenManager {
 public:
  static constexpr std::size_t historyMaxCount = 50;
  // The first screen depends on whether this world has been won before.
  static constexpr const char* kFirstWorldId = "World01";
  static constexpr std::string_view kUnscaledTimeProperty = Material::kUnscaledTime;

  // The player-level-up channel; the manager only holds it.
  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  IntEventChannelSO* PlayerLevelGainedEvent = nullptr;
  // Materials whose "_UnscaledTime" is written every frame, in this order: the menus' drifting backdrops
  // (see material.hpp), which so keep moving while the time scale is 0.
  std::vector<std::shared_ptr<Material>> scrollableMaterials;
  // The best time of a level, in seconds (0: never won). Set by the scene assembly once the level
  // controller exists; until then every level counts as never won.
  std::function<float(const std::string& levelId)> bestTimeOf;

  // The manager in use: the first one created that is still alive.
  static UIController* Instance();
  // Back to a fresh process: no manager in charge. ClassState::ResetAll() runs it.
  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"UIController", &ResetStatics};

  // Scene assembly: the one instance of each screen class, under its class name.
  void RegisterScreen(std::string name, UIScreen& screen);
  // A screen of that class is there to be shown.
  bool IsRegistered(const std::string& name) const;

  void ShowUIScreen(std::optional<std::string> screen, bool hidePrevious = true,
                    std::optional<ScreenParameters> parameters = std::nullopt, bool registerInHistory = true) override;
  template <NamedScreen T>
  void ShowUIScreen(bool hidePrevious = true, std::optional<ScreenParameters> parameters = std::nullopt,
                    bool registerInHistory = true) {
    ShowUIScreen(std::string(T::kScreenName), hidePrevious, std::move(parameters), registerInHistory);
  }

  // Waits `delaySeconds` of game time (frozen while the time scale is 0) on this object, then shows the
  // screen with history. Lost if this object is disabled or destroyed first.
  void ShowUIScreenAfterDelay(float delaySeconds, std::string screen, bool hidePrevious = true,
                              std::optional<ScreenParameters> parameters = std::nullopt) override;
  template <NamedScreen T>
  void ShowUIScreenAfterDelay(float delaySeconds, bool hidePrevious = true,
                              std::optional<ScreenParameters> parameters = std::nullopt) {
    ShowUIScreenAfterDelay(delaySeconds, std::string(T::kScreenName), hidePrevious, std::move(parameters));
  }

  // Hides every registered screen whose own object is active; ActiveScreen and the history stay as they are.
  void HideAllScreens();
  // The back action: shows the most recent history entry again and drops it. Nothing with an empty history.
  void RevertToPreviousScreen();

  // The screen shown last (absent before the first show).
  const std::optional<std::string>& ActiveScreen() const { return activeScreen_; }
  void SetActiveScreen(std::optional<std::string> screen) { activeScreen_ = std::move(screen); }

  // The registered screens whose objects are active, in registration order (debug dumps and tests).
  std::vector<std::string> VisibleScreens() const;
  // Whether another visible registered screen is drawn over the screen registered as `name` (any screen shown
  // over the level screen: the level-up choice, the continue offer, the end screens, a pause overlay). The
  // interface draws a parent before its children and earlier siblings first; screens under separate canvases
  // count by the canvases' sorting order, then in their registration order; one under no canvas covers nothing.
  bool IsCovered(const std::string& name) const;
  // The history, most recent first (debug dumps and tests).
  std::vector<ScreenHistoryEntry> HistoryForDebug() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct RegisteredScreen {
    std::string name;
    Ref<UIScreen> screen;
  };

  void AddToHistory(const std::optional<std::string>& screen, const std::optional<ScreenParameters>& parameters);
  // Tells every registered screen that the shown screens may have changed.
  void NotifyScreensChanged();
  // The live screen registered under `name`; logs an error and returns null when there is none.
  UIScreen* FindScreen(const std::string& name) const;
  Routine ShowAfterDelay(float delaySeconds, std::string screen, bool hidePrevious,
                         std::optional<ScreenParameters> parameters);

  // Fourteen screens at most: a flat list in registration order is all the lookup needs.
  std::vector<RegisteredScreen> uiScreens_;
  std::list<ScreenHistoryEntry> screenHistory_;
  std::optional<std::string> activeScreen_;
};

}  // namespace hb

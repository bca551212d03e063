#pragma once
// Sets the process-wide settings when the game starts, connects the social SDK, and prepares a new run.
// The game has one scene and a new run does not reload it: every part of the run listens to the
// level-restarted channel and resets itself.
#include <functional>

#include "frame/class_state.hpp"
#include "frame/event_channels.hpp"
#include "platform/component.hpp"

namespace hb {

struct GameChannels;

class GameController : public Component {
 public:
  static constexpr const char* kStartLanguage = "English";
  static constexpr int kTargetFrameRate = 60;

  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  VoidEventChannelSO* LevelRestarted = nullptr;

  // Lets the world selection start locked worlds too. Set only from the developer menu, never saved; it keeps
  // its value when the scene is loaded again.
  static inline bool AllLevelsUnlockedDebugOption = false;

  // Gives back the skills that the equipped items carry, slot by slot in item-type order. The items and the
  // skill manager are assembled with the scene, so the scene assembly sets this; a restart without it grants
  // nothing.
  std::function<void()> grantEquippedItemSkills;

  // Prepares a new run: everything resets on the level-restarted channel, the game runs at full speed again,
  // and then the equipped items' skills are granted. The granting must come last, since the restart removes
  // every skill. Buttons call this through the scene data.
  void ReloadMainScene();

  // Back to a fresh process: the debug option off. ClassState::ResetAll() runs it.
  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"GameController", &ResetStatics};

  // Connects the social SDK before any object starts.
  void Awake() override;
  // The saved language is applied later, when the save database loads; the scene assembly starts the
  // database after this object so that the saved language wins over the start language.
  void Start() override;
};

}  // namespace hb

/*
 * Passes each raise straight to the channel's listener list, so a raise made inside a listener
 * runs to its end before the outer raise goes on to its next listener.
 */
#include "frame/event_channels.hpp"

#include "platform/log.hpp"

namespace hb {

void VoidEventChannelSO::RaiseEvent() {
  Debug::Log("Event " + name + " raised");
  OnEventRaised.Invoke();
}

void IntEventChannelSO::RaiseEvent(int value) { OnEventRaised.Invoke(value); }

void TwoIntEventChannelSO::RaiseEvent(int value1, int value2) { OnEventRaised.Invoke(value1, value2); }

void Vector3EventChannelSO::RaiseEvent(Vector3 vector3) { OnEventRaised.Invoke(vector3); }

void EnemyEventChannelSO::RaiseEvent(Enemy* value) { OnEventRaised.Invoke(value); }

void SkillEventChannelSO::RaiseEvent(SkillSO* value) { OnEventRaised.Invoke(value); }

}  // namespace hb

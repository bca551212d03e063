#pragma once
// Typed event channels: named data records shared by the components that report news and those that hear it.
// A channel stores no payload and no history and does not own its listeners; `OnEventRaised` is public so that
// listeners add and remove themselves directly. Raising calls the listeners synchronously, in the order added.
#include <string>

#include "frame/event_listener_list.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace hb {

class Enemy;
class SkillSO;

// No payload. Raising first writes "Event <name> raised" to the debug log, whether or not anybody listens.
class VoidEventChannelSO : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;
  EventListenerList<> OnEventRaised;
  void RaiseEvent();
};

class IntEventChannelSO : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;
  EventListenerList<int> OnEventRaised;
  void RaiseEvent(int value);
};

// Two ints, delivered in the order given.
class TwoIntEventChannelSO : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;
  EventListenerList<int, int> OnEventRaised;
  void RaiseEvent(int value1, int value2);
};

class Vector3EventChannelSO : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;
  EventListenerList<Vector3> OnEventRaised;
  void RaiseEvent(Vector3 vector3);
};

class EnemyEventChannelSO : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;
  EventListenerList<Enemy*> OnEventRaised;
  void RaiseEvent(Enemy* value);
};

class SkillEventChannelSO : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;
  EventListenerList<SkillSO*> OnEventRaised;
  void RaiseEvent(SkillSO* value);
};

}  // namespace hb

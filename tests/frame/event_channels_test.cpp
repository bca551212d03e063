#include "frame/event_channels.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/event_listener_list.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"

namespace hb {
namespace {

using Calls = std::vector<std::string>;

// A plain listener (not an engine object) that records every call as "<id>.<operation>(<payload>)".
struct Listener {
  Listener(std::string id_, Calls& calls_) : id(std::move(id_)), calls(calls_) {}
  void OnValue(int v) { calls.push_back(id + ".OnValue(" + std::to_string(v) + ")"); }
  void OnOther(int v) { calls.push_back(id + ".OnOther(" + std::to_string(v) + ")"); }
  void OnPair(int a, int b) { calls.push_back(id + ".OnPair(" + std::to_string(a) + "," + std::to_string(b) + ")"); }
  void OnVoid() { calls.push_back(id + ".OnVoid"); }
  void OnVector(Vector3 v) {
    calls.push_back(id + ".OnVector(" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + ")");
  }
  void OnEnemy(Enemy* e) { enemies.push_back(e); }
  void OnSkill(SkillSO* s) { skills.push_back(s); }

  std::string id;
  Calls& calls;
  std::vector<Enemy*> enemies;
  std::vector<SkillSO*> skills;
};

// A second listener class whose operation has the same signature, to tell pairs of different classes apart.
struct OtherListener {
  explicit OtherListener(Calls& calls_) : calls(calls_) {}
  void OnValue(int v) { calls.push_back("other.OnValue(" + std::to_string(v) + ")"); }
  Calls& calls;
};

// An engine object listening to a channel; it can be marked destroyed while its memory is still there.
class ObjectListener : public Object {
 public:
  explicit ObjectListener(Calls& calls_) : calls(calls_) {}
  void OnValue(int v) { calls.push_back("object.OnValue(" + std::to_string(v) + ")"); }
  void Destroy() { MarkDestroyed(); }
  Calls& calls;
};

// --- Adding, removing and order: a table of list edits, each followed by one raise of 7. ---

struct ListCase {
  const char* description;
  std::function<void(EventListenerList<int>&, Listener& a, Listener& b)> edit;
  Calls expected;
  std::size_t expectedCount;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.description; }

class ListenerListEdits : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListenerListEdits, RaiseCallsTheExpectedListenersInOrder) {
  const ListCase& c = GetParam();
  SCOPED_TRACE(c.description);
  Calls calls;
  Listener a("a", calls);
  Listener b("b", calls);
  EventListenerList<int> list;
  c.edit(list, a, b);
  EXPECT_EQ(list.Count(), c.expectedCount);
  EXPECT_EQ(list.Empty(), c.expectedCount == 0);
  list.Invoke(7);
  EXPECT_EQ(calls, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EventListenerList, ListenerListEdits,
    ::testing::Values(
        ListCase{"empty list does nothing", [](auto&, auto&, auto&) {}, {}, 0},
        ListCase{"one listener", [](auto& l, auto& a, auto&) { l.Add(&a, &Listener::OnValue); }, {"a.OnValue(7)"}, 1},
        ListCase{"order of adding",
                 [](auto& l, auto& a, auto& b) {
                   l.Add(&b, &Listener::OnValue);
                   l.Add(&a, &Listener::OnValue);
                   l.Add(&a, &Listener::OnOther);
                 },
                 {"b.OnValue(7)", "a.OnValue(7)", "a.OnOther(7)"}, 3},
        ListCase{"added twice is called twice",
                 [](auto& l, auto& a, auto&) {
                   l.Add(&a, &Listener::OnValue);
                   l.Add(&a, &Listener::OnValue);
                 },
                 {"a.OnValue(7)", "a.OnValue(7)"}, 2},
        ListCase{"added twice removed once is called once",
                 [](auto& l, auto& a, auto&) {
                   l.Add(&a, &Listener::OnValue);
                   l.Add(&a, &Listener::OnValue);
                   l.Remove(&a, &Listener::OnValue);
                 },
                 {"a.OnValue(7)"}, 1},
        ListCase{"remove deletes the last equal entry",
                 [](auto& l, auto& a, auto& b) {
                   l.Add(&a, &Listener::OnValue);
                   l.Add(&b, &Listener::OnValue);
                   l.Add(&a, &Listener::OnValue);
                   l.Remove(&a, &Listener::OnValue);
                 },
                 {"a.OnValue(7)", "b.OnValue(7)"}, 2},
        ListCase{"removing from an empty list does nothing",
                 [](auto& l, auto& a, auto&) { l.Remove(&a, &Listener::OnValue); }, {}, 0},
        ListCase{"removing an absent pair leaves the list (other operation, same target)",
                 [](auto& l, auto& a, auto&) {
                   l.Add(&a, &Listener::OnValue);
                   l.Remove(&a, &Listener::OnOther);
                 },
                 {"a.OnValue(7)"}, 1},
        ListCase{"removing an absent pair leaves the list (same operation, other target)",
                 [](auto& l, auto& a, auto& b) {
                   l.Add(&a, &Listener::OnValue);
                   l.Remove(&b, &Listener::OnValue);
                 },
                 {"a.OnValue(7)"}, 1},
        ListCase{"removing the only entry empties the list",
                 [](auto& l, auto& a, auto&) {
                   l.Add(&a, &Listener::OnValue);
                   l.Remove(&a, &Listener::OnValue);
                   l.Remove(&a, &Listener::OnValue);
                 },
                 {}, 0}),
    [](const ::testing::TestParamInfo<ListCase>& p) { return "Case" + std::to_string(p.index); });

TEST(EventListenerList, PairsOfDifferentClassesOnOneAddressAreDifferent) {
  // A derived object and its base subobject share one address; pairs of the two classes must still differ.
  struct Derived : Listener {
    using Listener::Listener;
    void OnValueToo(int v) { calls.push_back("derived.OnValueToo(" + std::to_string(v) + ")"); }
  };
  Calls calls;
  Derived d("d", calls);
  Listener* asBase = &d;
  ASSERT_EQ(static_cast<void*>(asBase), static_cast<void*>(&d));
  EventListenerList<int> list;
  list.Add(asBase, &Listener::OnValue);
  list.Add(&d, &Derived::OnValueToo);
  list.Remove(&d, &Derived::OnValueToo);
  list.Invoke(1);
  EXPECT_EQ(calls, (Calls{"d.OnValue(1)"}));
  OtherListener other(calls);
  list.Add(&other, &OtherListener::OnValue);
  list.Remove(asBase, &Listener::OnValue);
  calls.clear();
  list.Invoke(2);
  EXPECT_EQ(calls, (Calls{"other.OnValue(2)"}));
}

// --- Changes during a raise take effect from the next raise. ---

struct Mutator {
  EventListenerList<int>* list = nullptr;
  Listener* late = nullptr;
  Calls* calls = nullptr;
  void AddLate(int v) {
    calls->push_back("mutator.AddLate(" + std::to_string(v) + ")");
    list->Add(late, &Listener::OnValue);
  }
  void RemoveLate(int v) {
    calls->push_back("mutator.RemoveLate(" + std::to_string(v) + ")");
    list->Remove(late, &Listener::OnValue);
  }
  void RemoveSelf(int v) {
    calls->push_back("mutator.RemoveSelf(" + std::to_string(v) + ")");
    list->Remove(this, &Mutator::RemoveSelf);
  }
};

TEST(EventListenerList, ListenerAddedDuringARaiseIsFirstCalledByTheNextRaise) {
  Calls calls;
  Listener late("late", calls);
  EventListenerList<int> list;
  Mutator m{&list, &late, &calls};
  list.Add(&m, &Mutator::AddLate);
  list.Invoke(1);
  EXPECT_EQ(calls, (Calls{"mutator.AddLate(1)"}));
  calls.clear();
  list.Remove(&m, &Mutator::AddLate);
  list.Invoke(2);
  EXPECT_EQ(calls, (Calls{"late.OnValue(2)"}));
}

TEST(EventListenerList, ListenerRemovedDuringARaiseIsStillCalledByThatRaise) {
  Calls calls;
  Listener late("late", calls);
  EventListenerList<int> list;
  Mutator m{&list, &late, &calls};
  list.Add(&m, &Mutator::RemoveLate);
  list.Add(&late, &Listener::OnValue);
  list.Invoke(1);
  EXPECT_EQ(calls, (Calls{"mutator.RemoveLate(1)", "late.OnValue(1)"}));
  calls.clear();
  list.Invoke(2);
  EXPECT_EQ(calls, (Calls{"mutator.RemoveLate(2)"}));
}

TEST(EventListenerList, ListenerRemovingItselfDuringARaiseLetsTheRestOfThatRaiseRun) {
  Calls calls;
  Listener after("after", calls);
  EventListenerList<int> list;
  Mutator m{&list, nullptr, &calls};
  list.Add(&m, &Mutator::RemoveSelf);
  list.Add(&after, &Listener::OnValue);
  list.Invoke(1);
  EXPECT_EQ(calls, (Calls{"mutator.RemoveSelf(1)", "after.OnValue(1)"}));
  calls.clear();
  list.Invoke(2);
  EXPECT_EQ(calls, (Calls{"after.OnValue(2)"}));
}

// --- Failures and destroyed listeners. ---

struct Thrower {
  void OnValue(int) { throw std::runtime_error("listener failed"); }
};

TEST(EventListenerList, AFailingListenerStopsTheRaiseAndReachesTheRaiser) {
  Calls calls;
  Listener before("before", calls);
  Listener after("after", calls);
  Thrower thrower;
  IntEventChannelSO channel("PlayerDamaged");
  channel.OnEventRaised.Add(&before, &Listener::OnValue);
  channel.OnEventRaised.Add(&thrower, &Thrower::OnValue);
  channel.OnEventRaised.Add(&after, &Listener::OnValue);
  EXPECT_THROW(channel.RaiseEvent(3), std::runtime_error);
  EXPECT_EQ(calls, (Calls{"before.OnValue(3)"}));
  EXPECT_EQ(channel.OnEventRaised.Count(), 3u);
}

TEST(EventListenerList, ADestroyedObjectListenerIsSkipped) {
  Calls calls;
  auto gone = std::make_unique<ObjectListener>(calls);
  ObjectListener marked(calls);
  Listener plain("plain", calls);
  EventListenerList<int> list;
  list.Add(gone.get(), &ObjectListener::OnValue);
  list.Add(&marked, &ObjectListener::OnValue);
  list.Add(&plain, &Listener::OnValue);
  list.Invoke(1);
  EXPECT_EQ(calls, (Calls{"object.OnValue(1)", "object.OnValue(1)", "plain.OnValue(1)"}));
  calls.clear();
  gone.reset();       // memory gone: calling it would be a use after free
  marked.Destroy();   // left the scene, memory still there
  list.Invoke(2);
  EXPECT_EQ(calls, (Calls{"plain.OnValue(2)"}));
  EXPECT_EQ(list.Count(), 3u);  // skipped, not removed: the channel does not own its listeners
}

// --- The six channels. ---

TEST(EventChannels, VoidChannelWritesItsDebugLineWithoutListeners) {
  Debug::Clear();
  VoidEventChannelSO channel("LevelRestarted");
  channel.RaiseEvent();
  ASSERT_EQ(Debug::Entries().size(), 1u);
  EXPECT_EQ(Debug::Entries()[0].level, LogLevel::Info);
  EXPECT_EQ(Debug::Entries()[0].text, "Event LevelRestarted raised");
}

TEST(EventChannels, VoidChannelWritesItsDebugLineBeforeCallingListeners) {
  Debug::Clear();
  struct Checker {
    bool sawLine = false;
    int calls = 0;
    void OnVoid() {
      ++calls;
      sawLine = Debug::Contains(LogLevel::Info, "Event Player died raised");
    }
  } checker;
  VoidEventChannelSO channel("Player died");
  channel.OnEventRaised.Add(&checker, &Checker::OnVoid);
  channel.RaiseEvent();
  EXPECT_EQ(checker.calls, 1);
  EXPECT_TRUE(checker.sawLine);
  channel.RaiseEvent();
  EXPECT_EQ(checker.calls, 2);
  EXPECT_EQ(Debug::Entries().size(), 2u);
}

TEST(EventChannels, PayloadChannelsDeliverTheirPayloadAndWriteNothing) {
  Debug::Clear();
  Calls calls;
  Listener l("l", calls);

  IntEventChannelSO ints("PlayerGoldChanged");
  ints.OnEventRaised.Add(&l, &Listener::OnValue);
  ints.RaiseEvent(42);

  TwoIntEventChannelSO pairs("PlayerHPChanged");
  pairs.OnEventRaised.Add(&l, &Listener::OnPair);
  pairs.RaiseEvent(3, 20);
  pairs.RaiseEvent(20, 3);

  Vector3EventChannelSO vectors("PlayerMoved");
  vectors.OnEventRaised.Add(&l, &Listener::OnVector);
  vectors.RaiseEvent(Vector3{1.5f, -2.0f, 0.25f});

  EXPECT_EQ(calls, (Calls{"l.OnValue(42)", "l.OnPair(3,20)", "l.OnPair(20,3)",
                          "l.OnVector(" + std::to_string(1.5f) + "," + std::to_string(-2.0f) + "," +
                              std::to_string(0.25f) + ")"}));

  // Enemies and skills are only passed along, never looked into: any distinct addresses will do.
  alignas(std::max_align_t) static unsigned char storage[2];
  Enemy* enemy = reinterpret_cast<Enemy*>(&storage[0]);
  SkillSO* skill = reinterpret_cast<SkillSO*>(&storage[1]);
  EnemyEventChannelSO enemies("EnemyDied");
  enemies.OnEventRaised.Add(&l, &Listener::OnEnemy);
  enemies.RaiseEvent(enemy);
  enemies.OnEventRaised.Invoke(nullptr);  // raisers may call the list directly
  SkillEventChannelSO skills("SkillSelected");
  skills.OnEventRaised.Add(&l, &Listener::OnSkill);
  skills.RaiseEvent(skill);
  EXPECT_EQ(l.enemies, (std::vector<Enemy*>{enemy, nullptr}));
  EXPECT_EQ(l.skills, (std::vector<SkillSO*>{skill}));

  EXPECT_TRUE(Debug::Entries().empty());
}

TEST(EventChannels, AListenerRaisingAnotherChannelIsDeliveredCompletelyFirst) {
  Calls calls;
  IntEventChannelSO inner("Inner");
  struct Relay {
    IntEventChannelSO* inner;
    Calls* calls;
    void OnValue(int v) {
      calls->push_back("relay(" + std::to_string(v) + ")");
      inner->RaiseEvent(v * 10);
    }
  } relay{&inner, &calls};
  Listener innerListener("inner", calls);
  Listener last("last", calls);
  inner.OnEventRaised.Add(&innerListener, &Listener::OnValue);
  IntEventChannelSO outer("Outer");
  outer.OnEventRaised.Add(&relay, &Relay::OnValue);
  outer.OnEventRaised.Add(&last, &Listener::OnValue);
  outer.RaiseEvent(2);
  EXPECT_EQ(calls, (Calls{"relay(2)", "inner.OnValue(20)", "last.OnValue(2)"}));
}

TEST(EventChannels, AListenerAddedAfterARaiseNeverHearsOfIt) {
  Calls calls;
  Listener l("l", calls);
  IntEventChannelSO channel("ExperienceCollected");
  channel.RaiseEvent(5);
  channel.OnEventRaised.Add(&l, &Listener::OnValue);
  EXPECT_TRUE(calls.empty());
  channel.RaiseEvent(6);
  EXPECT_EQ(calls, (Calls{"l.OnValue(6)"}));
}

}  // namespace
}  // namespace hb

// A failing listener ends only the raise it is in: the engine catches the failure at the callback that
// raised the channel, logs it, and every other component still runs its frame.
#include <gtest/gtest.h>

#include <stdexcept>

#include "frame/event_channels.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace hb {
namespace {

struct FailingListener : Component {
  void OnDamaged(int) { throw std::runtime_error("listener broke"); }
};

struct CountingListener : Component {
  int heard = 0;
  void OnDamaged(int) { ++heard; }
};

struct Raiser : Component {
  IntEventChannelSO* channel = nullptr;
  void Update() override { channel->RaiseEvent(3); }
};

struct Bystander : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(ChannelsInAFrame, AFailingListenerIsLoggedAndTheFrameGoesOn) {
  Engine engine;
  IntEventChannelSO damaged("PlayerDamaged");
  FailingListener& failing = CreateObject("Failing").AddComponent<FailingListener>();
  CountingListener& later = CreateObject("Later").AddComponent<CountingListener>();
  damaged.OnEventRaised.Add(&failing, &FailingListener::OnDamaged);
  damaged.OnEventRaised.Add(&later, &CountingListener::OnDamaged);
  CreateObject("Enemy").AddComponent<Raiser>().channel = &damaged;
  Bystander& bystander = CreateObject("Bystander").AddComponent<Bystander>();

  engine.StepFrames(2);

  EXPECT_EQ(later.heard, 0) << "listeners after the failing one are not called for that raise";
  EXPECT_EQ(bystander.updates, 2);
  EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Update of Raiser on 'Enemy' failed: listener broke"));
}

}  // namespace
}  // namespace hb

/*
 * Drives ObjectPool through Get, Release and Clear and checks which entry comes back, which
 * callbacks ran and what the counts say. The parameterised tests run once per storage kind, so
 * both kinds have to behave alike. Their fixture numbers entries from 1 as they are created and
 * writes each callback to one event list, which some tests empty midway to look at a single step.
 */
#include "platform/object_pool.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log.hpp"

namespace hb {
namespace {

// A pool of numbered entries that records every callback, for either storage kind.
class ObjectPoolTest : public ::testing::TestWithParam<PoolKind> {
 protected:
  void SetUp() override { Debug::Clear(); }

  // The pool is neither copyable nor movable; guaranteed copy elision still lets this return one.
  ObjectPool<int> MakePool(int maxSize = 10000, bool collectionCheck = true) {
    // The callbacks capture the fixture, so a pool must not outlive it; the tests keep theirs as
    // locals. An entry's value is its creation number, which lets a test tell a reused entry from
    // a new one.
    return ObjectPool<int>([this] { return ++created; }, [this](int& i) { events.push_back("get " + std::to_string(i)); },
                           [this](int& i) { events.push_back("release " + std::to_string(i)); },
                           [this](int& i) { events.push_back("destroy " + std::to_string(i)); }, collectionCheck,
                           /*defaultCapacity=*/4, maxSize, GetParam());
  }

  int created = 0;
  std::vector<std::string> events;
};

TEST_P(ObjectPoolTest, GetHandsOutTheMostRecentlyReleasedEntryFirst) {
  ObjectPool<int> pool = MakePool();
  const int a = pool.Get();
  const int b = pool.Get();
  const int c = pool.Get();
  pool.Release(a);
  pool.Release(c);
  // Idle entries now went in as 1, 3, 2, so last in, first out hands back 2, 3, 1.
  pool.Release(b);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), c);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), 4);  // nothing idle left: a new one
  EXPECT_EQ(created, 4);
}

TEST_P(ObjectPoolTest, CallbacksRunOnEveryGetAndRelease) {
  ObjectPool<int> pool = MakePool();
  const int a = pool.Get();
  pool.Release(a);
  pool.Get();
  EXPECT_EQ(events, (std::vector<std::string>{"get 1", "release 1", "get 1"}));
}

TEST_P(ObjectPoolTest, CountsFollowGetsReleasesAndClear) {
  ObjectPool<int> pool = MakePool();
  // The default capacity only reserves room: nothing is created up front.
  EXPECT_EQ(pool.CountAll(), 0);
  EXPECT_EQ(pool.CountInactive(), 0);
  EXPECT_EQ(created, 0);

  const int a = pool.Get();
  const int b = pool.Get();
  pool.Get();
  pool.Release(a);
  pool.Release(b);
  EXPECT_EQ(pool.CountAll(), 3);
  EXPECT_EQ(pool.CountActive(), 1);
  EXPECT_EQ(pool.CountInactive(), 2);

  events.clear();
  pool.Clear();
  // The match ignores order, so the order in which Clear visits idle entries is left open.
  EXPECT_THAT(events, ::testing::UnorderedElementsAre("destroy 1", "destroy 2"));
  // Three created less two destroyed leaves entry 3, which is still out with its caller.
  EXPECT_EQ(pool.CountAll(), 1);
  EXPECT_EQ(pool.CountActive(), 1);
  EXPECT_EQ(pool.CountInactive(), 0);
  EXPECT_EQ(pool.Get(), 4);  // cleared entries are gone for good
}

TEST_P(ObjectPoolTest, ReleasingIntoAFullPoolDestroysTheEntry) {
  // The limit applies to idle entries, not to those handed out: three can be out at once with a
  // maximum of 2.
  ObjectPool<int> pool = MakePool(/*maxSize=*/2);
  const int a = pool.Get();
  const int b = pool.Get();
  const int c = pool.Get();
  pool.Release(a);
  pool.Release(b);
  events.clear();
  pool.Release(c);
  // The release callback runs even for an entry that finds no room, and before its destroy
  // callback. CountAll then drops from 3 to 2.
  EXPECT_EQ(events, (std::vector<std::string>{"release 3", "destroy 3"}));
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_EQ(pool.CountAll(), 2);
  EXPECT_EQ(pool.Get(), b);
}

TEST_P(ObjectPoolTest, ReleasingAnIdleEntryAgainIsReportedAndChangesNothing) {
  ObjectPool<int> pool = MakePool();
  const int a = pool.Get();
  pool.Get();
  pool.Release(a);
  events.clear();
  pool.Release(a);
  EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Trying to release an object that has already been released to the pool."));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(pool.CountInactive(), 1);
  EXPECT_EQ(pool.CountActive(), 1);
}

TEST_P(ObjectPoolTest, WithoutTheCollectionCheckADoubleReleaseIsTakenOnTrust) {
  ObjectPool<int> pool = MakePool(10000, /*collectionCheck=*/false);
  const int a = pool.Get();
  pool.Release(a);
  pool.Release(a);
  EXPECT_TRUE(Debug::Entries().empty());
  // One entry was created but it now counts as idle twice, and CountActive stays at 0 instead of
  // becoming 1 - 2 = -1.
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_EQ(pool.CountActive(), 0);
}

TEST_P(ObjectPoolTest, IdleEntriesAreDestroyedWithThePool) {
  {
    ObjectPool<int> pool = MakePool();
    const int a = pool.Get();
    pool.Get();
    pool.Release(a);
    events.clear();
  }
  // Entry 2 was still out when the scope ended, so the pool leaves it to its holder and destroys
  // entry 1 alone.
  EXPECT_EQ(events, std::vector<std::string>{"destroy 1"});
}

TEST_P(ObjectPoolTest, MoveOnlyEntriesAreReusedAsTheSameObject) {
  struct Bullet {
    int damage = 0;
  };
  int destroyed = 0;
  ObjectPool<std::unique_ptr<Bullet>> pool([] { return std::make_unique<Bullet>(); }, {},
                                           [](std::unique_ptr<Bullet>& b) { b->damage = 0; },
                                           [&destroyed](std::unique_ptr<Bullet>&) { ++destroyed; }, true, 10, 1,
                                           GetParam());
  std::unique_ptr<Bullet> first = pool.Get();
  std::unique_ptr<Bullet> second = pool.Get();
  first->damage = 12;
  // Noted before the release, because first is moved from there and can no longer be asked.
  const Bullet* const address = first.get();
  pool.Release(std::move(first));
  pool.Release(std::move(second));  // beyond maxSize 1
  EXPECT_EQ(destroyed, 1);
  const std::unique_ptr<Bullet> again = pool.Get();
  EXPECT_EQ(again.get(), address);
  // The release callback reset the 12, so the reused object comes back with its starting value.
  EXPECT_EQ(again->damage, 0);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ObjectPoolTest, ::testing::Values(PoolKind::Stack, PoolKind::LinkedList),
                         [](const ::testing::TestParamInfo<PoolKind>& param) {
                           return param.param == PoolKind::Stack ? std::string("Stack") : std::string("LinkedList");
                         });

TEST(ObjectPool, ConstructionMistakesThrow) {
  const auto create = [] { return 0; };
  EXPECT_THROW(ObjectPool<int>(create, {}, {}, {}, true, 10, 0), std::invalid_argument);
  EXPECT_THROW(ObjectPool<int>(create, {}, {}, {}, true, 10, -3), std::invalid_argument);
  EXPECT_THROW(ObjectPool<int>(nullptr), std::invalid_argument);
  // A default capacity of 0 and a maximum of 1 are the smallest values accepted here.
  EXPECT_NO_THROW(ObjectPool<int>(create, {}, {}, {}, true, 0, 1, PoolKind::LinkedList));
}

}  // namespace
}  // namespace hb

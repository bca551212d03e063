/*
 * Puts two components in turn behind one interface and checks which of them the front hands out.
 * The newest registration replaces the one before it, and once its object is gone the front is
 * empty instead of falling back to the earlier one.
 */
#include "frame/front.hpp"

#include <gtest/gtest.h>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"

namespace hb {
namespace {

// A small interface a higher controller would implement.
class Greeter {
 public:
  virtual int Greet() const = 0;

 protected:
  // Protected and non-virtual, so outside code can't delete a component through a pointer to this
  // interface.
  ~Greeter() = default;
};

class Greeting : public Component, public Greeter {
 public:
  explicit Greeting(int word) : word_(word) {}
  int Greet() const override { return word_; }

 private:
  int word_;
};

TEST(Fronts, HoldTheLastRegisteredImplementationUntilItIsDestroyed) {
  Engine engine;
  EXPECT_EQ(Front<Greeter>::Get(), nullptr);
  Greeting& first = CreateObject("First").AddComponent<Greeting>(1);
  Front<Greeter>::Register(first);
  ASSERT_NE(Front<Greeter>::Get(), nullptr);
  EXPECT_EQ(Front<Greeter>::Get()->Greet(), 1);

  Greeting& second = CreateObject("Second").AddComponent<Greeting>(2);
  Front<Greeter>::Register(second);
  EXPECT_EQ(Front<Greeter>::Get()->Greet(), 2);

  Destroy(second.gameObject());
  EXPECT_NE(Front<Greeter>::Get(), nullptr) << "still there until the end of the frame";
  engine.Step();
  EXPECT_EQ(Front<Greeter>::Get(), nullptr) << "a front holds one implementation, not a history";
}

}  // namespace
}  // namespace hb

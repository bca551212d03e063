// The test program's entry. Every test, whatever its fixture, starts from a clean process: before each one the
// class-wide game state goes back to its first values (ClassState::ResetAll) and so do the settings the
// application makes before it creates its engine (where content and saves live, the preferences read from
// disk). Everything the engine layer keeps starts afresh with each new engine (platform/engine.hpp), which every
// test that needs it creates. So no fixture resets anything by hand, and the tests pass in one process, in any
// order, as well as one by one.
#include <gtest/gtest.h>

#include "frame/class_state.hpp"
#include "platform/paths.hpp"
#include "platform/player_prefs.hpp"

namespace {

class CleanProcess : public ::testing::EmptyTestEventListener {
 public:
  // Called before the test's fixture is built, so its members already see the clean state.
  void OnTestStart(const ::testing::TestInfo&) override {
    hb::ClassState::ResetAll();
    hb::Paths::Reset();
    hb::PlayerPrefs::Reset();
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Owned by the listener list from here on.
  ::testing::UnitTest::GetInstance()->listeners().Append(new CleanProcess);
  return RUN_ALL_TESTS();
}

// The test program's entry. Every test, whatever its fixture, starts from a clean process: before each one the
// class-wide game state goes back to its first values (ClassState::ResetAll) and so do the settings the
// application makes before it creates its engine (where content and saves live, the preferences read from
// disk). Everything the engine layer keeps starts afresh with each new engine (platform/engine.hpp), which every
// test that needs it creates. So no fixture resets anything by hand, and the tests pass in one process, in any
// order, as well as one by one. Each test also has a fresh user data folder of its own, so a save written by one
// test is never the returning player of the next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "frame/class_state.hpp"
#include "platform/paths.hpp"
#include "platform/player_prefs.hpp"
#include "support/temp_dir.hpp"

namespace {

class CleanProcess : public ::testing::EmptyTestEventListener {
 public:
  // Called before the test's fixture is built, so its members already see the clean state.
  void OnTestStart(const ::testing::TestInfo&) override {
    hb::ClassState::ResetAll();
    userData_ = std::make_unique<hb::test::TempDir>();
    ::setenv("XDG_DATA_HOME", userData_->Path().c_str(), 1);
    hb::Paths::Reset();
    hb::PlayerPrefs::Reset();
  }
  void OnTestEnd(const ::testing::TestInfo&) override { userData_.reset(); }

 private:
  std::unique_ptr<hb::test::TempDir> userData_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Owned by the listener list from here on.
  ::testing::UnitTest::GetInstance()->listeners().Append(new CleanProcess);
  return RUN_ALL_TESTS();
}

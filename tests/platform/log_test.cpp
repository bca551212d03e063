/*
 * Writes lines through the static Debug log and reads them back through Entries, Contains and
 * TotalWritten. The log is shared by the whole process, so each test clears it first and counts
 * from zero.
 */
#include "platform/log.hpp"

#include <gtest/gtest.h>

namespace hb {
namespace {

TEST(DebugLog, KeepsLinesExactlyAsGivenWithTheirLevel) {
  Debug::Clear();
  Debug::Log("<color=red>Do save version normal load</color>");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  ASSERT_EQ(Debug::Entries().size(), 3u);
  EXPECT_EQ(Debug::Entries()[0].text, "<color=red>Do save version normal load</color>");
  EXPECT_EQ(Debug::Entries()[1].level, LogLevel::Warning);
  EXPECT_TRUE(Debug::Contains(LogLevel::Error, "broken"));
  EXPECT_FALSE(Debug::Contains(LogLevel::Info, "broken"));
}

TEST(DebugLog, HistoryStaysBoundedOnLongRuns) {
  Debug::Clear();
  // Three times the limit overflows the history, while TotalWritten still counts the dropped
  // lines. Numbering starts at 0, hence the last line is limit * 3 - 1.
  for (std::size_t i = 0; i < Debug::kHistoryLimit * 3; ++i) Debug::Log("line " + std::to_string(i));
  EXPECT_LE(Debug::Entries().size(), Debug::kHistoryLimit);
  EXPECT_EQ(Debug::TotalWritten(), Debug::kHistoryLimit * 3);
  EXPECT_EQ(Debug::Entries().back().text, "line " + std::to_string(Debug::kHistoryLimit * 3 - 1));
}

}  // namespace
}  // namespace hb

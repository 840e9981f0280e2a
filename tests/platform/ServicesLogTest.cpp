/*
 * Checks that a logged line reaches the memory sink unchanged and, when switched on, a log file
 * and stderr. Logger is static and shared by the whole program, so every test opens with a
 * ScopedLogCapture and then reads the lines back through Logger. The later tests cover the sink's
 * size limit, a file that cannot be opened, and logging from several threads.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ServicesTestSupport.h"
#include "platform/services/Log.h"

using namespace eng;

TEST(Log, LinesAreKeptExactlyAsGiven) {
  ScopedLogCapture log;
  Log("Requesting banner ad...");
  Log("AdsOn: True");
  Log("");
  Log("0");
  EXPECT_EQ(Logger::Lines(),
            (std::vector<std::string>{"Requesting banner ad...", "AdsOn: True", "", "0"}));
  EXPECT_TRUE(Logger::Contains("AdsOn: True"));
  // Contains looks for a complete line, so the beginning of a stored line does not count as a
  // match.
  EXPECT_FALSE(Logger::Contains("AdsOn"));
  Logger::Clear();
  EXPECT_TRUE(Logger::Lines().empty());
}

TEST(Log, TheSinkKeepsOnlyTheLatestLines) {
  ScopedLogCapture log;
  // The numbers run from 0 to kMaxLines + 4, which is five too many. The oldest five, 0 to 4, are
  // dropped, leaving 5 at the front.
  for (std::size_t i = 0; i < Logger::kMaxLines + 5; ++i) Log(std::to_string(i));
  const std::vector<std::string> lines = Logger::Lines();
  ASSERT_EQ(lines.size(), Logger::kMaxLines);
  EXPECT_EQ(lines.front(), "5");
  EXPECT_EQ(lines.back(), std::to_string(Logger::kMaxLines + 4));
}

TEST(Log, TheLogFileGetsOneLinePerCall) {
  ScopedLogCapture log;
  svc_test::TempDir dir;
  const std::string path = dir / "run.log";
  ASSERT_TRUE(Logger::OpenFile(path));
  Log("first");
  Log("Internet Reachability: True");
  // Flushed at once: readable while the file is still open.
  EXPECT_EQ(svc_test::ReadFile(path), "first\nInternet Reachability: True\n");
  Logger::CloseFile();
  Log("after close");
  EXPECT_EQ(svc_test::ReadFile(path), "first\nInternet Reachability: True\n");
}

TEST(Log, AnUnopenableLogFileIsReported) {
  ScopedLogCapture log;
  // The parent directory does not exist and OpenFile does not create it. The failure shows both as
  // false and as one line in the sink.
  EXPECT_FALSE(Logger::OpenFile("/nonexistent-dir/x/run.log"));
  EXPECT_EQ(Logger::Lines().size(), 1u);
}

TEST(Log, StderrCanBeSwitchedOff) {
  ScopedLogCapture log(/*quiet=*/false);
  Logger::SetStderr(true);  // the test program starts with it off
  ::testing::internal::CaptureStderr();
  Log("to stderr");
  Logger::SetStderr(false);
  Log("not to stderr");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to stderr\n");
  // Both lines are in the sink, so switching stderr off affects that output alone.
  EXPECT_EQ(Logger::Lines().size(), 2u);
}

TEST(Log, LinesFromManyThreadsAllArriveWhole) {
  ScopedLogCapture log;
  constexpr int kThreads = 4, kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while the threads run.
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  for (auto& th : threads) th.join();
  const auto lines = Logger::Lines();
  // The 4 * 500 = 2000 lines must fit within Logger::kMaxLines, otherwise the oldest would be
  // dropped and the count would fall short. The threads are joined first, so no line is still on
  // its way.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  EXPECT_TRUE(Logger::Contains("thread 3 line 499"));
}

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "core/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int KILLS = 80;
constexpr int FLUSH_EVERY = 8;

// One batch of related values, as a game step writes them: all of them carry the batch number,
// and one key exists only in odd batches, so a half-written batch cannot go unnoticed.
void WriteBatch(int batch) {
  SettingsStore::WriteInt("Batch", batch);
  SettingsStore::WriteText("EgoPoint", "{\"Point\":[0," + std::to_string(batch) + "]}");
  SettingsStore::WriteText("Time:BonusTime", std::to_string(batch * 3));
  SettingsStore::WriteInt("ResultTapCount", batch * 2);
  if (batch % 2 == 1) {
    SettingsStore::WriteInt("奇数", batch);
  } else {
    SettingsStore::Remove("奇数");
  }
}

// Checks that the open store holds one whole batch (or none at all) and returns its number.
int ExpectWholeBatch() {
  const int batch = SettingsStore::ReadInt("Batch");
  if (batch == 0) {
    EXPECT_FALSE(SettingsStore::Contains("EgoPoint"));
    return 0;
  }
  EXPECT_EQ(SettingsStore::ReadText("EgoPoint"), "{\"Point\":[0," + std::to_string(batch) + "]}");
  EXPECT_EQ(SettingsStore::ReadText("Time:BonusTime"), std::to_string(batch * 3));
  EXPECT_EQ(SettingsStore::ReadInt("ResultTapCount"), batch * 2);
  EXPECT_EQ(SettingsStore::ReadInt("奇数", -1), batch % 2 == 1 ? batch : -1);
  return batch;
}

// The child: carries on from what the store holds, writing batches with the frame loop's
// write-behind (on a clock that runs a quarter second per batch) and a Flush every few batches,
// each of which it reports to the parent. It runs until it is killed.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int reportFd) {
  SettingsStore::Open(file);
  if (!SettingsStore::IsPersistent()) _exit(3);
  const auto started = std::chrono::steady_clock::now();
  SettingsStore::Clock::time_point frameTime{};
  for (int batch = SettingsStore::ReadInt("Batch") + 1;; ++batch) {
    WriteBatch(batch);
    frameTime += 250ms;
    SettingsStore::Tick(frameTime);
    if (batch % FLUSH_EVERY == 0) {
      if (!SettingsStore::Flush().ok) _exit(4);
      if (write(reportFd, &batch, sizeof batch) != sizeof batch) _exit(5);
    }
    // A parent that died must not leave the child writing for ever.
    if (std::chrono::steady_clock::now() - started > 10s) _exit(6);
  }
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    result = sqlite3_step(statement) == SQLITE_ROW
                 ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                 : sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

TEST(SettingsStoreCrashTest, AKilledWriterLeavesAWholeBatchAndEverythingFlushed) {
  const fs::path folder = fs::path(::testing::TempDir()) / ("settings-store-crash-" + std::to_string(getpid()));
  fs::remove_all(folder);
  const fs::path file = folder / SettingsStore::FILE_NAME;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> killAfterMicroseconds(0, 25000);

  int lastFlushed = 0;
  int lastSeen = 0;
  for (int kill = 0; kill < KILLS; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // No connection may be open across fork, so the parent's store is closed by now.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      WriteUntilKilled(file, pipeFds[1]);
    }
    close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself: " << status;
    int flushed = 0;
    while (read(pipeFds[0], &flushed, sizeof flushed) == sizeof flushed) lastFlushed = std::max(lastFlushed, flushed);
    close(pipeFds[0]);

    if (!fs::exists(file)) continue;
    ASSERT_EQ(IntegrityCheck(file), "ok");
    SettingsStore::Open(file);
    ASSERT_TRUE(SettingsStore::IsPersistent());
    EXPECT_EQ(SettingsStore::CurrentNotice().kind, SettingsStore::NoticeKind::None);
    const int batch = ExpectWholeBatch();
    SettingsStore::Close();
    EXPECT_GE(batch, lastFlushed);
    EXPECT_GE(batch, lastSeen);
    lastSeen = batch;
  }
  // The kills must have found the writer at work, or the test proved nothing.
  EXPECT_GT(lastFlushed, FLUSH_EVERY * 10);
  fs::remove_all(folder);
}

}  // namespace

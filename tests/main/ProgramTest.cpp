// The program itself, started as a player would start it (SDL's dummy drivers stand in for the
// screen and the sound card): a second copy, and SIGTERM / SIGINT.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace tb {
namespace {

namespace sfs = std::filesystem;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sfs::is_directory(TOBBLE_GAME_DIR)) GTEST_SKIP() << "no generated game folder";
        m_player = m_dir.Path() + "/player";
    }
    void TearDown() override {
        for (pid_t pid : m_started) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Starts the program with its player folder in the test's folder.
    pid_t Launch() {
        std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                        "TOBBLE_PLAYER_DIR=" + m_player, "HOME=" + m_dir.Path()};
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (entry.rfind("SDL_", 0) != 0 && entry.rfind("TOBBLE_", 0) != 0 && entry.rfind("HOME=", 0) != 0)
                env.push_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        char program[] = TOBBLE_PROGRAM;
        char* argv[] = {program, nullptr};
        pid_t pid = -1;
        if (::posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0) return -1;
        m_started.push_back(pid);
        return pid;
    }
    // The exit status once the program has ended within the time, else -1.
    int WaitExit(pid_t pid, int seconds = 60) {
        for (int i = 0; i < seconds * 50; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                m_started.erase(std::find(m_started.begin(), m_started.end(), pid));
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    bool Running(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }
    // The running copy opens its request FIFO once it holds the lock (its signal handlers are in place).
    bool WaitUntilHoldingTheLock() {
        for (int i = 0; i < 3000; ++i) {
            if (sfs::exists(m_player + "/tobble.fifo")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    test::TempGameDir m_dir;
    std::string m_player;
    std::vector<pid_t> m_started;
};

TEST_F(ProgramTest, SecondCopyExitsWithZeroAndSignalsEndTheFirstCleanly) {
    const pid_t first = Launch();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitUntilHoldingTheLock());
    const pid_t second = Launch();
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitExit(second), 0);
    EXPECT_TRUE(Running(first));

    ::kill(first, SIGTERM);
    EXPECT_EQ(WaitExit(first), 0);
    // Shut down as after closing the window: the current profile was written, the FIFO is gone.
    EXPECT_TRUE(sfs::exists(m_player + "/profile/nplay.dat"));
    EXPECT_FALSE(sfs::exists(m_player + "/tobble.fifo"));

    const pid_t again = Launch();
    ASSERT_GT(again, 0);
    ASSERT_TRUE(WaitUntilHoldingTheLock());
    ::kill(again, SIGINT);
    EXPECT_EQ(WaitExit(again), 0);
}

} // namespace
} // namespace tb

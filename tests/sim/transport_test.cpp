// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator as a program: it opens a pseudo-terminal, says where, keeps a symlink to it,
// starts sending frames when greeted, stops on "q" without ending, and ends cleanly on Ctrl+C.
// Speed is not measured here; the pacing is only checked loosely. Every wait for something the
// simulator should send ends as soon as it has come, with a generous limit; that nothing more
// came is shown by the count of characters the simulator says it sent, never by a silence.

#include "console_feed.h"
#include "scratch_folder.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kv::sim {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The simulator running as a child process, its standard output on a pipe.
class SimProcess {
  public:
    explicit SimProcess(std::vector<std::string> args) {
        args.insert(args.begin(), KV_SIM_EXECUTABLE);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            throw std::runtime_error("pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
        const int failed =
            posix_spawn(&pid_, KV_SIM_EXECUTABLE, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        output_ = pipeFds[0];
        if (failed != 0) {
            pid_ = -1;
        }
    }
    ~SimProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(output_);
    }

    bool Started() const { return pid_ > 0; }

    // The next line starting with `prefix` printed after the line the last call returned, once
    // it is complete; "" when none comes within `limit`.
    std::string WaitForLine(const std::string& prefix, std::chrono::milliseconds limit = 20s) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            std::size_t start = taken_;
            for (std::size_t nl; (nl = printed_.find('\n', start)) != std::string::npos;
                 start = nl + 1) {
                if (printed_.compare(start, prefix.size(), prefix) == 0) {
                    taken_ = nl + 1;
                    return printed_.substr(start, nl - start);
                }
            }
            if (!ReadOutput(50)) {
                break;
            }
        }
        return {};
    }

    // Sends a signal and waits for the exit status; -1 if it did not end in time.
    int StopWith(int signal) {
        kill(pid_, signal);
        for (int i = 0; i < 400; ++i) { // up to 20 s
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                while (ReadOutput(0)) {
                }
                return status;
            }
            std::this_thread::sleep_for(50ms);
        }
        return -1;
    }

    bool Running() {
        int status = 0;
        return waitpid(pid_, &status, WNOHANG) == 0;
    }

    const std::string& Printed() const { return printed_; }

  private:
    // Takes what was printed within `timeoutMs`. False at the end of the output, or when
    // nothing is there while only draining (timeout 0).
    bool ReadOutput(int timeoutMs) {
        pollfd wait{output_, POLLIN, 0};
        if (poll(&wait, 1, timeoutMs) <= 0) {
            return timeoutMs > 0;
        }
        char buffer[512];
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        printed_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int output_ = -1;
    std::string printed_;
    std::size_t taken_ = 0; // where the next WaitForLine looks
};

// The count in "... after N characters sent" that the simulator prints; nullopt when the line
// holds none.
std::optional<std::size_t> CharactersSent(const std::string& line) {
    const std::string before = " after ";
    const std::size_t at = line.find(before);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::size_t count = 0;
    const char* first = line.data() + at + before.size();
    const auto [end, error] = std::from_chars(first, line.data() + line.size(), count);
    if (error != std::errc() || !std::string_view(end).starts_with(" characters sent")) {
        return std::nullopt;
    }
    return count;
}

// The number before " more finish the frame under way" in the goodbye line.
std::optional<std::size_t> FrameLeft(const std::string& line) {
    const std::size_t at = line.find(", ");
    std::size_t count = 0;
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const auto [end, error] =
        std::from_chars(line.data() + at + 2, line.data() + line.size(), count);
    if (error != std::errc() || std::string_view(end) != " more finish the frame under way") {
        return std::nullopt;
    }
    return count;
}

// Takes what the device end gives into `got` until it holds `count` characters, then takes
// whatever else is there already; false when `limit` passes first.
bool ReadCount(int fd, std::string& got, std::size_t count, std::chrono::milliseconds limit = 20s) {
    const auto end = Clock::now() + limit;
    for (;;) {
        const bool enough = got.size() >= count;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (!enough && left <= 0) {
            return false;
        }
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, enough ? 0 : static_cast<int>(left)) <= 0) {
            if (enough) {
                return true;
            }
            continue;
        }
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            got.append(buffer, static_cast<std::size_t>(n));
        } else if (enough) {
            return true;
        }
    }
}

// Feeds what the device end gives into `console` until `done` holds; false when `limit`
// passes first. The limit is generous: reaching it is a failure, never the normal way out.
bool FeedUntil(int fd, test::ConsoleEnd& console, const std::function<bool()>& done,
               std::chrono::milliseconds limit = 20s, std::size_t* bytes = nullptr) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left)) > 0) {
            char buffer[4096];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) {
                console.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
                if (bytes != nullptr) {
                    *bytes += static_cast<std::size_t>(n);
                }
            }
        }
    }
    return true;
}

void Send(int fd, std::string_view keys) {
    ASSERT_EQ(write(fd, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

class Transport : public ::testing::Test {
  protected:
    void TearDown() override {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    void Open(const std::string& path) {
        fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd_, 0) << path << ": " << std::strerror(errno);
    }
    static bool Exists(const std::string& path) {
        struct stat info {};
        return lstat(path.c_str(), &info) == 0;
    }

    test::ScratchFolder folder_;
    std::string link_ = folder_.Path("com1");
    std::string control_ = folder_.Path("control");
    int fd_ = -1;
};

TEST_F(Transport, StatesChangeWhileRunningThroughTheControlPipe) {
    SimProcess sim({"--link", link_, "--control", control_, "--fast"});
    ASSERT_FALSE(sim.WaitForLine("KORVADYNE_COM1=").empty()) << sim.Printed();
    struct stat info {};
    ASSERT_EQ(lstat(control_.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    Open(link_);
    Send(fd_, "*");
    test::ConsoleEnd console;
    ASSERT_TRUE(FeedUntil(fd_, console, [&] { return console.host.completeFrames >= 1; }));
    EXPECT_NE(console.Live().StatusWord, "TIM_LOCK");
    EXPECT_NE(console.Live().SensorFaultText, "WAT");

    test::WriteToPipe(control_, "--timing-lock --faults 8\n");
    ASSERT_EQ(sim.WaitForLine("korvadyne-ecu-sim: now:"),
              "korvadyne-ecu-sim: now: --timing-lock --faults 8");
    // The frames go on, and the first one made after the change shows both.
    EXPECT_TRUE(FeedUntil(fd_, console, [&] { return console.Live().StatusWord == "TIM_LOCK"; }));
    EXPECT_EQ(console.Live().SensorFaultText, "WAT");

    test::WriteToPipe(control_, "--rate 5\n");
    EXPECT_NE(sim.WaitForLine("korvadyne-ecu-sim: \"--rate\" cannot change"), "");

    const int status = sim.StopWith(SIGINT);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_FALSE(Exists(control_)) << "the pipe goes with the simulator";
}

TEST_F(Transport, FramesArriveAfterTheGreetingPacedLikeTheLine) {
    SimProcess sim({"--link", link_, "--rate", "1920"});
    ASSERT_TRUE(sim.Started());
    ASSERT_EQ(sim.WaitForLine("KORVADYNE_COM1="), "KORVADYNE_COM1=" + link_) << sim.Printed();
    ASSERT_TRUE(Exists(link_));
    Open(link_);

    const auto greeted = Clock::now();
    Send(fd_, "*");
    EXPECT_EQ(sim.WaitForLine("korvadyne-ecu-sim: greeted"),
              "korvadyne-ecu-sim: greeted after 0 characters sent")
        << "silent until greeted";
    test::ConsoleEnd console;
    std::size_t bytes = 0;
    ASSERT_TRUE(FeedUntil(
        fd_, console, [&] { return console.host.completeFrames >= 5; }, 20s, &bytes));
    // Paced: never more than the line could carry since the greeting (twice that, loosely,
    // and a frame on top). A slow reader only makes the bound looser.
    const double seconds = std::chrono::duration<double>(Clock::now() - greeted).count();
    EXPECT_LE(static_cast<double>(bytes), 2 * 1920.0 * seconds + 79) << "output is paced";
    EXPECT_EQ(console.Live().EcuType, "3");
    EXPECT_EQ(console.Live().PageLetter, "M");
    EXPECT_TRUE(console.host.errors.empty());

    Send(fd_, "z");
    EXPECT_TRUE(FeedUntil(fd_, console, [&] { return console.state.receiver.MapDumpReady; }));
    EXPECT_EQ(console.state.receiver.MapDumpText.size(), 1281u);
}

TEST_F(Transport, GoodbyeAndClosingTheDeviceDoNotEndTheSimulator) {
    SimProcess sim({"--link", link_});
    ASSERT_FALSE(sim.WaitForLine("KORVADYNE_COM1=").empty());
    Open(link_);
    Send(fd_, "*");
    ASSERT_EQ(CharactersSent(sim.WaitForLine("korvadyne-ecu-sim: greeted")), 0u);
    std::string line; // everything the line carried since the greeting
    ASSERT_TRUE(ReadCount(fd_, line, 200)) << "frames arrive";

    Send(fd_, "q");
    // The simulator says how much it had sent when it took the goodbye, how much of the frame
    // under way was still to go, and how much in all once the line fell silent.
    const std::string goodbye = sim.WaitForLine("korvadyne-ecu-sim: goodbye");
    const std::optional<std::size_t> beforeGoodbye = CharactersSent(goodbye);
    const std::optional<std::size_t> frameLeft = FrameLeft(goodbye);
    ASSERT_TRUE(beforeGoodbye && frameLeft) << goodbye;
    const std::optional<std::size_t> inAll =
        CharactersSent(sim.WaitForLine("korvadyne-ecu-sim: silent"));
    ASSERT_TRUE(inAll.has_value()) << sim.Printed();
    EXPECT_EQ(*inAll, *beforeGoodbye + *frameLeft) << "only the frame under way followed";
    ASSERT_TRUE(ReadCount(fd_, line, *inAll)) << line.size() << " of " << *inAll << " came";
    EXPECT_EQ(line.size(), *inAll) << "the line carried what the simulator sent";
    // What followed the goodbye is the rest of one frame: no new frame starts in it.
    const std::string tail = line.substr(std::min(*beforeGoodbye, line.size()));
    EXPECT_EQ(tail.find('\x01'), std::string::npos) << "a frame started after the goodbye";
    if (!tail.empty()) {
        EXPECT_EQ(tail.back(), '\x04') << "the frame under way was not finished";
    }

    close(fd_);
    fd_ = -1;
    EXPECT_TRUE(sim.Running());

    // A new connection is served again; the greeting says nothing went out since the silence.
    Open(link_);
    Send(fd_, "*");
    EXPECT_EQ(CharactersSent(sim.WaitForLine("korvadyne-ecu-sim: greeted")), inAll)
        << "the simulator sent more after falling silent";
    test::ConsoleEnd console;
    EXPECT_TRUE(FeedUntil(fd_, console, [&] { return console.host.completeFrames >= 2; }));
    EXPECT_TRUE(console.host.errors.empty());
}

TEST_F(Transport, InterruptEndsItCleanlyAndRemovesTheLink) {
    SimProcess sim({"--link", link_, "--fast"});
    ASSERT_FALSE(sim.WaitForLine("KORVADYNE_COM1=").empty());
    Open(link_);
    Send(fd_, "*");
    test::ConsoleEnd console;
    EXPECT_TRUE(FeedUntil(fd_, console, [&] { return console.host.completeFrames >= 5; }))
        << "unpaced frames arrive";

    const int status = sim.StopWith(SIGINT);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(Exists(link_));
    EXPECT_NE(sim.Printed().find("korvadyne-ecu-sim: stopped after "), std::string::npos);
}

TEST_F(Transport, WithoutALinkItNamesTheDeviceItself) {
    SimProcess sim({});
    const std::string line = sim.WaitForLine("KORVADYNE_COM1=");
    ASSERT_TRUE(line.starts_with("KORVADYNE_COM1=/dev/pts/")) << sim.Printed();
    Open(line.substr(line.find('=') + 1));
    Send(fd_, "*");
    test::ConsoleEnd console;
    EXPECT_TRUE(FeedUntil(fd_, console, [&] { return console.host.completeFrames >= 1; }));
    EXPECT_EQ(WEXITSTATUS(sim.StopWith(SIGTERM)), 0);
}

TEST_F(Transport, AFileInTheWayOfTheLinkIsLeftAloneAndIsAnError) {
    {
        FILE* file = std::fopen(link_.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("keep me", file);
        std::fclose(file);
    }
    SimProcess sim({"--link", link_});
    const int status = sim.StopWith(0); // signal 0: only waits for its end
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    struct stat info {};
    ASSERT_EQ(lstat(link_.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}

TEST_F(Transport, HelpExitsAtOnceExplainingTheOptions) {
    SimProcess sim({"--help"});
    const int status = sim.StopWith(0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(sim.Printed().find("--silence-after S"), std::string::npos);
}

} // namespace
} // namespace kv::sim

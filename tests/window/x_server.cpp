#include "x_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace window_test {
namespace {

constexpr int kStartMillis = 10000;

}  // namespace

std::unique_ptr<XServer> XServer::Start(std::string* why) {
    const char* binary = "/usr/bin/Xvfb";
    if (::access(binary, X_OK) != 0) {
        *why = "Xvfb is not installed (the xvfb package)";
        return nullptr;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        *why = "no pipe for Xvfb";
        return nullptr;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        *why = "fork failed";
        return nullptr;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // A test that dies without cleaning up takes its server with it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // -displayfd: the server picks a free display number and writes it to the pipe once
        // it is ready for clients, so parallel test runs never race for one.
        const std::string fd = std::to_string(fds[1]);
        ::execl(binary, binary, "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::unique_ptr<XServer> server(new XServer());
    server->pid_ = pid;
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMillis);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char c;
            const ssize_t n = ::read(fds[0], &c, 1);
            if (n <= 0) break;  // the server went away
            if (c == '\n') break;
            number.push_back(c);
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            server->pid_ = -1;
            break;
        }
    }
    ::close(fds[0]);
    if (number.empty() || server->pid_ < 0) {
        *why = "Xvfb did not start within " + std::to_string(kStartMillis / 1000) + " s";
        return nullptr;
    }
    server->display_ = ":" + number;
    return server;
}

XServer::~XServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

}  // namespace window_test

/*
 * Starts the game as a child process with its standard input and output tied to two pipes, then
 * trades newline-ended lines with it. Send writes a command and blocks in ReadLine for the next
 * line, so commands and answers pair up strictly in order. Finish and Kill both reap the child and
 * store its status, and finished_ keeps a second wait off the same pid.
 */
#include "game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <stdexcept>

namespace e2e {

GameProcess::GameProcess(std::vector<std::string> args, std::filesystem::path stderrFile) {
    int toGame[2], fromGame[2];
    if (pipe(toGame) != 0 || pipe(fromGame) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> argv{GAME_BINARY, "--driver"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toGame[0], 0);
        dup2(fromGame[1], 1);
        int err = open(stderrFile.empty() ? "/dev/null" : stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, 2);
        // While the child held a write end of its own input, closing the parent's end would never
        // show it end of input.
        close(toGame[1]);
        close(fromGame[0]);
        std::vector<char*> cargs;
        for (auto& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        execv(cargs[0], cargs.data());
        // Reached only if execv failed; _exit skips the test program's exit handlers in the forked
        // copy.
        _exit(127);
    }
    close(toGame[0]);
    close(fromGame[1]);
    in_ = toGame[1];
    out_ = fromGame[0];
    // Writing to a game that has exited now fails with -1, which Send reports as eof, instead of
    // killing the test program.
    signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
    if (!finished_) {
        Kill(SIGKILL);
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
}

std::string GameProcess::ReadLine() {
    for (;;) {
        size_t nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            // Bytes after the newline stay for the next call.
            buffer_.erase(0, nl + 1);
            return line;
        }
        char chunk[4096];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return {};
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

nlohmann::json GameProcess::Send(const std::string& line) {
    std::string l = line + "\n";
    if (write(in_, l.data(), l.size()) != static_cast<ssize_t>(l.size())) return {{"eof", true}};
    std::string answer = ReadLine();
    if (answer.empty()) return {{"eof", true}};
    return nlohmann::json::parse(answer, nullptr, false);
}

void GameProcess::SendSilent(const std::string& line) {
    std::string l = line + "\n";
    (void)!write(in_, l.data(), l.size());
}

int GameProcess::Finish() {
    if (finished_) return status_;
    close(in_);
    in_ = -1;
    int st = 0;
    waitpid(pid_, &st, 0);
    finished_ = true;
    // A game killed by SIGKILL, signal 9, gives 137.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return status_;
}

void GameProcess::Kill(int sig) {
    if (finished_) return;
    kill(pid_, sig);
    int st = 0;
    waitpid(pid_, &st, 0);
    finished_ = true;
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

std::filesystem::path FreshDir(const std::string& tag) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("e2e-" + tag + "-" + std::to_string(rd()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace e2e

// Runs the game executable with the driver on a pipe: send a line, read its one JSON answer.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

class GameProcess {
public:
    // Starts `game --driver` with the extra arguments; standard error goes to `stderrFile`.
    explicit GameProcess(std::vector<std::string> args, std::filesystem::path stderrFile = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends one command and returns its answer (a JSON object), or {"eof":true} if the game
    // closed its output.
    nlohmann::json Send(const std::string& line);
    // Sends a line that gets no answer (blank or comment).
    void SendSilent(const std::string& line);
    // Closes standard input and waits; the exit status (128 + signal when killed).
    int Finish();
    void Kill(int signal);
    int pid() const { return pid_; }

private:
    std::string ReadLine();
    int pid_ = -1;
    int in_ = -1;   // the game's standard input
    int out_ = -1;  // the game's standard output
    std::string buffer_;
    bool finished_ = false;
    int status_ = 0;
};

// A fresh empty folder under the system's temporary folder.
std::filesystem::path FreshDir(const std::string& tag);

}  // namespace e2e

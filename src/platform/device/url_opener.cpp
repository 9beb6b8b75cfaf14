#include "platform/device/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    size_t rest;
    if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

#ifdef __EMSCRIPTEN__

// A page starts no programs: the browser opens the address in a new tab, with no way back
// into the game's page.
pid_t SpawnUrlHandler(const std::string& program, const std::string&) {
    Log("Could not start " + LoggableUrl(program) + ": a web page starts no programs");
    return -1;
}

bool OpenWithSystemHandler(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    // With noopener the browser hands back no window, so whether a tab opened is not known.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    return true;
}

#else

pid_t SpawnUrlHandler(const std::string& program, const std::string& url) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Standard output may carry the driver's answers: the handler's chatter goes to stderr.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    std::string prog = program, arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = -1;
    int err = posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        Log("Could not start " + LoggableUrl(program) + ": " + std::strerror(err));
        return -1;
    }
    return pid;
}

bool OpenWithSystemHandler(const std::string& url) {
    pid_t pid = SpawnUrlHandler("xdg-open", url);
    if (pid < 0) return false;
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

#endif

std::string LoggableUrl(std::string_view text) {
    constexpr size_t kMax = 200;
    std::string out;
    for (unsigned char c : text.substr(0, kMax)) out.push_back(c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c));
    if (text.size() > kMax) out += "...";
    return out;
}

}  // namespace engine

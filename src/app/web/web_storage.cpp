/*
 * Decides when the profile folder needs writing out by comparing a text summary of its files with
 * the last one kept. Open stores the callback and asks the page's script to mount; the script's
 * reply records the first summary before the callback runs, so files just read back do not count
 * as a change.
 */
#include "app/web/web_storage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <string>
#include <utility>

#include "platform/core/log.h"

namespace app::web {
namespace {

std::function<void()> g_ready;
std::string g_lastState;

// Every file's name, size and modification time, in the folder's order.
std::string FolderState() {
    // A 120-byte file "a" modified at 5 s adds "a:120:5.0;". A file that cannot be examined is
    // left out.
    std::string state;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(ProfileDir(), ec), end; !ec && it != end; it.increment(ec)) {
        struct stat st {};
        if (stat(it->path().c_str(), &st) != 0) continue;
        state += it->path().filename().string() + ':' + std::to_string(st.st_size) + ':' +
                 std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec) + ';';
    }
    return state;
}

}  // namespace

std::filesystem::path ProfileDir() { return "/profile"; }

extern "C" EMSCRIPTEN_KEEPALIVE void game_web_storage_ready(int persistent) {
    if (!persistent) engine::Log("Saved progress is not available in this browser; it lasts until the page closes.");
    g_lastState = FolderState();
    // The callback is taken out before it runs, so a repeated signal finds none and starts nothing
    // twice.
    if (auto ready = std::exchange(g_ready, nullptr)) ready();
}

void Open(std::function<void()> ready) {
    g_ready = std::move(ready);
    // page.js mounts it and answers through game_web_storage_ready.
    EM_ASM({ Module.gameStorage.open(UTF8ToString($0)); }, ProfileDir().c_str());
}

void SyncIfChanged() {
    std::string state = FolderState();
    if (state == g_lastState) return;
    g_lastState = std::move(state);
    EM_ASM({ Module.gameStorage.sync(); });
}

}  // namespace app::web

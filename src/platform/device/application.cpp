/*
 * Forwards pause, cover and quit requests to the current world, and holds the run-in-background
 * setting, a quit flag and the URL opener for the whole process. With no current world, pause and
 * cover requests are dropped, but a quit request is still remembered. An address goes through the
 * openable check first, then to the installed opener or, failing one, to the recorded list.
 */
#include "platform/device/application.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/url_opener.h"

namespace engine {

namespace {

bool g_runInBackground = false;
bool g_quit = false;
Application::UrlOpener g_opener;
std::vector<std::string> g_opened;

void SetPaused(bool paused) {
    if (World::HasCurrent()) World::Current().SetApplicationPaused(paused);
}

}  // namespace

void Application::Pause() { SetPaused(true); }
void Application::Resume() { SetPaused(false); }
bool Application::isPaused() { return World::HasCurrent() && World::Current().applicationPaused(); }
bool Application::isInBackground() { return World::HasCurrent() && World::Current().applicationInBackground(); }

void Application::SetCovered(bool covered) {
    if (World::HasCurrent()) World::Current().SetApplicationCovered(covered);
}

bool Application::runInBackground() { return g_runInBackground; }
void Application::SetRunInBackground(bool run) { g_runInBackground = run; }

void Application::Quit() {
    // Kept apart from the world's own flag, so a quit asked before a world exists, or before
    // another replaces it, still counts until Reset.
    g_quit = true;
    if (World::HasCurrent()) World::Current().Quit();
}

bool Application::quitRequested() { return g_quit || (World::HasCurrent() && World::Current().quitRequested()); }

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log("OpenURL refused (only http and https addresses are opened): " + LoggableUrl(url));
        return false;
    }
    if (g_opener) {
        g_opener(url);
    } else {
        g_opened.push_back(url);
        Log("OpenURL: " + url);
    }
    return true;
}

Application::UrlOpener Application::SetUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(g_opener);
    g_opener = std::move(opener);
    return previous;
}

Application::UrlOpener Application::SystemUrlOpener() {
    // The opener returns nothing, so a handler that fails to start shows only in the log; OpenURL
    // has still answered true.
    return [](const std::string& url) {
        if (!OpenWithSystemHandler(url)) Log("OpenURL: no handler could be started for " + url);
    };
}

const std::vector<std::string>& Application::openedUrls() { return g_opened; }

void Application::Reset() {
    g_runInBackground = false;
    g_quit = false;
    g_opener = nullptr;
    g_opened.clear();
}

}  // namespace engine

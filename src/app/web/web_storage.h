// The page's saved progress: the profile folder is kept in the browser's IndexedDB. It is read
// back before the game launches, and written out after every frame that changed a file in it
// (the profile store's flush, the analytics outbox), so a reload or a closed tab loses at most
// the last frame, as a killed process does on the desktop.
#pragma once

#include <filesystem>
#include <functional>

namespace app::web {

// Where the profile lives in the page's file system.
std::filesystem::path ProfileDir();

// Mounts the folder and reads it back from IndexedDB; `ready` runs once it is there (on a
// later turn of the browser's loop). A page that cannot use IndexedDB (a private window that
// refuses it) still plays, on a profile that lasts as long as the page.
void Open(std::function<void()> ready);

// Writes the folder out when something in it changed since the last call. Cheap when
// nothing did: it compares the files' sizes and times.
void SyncIfChanged();

}  // namespace app::web

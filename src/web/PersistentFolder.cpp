/*
 * Keeps the folder's state in a JavaScript object on the page, which the C++ methods reach through
 * small EM_JS functions. Mounting starts an asynchronous load, so the caller polls loaded() before
 * it relies on the files or on loadError(). A save before that returns without effect. Requests
 * during a running save only set a flag, so three of them lead to one follow-up save.
 */
#include "web/PersistentFolder.h"

#include <cstdlib>
#include <memory>

#include <emscripten.h>

namespace web {
namespace {

// clang-format off
EM_JS(void, pulp_folder_mount, (const char* where), {
    const path = UTF8ToString(where);
    const folder = { loaded: false, error: "", busy: false, again: false, saves: 0 };
    Module.pulpFolder = folder;
    folder.save = () => {
        if (!folder.loaded) return;  // saving before the load would wipe the earlier visits
        if (folder.busy) { folder.again = true; return; }
        folder.busy = true;
        FS.syncfs(false, (err) => {
            if (err) console.warn("pulpstand: cannot save to IndexedDB:", err);
            else folder.saves++;
            if (Module.pulpSavesFail) Module.pulpSavesFail(!!err);
            folder.busy = false;
            if (folder.again) { folder.again = false; folder.save(); }
        });
    };
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, (err) => {
        if (err) folder.error = String(err && err.message || err);
        folder.loaded = true;
    });
    const saveNow = () => folder.save();
    document.addEventListener("visibilitychange", () => { if (document.hidden) saveNow(); });
    window.addEventListener("pagehide", saveNow);
});

EM_JS(int, pulp_folder_loaded, (), {
    return Module.pulpFolder && Module.pulpFolder.loaded ? 1 : 0;
});

// Copies the text to the C heap, one byte longer for the terminating zero; the caller must free
// it.
EM_JS(char*, pulp_folder_error, (), {
    const text = Module.pulpFolder ? Module.pulpFolder.error : "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, pulp_folder_save, (), {
    if (Module.pulpFolder) Module.pulpFolder.save();
});
// clang-format on

}  // namespace

PersistentFolder::PersistentFolder(std::string path) : path_(std::move(path)) {
    // Uses path_, as the parameter has already been moved from.
    pulp_folder_mount(path_.c_str());
}

bool PersistentFolder::loaded() const {
    return pulp_folder_loaded() != 0;
}

std::string PersistentFolder::loadError() const {
    // Pairs free with the _malloc on the JavaScript side, even if building the string throws.
    std::unique_ptr<char, decltype(&std::free)> text(pulp_folder_error(), &std::free);
    return text ? std::string(text.get()) : std::string();
}

void PersistentFolder::save() {
    pulp_folder_save();
}

}  // namespace web

#pragma once

#include <string>

namespace web {

// The player's folder in the browser: an IDBFS mount. Its files live in memory and are copied
// as a whole to the page's IndexedDB by save(), and back by the load that the constructor
// starts, so what one visit saved the next one finds.
//
// Saves run one at a time: a save asked for while one runs follows it. The page saves once more
// on its own when it is hidden or closed (a phone may end a hidden page without notice). After
// each save the page's `Module.pulpSavesFail(failed)` is told how it went. The page's state of
// the folder is `Module.pulpFolder` ({loaded, error, busy, saves}), which the browser test
// reads.
class PersistentFolder {
  public:
    // Mounts at `path` (created if needed) and starts loading. One folder per page.
    explicit PersistentFolder(std::string path);

    const std::string& path() const { return path_; }
    // The load has ended, well or not; nothing may touch the folder before.
    bool loaded() const;
    // Why the load failed (IndexedDB refused, as in some private windows), else empty: the game
    // then runs on, but what it saves lasts only as long as the page.
    std::string loadError() const;
    void save();

  private:
    std::string path_;
};

}  // namespace web

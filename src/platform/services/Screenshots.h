#pragma once

#include <filesystem>
#include <vector>

namespace platform {

// Screen captures asked for during a frame, completed by a front end once the frame is drawn.
class Screenshots {
  public:
    void request(std::filesystem::path path) { pending_.push_back(std::move(path)); }
    // The front end takes the requests after drawing; what it cannot capture it reports.
    std::vector<std::filesystem::path> take() {
        std::vector<std::filesystem::path> out;
        out.swap(pending_);
        return out;
    }
    bool hasPending() const { return !pending_.empty(); }

  private:
    std::vector<std::filesystem::path> pending_;
};

}  // namespace platform

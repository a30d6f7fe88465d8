#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/FrontEnd.h"
#include "platform/Runtime.h"
#include "platform/ui/Camera.h"
#include "production/SpawnType.h"
#include "render/OffscreenScene.h"
#include "support/TempFolder.h"

namespace rendertest {

// A scene file of the tests folder (its path under tests/) with every game component
// registered, seen through the game's own camera at 540 x 960 by an offscreen front end. Set
// PULP_KEEP_PICTURES to a folder to keep the pictures for a look.
struct GamePicture {
    testsupport::TempFolder dir;
    std::unique_ptr<platform::Runtime> rt;
    std::unique_ptr<platform::FrontEnd> frontEnd;
    std::string unavailable;

    explicit GamePicture(const std::string& testsFile);
    // Adds the scene once the store holds what its components read at creation.
    void load();

    void seconds(double s);
    // A fresh item of the game's template: raw fruit or juice of `kind`.
    platform::GameObject& item(production::SpawnType kind, bool juice = false);
    render::Picture picture(const std::string& name);
    // How many pixels in a square around where a world point falls on the screen pass `match`.
    template <class Match>
    int around(const render::Picture& p, const glm::vec3& world, int half, Match match) const {
        const glm::vec3 s = platform::Camera::main()->worldToScreenPoint(world);
        int n = 0;
        for (int y = int(s.y) - half; y <= int(s.y) + half; ++y)
            for (int x = int(s.x) - half; x <= int(s.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < p.width && y < p.height) n += match(pixelAt(p, x, y));
        return n;
    }
    glm::vec3 at(const std::string& path) const;

  private:
    std::string file_;
};

}  // namespace rendertest

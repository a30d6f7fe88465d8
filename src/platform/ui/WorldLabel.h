#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"

namespace platform {

// Text standing in the 3D scene (counts over a pile, "3/8" over a tray, prices over zones).
// Drawn centred on its object's world position in the object's local x-y plane, scaled by the
// object's scale, readable when looked at along the object's forward (+z) axis: a label whose
// forward points away from the camera faces it. With `faceCamera` the renderer turns it that
// way towards the main camera itself, at draw time. Hidden by the depth of nearer things.
// Scene file: {"type": "WorldLabel", "text": "3/8", "size": 0.4, "color": [1, 1, 1, 1]}
//
// | field        | type   | default      | meaning                                  |
// |--------------|--------|--------------|------------------------------------------|
// | `text`       | string | ""           | what is shown ("" draws nothing)         |
// | `size`       | float  | 0.5          | line height in world units               |
// | `color`      | vec4   | [1, 1, 1, 1] | RGBA 0..1                                |
// | `faceCamera` | bool   | false        | billboard towards the main camera        |
// | `maxWidth`   | float  | 0            | widest it is drawn, in world units before |
// |              |        |              | the object's scale; a wider text is drawn |
// |              |        |              | smaller to fit (0: no limit)              |
class WorldLabel : public Component {
  public:
    std::string text;
    float size = 0.5f;
    glm::vec4 color{1.f};
    bool faceCamera = false;
    float maxWidth = 0.f;

    static void describe(Fields<WorldLabel>& f) {
        f.field("text", &WorldLabel::text)
            .field("size", &WorldLabel::size)
            .field("color", &WorldLabel::color)
            .field("faceCamera", &WorldLabel::faceCamera)
            .field("maxWidth", &WorldLabel::maxWidth);
    }
};

}  // namespace platform

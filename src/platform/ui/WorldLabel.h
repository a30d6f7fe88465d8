#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"

namespace platform {

// Text standing in the 3D scene (counts over a pile, "3/8" over a tray, prices over zones).
// Drawn centred on its object's world position in the object's local x-y plane, scaled by the
// object's scale, readable when looked at along the object's forward (+z) axis: a label whose
// forward points away from the camera faces it. With `faceCamera` the renderer turns it
// parallel to the main camera's screen and upright itself, at draw time. A painted label is
// hidden by the depth of nearer things; a floating one is drawn over the world, as the display
// of what it floats over.
// Scene file: {"type": "WorldLabel", "text": "3/8", "size": 0.4, "color": [1, 1, 1, 1]}
//
// | field        | type   | default      | meaning                                  |
// |--------------|--------|--------------|------------------------------------------|
// | `text`       | string | ""           | what is shown ("" draws nothing)         |
// | `size`       | float  | 0.5          | line height in world units               |
// | `color`      | vec4   | [1, 1, 1, 1] | RGBA 0..1                                |
// | `faceCamera` | bool   | false        | billboard facing the main camera         |
// | `maxWidth`   | float  | 0            | widest it is drawn, in world units before |
// |              |        |              | the object's scale; a wider text is drawn |
// |              |        |              | smaller to fit (0: no limit)              |
// | `floats`     | bool   | false        | floats over its thing (a count, a tip)    |
// |              |        |              | rather than painted on it: it may be moved |
// |              |        |              | aside on the screen and is kept inside it; |
// |              |        |              | a `faceCamera` label always floats        |
// | `priority`   | int    | 0            | of two labels that meet on the screen,     |
// |              |        |              | the higher keeps its place                |
// | `backing`    | vec4   | [0, 0, 0, 0] | a rounded plate behind the text, so it     |
// |              |        |              | reads over anything (alpha 0: none)       |
class WorldLabel : public Component {
  public:
    std::string text;
    float size = 0.5f;
    glm::vec4 color{1.f};
    bool faceCamera = false;
    float maxWidth = 0.f;
    bool floats = false;
    int priority = 0;
    glm::vec4 backing{0.f};

    static void describe(Fields<WorldLabel>& f) {
        f.field("text", &WorldLabel::text)
            .field("size", &WorldLabel::size)
            .field("color", &WorldLabel::color)
            .field("faceCamera", &WorldLabel::faceCamera)
            .field("maxWidth", &WorldLabel::maxWidth)
            .field("floats", &WorldLabel::floats)
            .field("priority", &WorldLabel::priority)
            .field("backing", &WorldLabel::backing);
    }
};

}  // namespace platform

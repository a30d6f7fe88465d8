#pragma once

#include <array>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"
#include "platform/render_data/NamedEnumCodec.h"

namespace platform {

// rect: the whole rectangle; circle: the ellipse inscribed in it; rounded: the rectangle with
// corners of `cornerRadius` (canvas units, at most half the shorter side).
enum class ImageShape { Rect, Circle, Rounded };

inline constexpr std::array<std::pair<ImageShape, std::string_view>, 3> kImageShapeNames{{
    {ImageShape::Rect, "rect"},
    {ImageShape::Circle, "circle"},
    {ImageShape::Rounded, "rounded"},
}};
template <>
struct FieldCodec<ImageShape> : NamedEnumCodec<ImageShape, kImageShapeNames> {};

// A filled shape covering its object's RectTransform (nothing is drawn without one).
// Scene file: {"type": "Image", "shape": "circle", "color": [1, 1, 1, 0.5]}
//
// | field          | type  | default      | meaning                          |
// |----------------|-------|--------------|----------------------------------|
// | `color`        | vec4  | [1, 1, 1, 1] | RGBA 0..1                        |
// | `shape`        | name  | "rect"       | rect, circle, rounded            |
// | `cornerRadius` | float | 20           | for "rounded", canvas units      |
// | `effect`       | bool  | false        | a passing effect (a spark, a     |
// |                |       |              | coin flying to the counter): the |
// |                |       |              | world's labels stay put under it |
class Image : public Component {
  public:
    glm::vec4 color{1.f};
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 20.f;
    bool effect = false;

    static void describe(Fields<Image>& f) {
        f.field("color", &Image::color)
            .field("shape", &Image::shape)
            .field("cornerRadius", &Image::cornerRadius)
            .field("effect", &Image::effect);
    }
};

}  // namespace platform

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"
#include "platform/render_data/NamedEnumCodec.h"

namespace platform {

enum class TextAlignment { Left, Center, Right };

inline constexpr std::array<std::pair<TextAlignment, std::string_view>, 3> kTextAlignmentNames{{
    {TextAlignment::Left, "left"},
    {TextAlignment::Center, "center"},
    {TextAlignment::Right, "right"},
}};
template <>
struct FieldCodec<TextAlignment> : NamedEnumCodec<TextAlignment, kTextAlignmentNames> {};

// One line of text on a canvas (UTF-8; '\n' starts a new line). Drawn inside its object's
// RectTransform: aligned horizontally by `alignment`, centred vertically, not clipped; with
// no RectTransform it is centred on the object's position.
// Scene file: {"type": "Text", "text": "0", "fontSize": 72, "alignment": "left"}
//
// | field       | type   | default      | meaning                                   |
// |-------------|--------|--------------|-------------------------------------------|
// | `text`      | string | ""           | what is shown                             |
// | `fontSize`  | float  | 40           | line height in canvas units               |
// | `color`     | vec4   | [0, 0, 0, 1] | RGBA 0..1                                 |
// | `alignment` | name   | "center"     | left, center, right                       |
class Text : public Component {
  public:
    std::string text;
    float fontSize = 40.f;
    glm::vec4 color{0.f, 0.f, 0.f, 1.f};
    TextAlignment alignment = TextAlignment::Center;

    static void describe(Fields<Text>& f) {
        f.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("alignment", &Text::alignment);
    }
};

}  // namespace platform

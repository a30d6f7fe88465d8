#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render_data/MeshRenderer.h"

namespace platform {
class Scene;
}

namespace render {

// One shape to draw, as the instanced shader reads it.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 surface;  // uv offset x, y; 0 plain, 1 stripes, 2 + pattern layer; unused
};

struct ShadowInstance {
    glm::vec4 placeAndSize;  // ground x, z; radius; darkness 0..1
};

struct LabelItem {
    glm::mat4 model;        // text units to world: x right, y up in the label's plane
    std::string_view text;  // the label's own, valid while the scene is unchanged
    glm::vec4 color;
    float maxWidth;  // in text units; 0: no limit
    bool floats;     // may be moved aside on the screen (see WorldLabel)
    int priority;
    glm::vec4 backing;  // alpha 0: none
};

inline constexpr std::size_t kPrimitiveCount = 6;

// What one frame draws in 3D, read from the scene in tree order with every figure posed from
// its Animator. Building it only reads the scene, and once its lists have grown to the scene
// it makes no heap allocation.
struct DrawList {
    std::array<std::vector<MeshInstance>, kPrimitiveCount> opaque;
    struct Blended {
        platform::Primitive primitive;
        MeshInstance instance;
        float depth;          // along the camera's forward axis, for back-to-front order
        std::uint32_t order;  // tree order, among shapes at the same depth
    };
    std::vector<Blended> blended;
    std::vector<ShadowInstance> shadows;
    std::vector<LabelItem> labels;
    // When each knife's "Cut" last turned on, by animator id, kept from frame to frame so a
    // stroke is drawn whole however briefly the game holds the parameter.
    struct KnifeStroke {
        bool cutting = false;
        double since = 0;
        std::uint64_t seen = 0;
    };
    std::unordered_map<std::uint64_t, KnifeStroke> knives;
    std::uint64_t builds = 0;

    // "×count", kept for this frame's labels in a slot that stays put as more are added.
    std::string_view badgeText(std::size_t count);

    // Empties what one frame draws; the knives' strokes stay.
    void clear();
    // `time` poses the figures (the game clock); `eye` and `forward` are the main camera's,
    // to sort blended shapes and turn labels that face the camera.
    void build(const platform::Scene& scene, double time, const glm::vec3& eye,
               const glm::vec3& forward);

  private:
    std::deque<std::string> badgeTexts_;
    std::size_t badgesUsed_ = 0;
};

}  // namespace render

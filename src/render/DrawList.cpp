/*
 * Flattens the scene tree into the lists one frame is drawn from. The build empties last frame's
 * lists, then walks depth first from each root, handing down the world matrix and the pose of the
 * nearest enclosing figure. Components met on the way append shapes, shadows and labels, and the
 * translucent shapes are sorted once the walk is over. Knife strokes alone carry over between
 * builds: the build counter marks those met in this walk, and the rest are dropped after it.
 */
#include "render/DrawList.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render_data/Animator.h"
#include "platform/render_data/HeapDisplay.h"
#include "platform/render_data/ShownChildren.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WorldLabel.h"
#include "render/FigurePose.h"
#include "render/SurfacePatterns.h"

namespace render {
namespace {

// What the mesh shader reads as the surface: 0 plain, 1 stripes, 2 + the image's layer.
float surfacePattern(platform::ProceduralTexture texture) {
    // Stripes is answered before the layer lookup; a negative layer means no image, so layer 0
    // gives 2.
    if (texture == platform::ProceduralTexture::Stripes) return 1.f;
    const int layer = patternLayer(texture);
    return layer < 0 ? 0.f : 2.f + static_cast<float>(layer);
}

// Where a heap draws its k-th piece, from the heap's own position: stacks of perStack, the
// first in the middle and the next ones round it, leaning inwards first.
glm::vec3 heapOffset(const platform::HeapDisplay& heap, std::size_t k) {
    static constexpr float kRingDegrees[] = {180, 120, 240, 60, 300, 0};
    // At least 1, so the division and remainder below never meet a zero.
    const std::size_t perStack = static_cast<std::size_t>(std::max(heap.perStack, 1));
    // With perStack 4, piece 9 is in stack 2 at level 1: two steps up, on the first ring at 120
    // degrees.
    const std::size_t stack = k / perStack, level = k % perStack;
    glm::vec3 at(0.f, heap.step * static_cast<float>(level + 1), 0.f);
    if (stack == 0) return at;
    // Stacks 1 to 6 form ring 1 and 7 to 12 ring 2, at the same six angles but twice the spacing.
    const std::size_t ring = (stack - 1) / 6 + 1, around = (stack - 1) % 6;
    const float a = glm::radians(kRingDegrees[around]);
    const float r = heap.spacing * static_cast<float>(ring);
    return at + glm::vec3(std::cos(a) * r, 0.f, std::sin(a) * r);
}

struct Walker {
    DrawList& out;
    double time;
    glm::vec3 eye;
    glm::vec3 forward;

    // `placeAt`: where a heap draws this object instead of its own place.
    void visit(const platform::GameObject& o, const glm::mat4& parentWorld,
               const FigureState* figure, const glm::vec3* placeAt = nullptr) {
        // Children are reached only through this call, so returning here hides the whole subtree.
        if (!o.activeSelf()) return;
        // A canvas draws as a screen overlay, not in the world.
        if (o.getComponent<platform::Canvas>()) return;

        glm::mat4 local = o.transform().localMatrix();
        // Lives in this call's frame, which outlasts the visits to the children that are given its
        // address.
        FigureState ownFigure;
        glm::mat4 world;
        const auto* animator = o.getComponent<platform::Animator>();
        if (animator && animator->isActiveAndEnabled() && animator->rig == "figure") {
            // A figure inside another replaces the outer pose for its own subtree. The offset goes
            // left of the local matrix, so the lift is along the parent's axes, not the figure's
            // own.
            ownFigure = FigureState::from(*animator, time);
            figure = &ownFigure;
            world = parentWorld * figureBodyOffset(ownFigure) * local;
        } else {
            if (figure) {
                const LimbRole role = limbRole(o);
                if (role != LimbRole::None)
                    local = swingAboutTop(local, limbSwingDegrees(*figure, role));
            }
            world = parentWorld * local;
            // Multiplied on the right, so the knife turns about its own x axis through its origin.
            if (animator && animator->isActiveAndEnabled() && animator->rig == "knife")
                world = world * glm::rotate(glm::mat4(1.f), glm::radians(knifeAngle(*animator)),
                                            glm::vec3(1, 0, 0));
        }

        // Only the translation is replaced; rotation, scale and any swing stay. It must come
        // before the components and children, which all build on this matrix.
        if (placeAt) world[3] = glm::vec4(*placeAt, 1.f);

        const platform::HeapDisplay* heap = nullptr;
        const platform::ShownChildren* shown = nullptr;
        for (const auto& c : o.components()) {
            // Heap and child limit are only noted here and applied after the loop, so component
            // order does not matter. A disabled heap leaves the children at their own places.
            if (!c->isActiveAndEnabled()) continue;
            if (const auto* mesh = dynamic_cast<const platform::MeshRenderer*>(c.get()))
                addMesh(*mesh, world);
            else if (const auto* label = dynamic_cast<const platform::WorldLabel*>(c.get()))
                addLabel(*label, world);
            else if (const auto* h = dynamic_cast<const platform::HeapDisplay*>(c.get()))
                heap = h;
            else if (const auto* s = dynamic_cast<const platform::ShownChildren*>(c.get()))
                shown = s;
        }
        const auto& children = o.children();
        std::size_t limit = children.size();
        // A negative count is raised to 0 first; cast directly it would become huge and show every
        // child.
        if (shown) limit = std::min(limit, static_cast<std::size_t>(std::max(shown->shown, 0)));
        for (std::size_t k = 0; k < limit; ++k) {
            if (!heap) {
                visit(*children[k], world, figure);
                continue;
            }
            // The offset is added along world axes, so the heap's rotation and scale do not affect
            // its spacing.
            const glm::vec3 spot = glm::vec3(world[3]) + heapOffset(*heap, k);
            visit(*children[k], world, figure, &spot);
        }
        // Needs a hidden child and a shown one, which also keeps limit - 1 in range. With 5
        // children and 3 shown, the third carries the badge "×5".
        if (shown && limit > 0 && children.size() > limit)
            addBadge(*shown, *children[limit - 1], world, children.size());
    }

    // The world position of the last drawn child, found again from its parent's matrix.
    void addBadge(const platform::ShownChildren& s, const platform::GameObject& last,
                  const glm::mat4& parentWorld, std::size_t count) {
        const glm::vec3 top =
            glm::vec3(parentWorld * glm::vec4(last.transform().localPosition(), 1.f)) +
            glm::vec3(0, s.badgeHeight, 0);
        const glm::vec3 towardsEye = glm::normalize(eye - top);
        const glm::mat4 ball =
            glm::scale(glm::translate(glm::mat4(1.f), top), glm::vec3(s.badgeSize));
        // Goes straight into the opaque list, bypassing addMesh, so a badge casts no shadow.
        out.opaque[static_cast<std::size_t>(platform::Primitive::Sphere)].push_back(
            {ball, s.badgeColor, glm::vec4(0.f)});
        const std::string_view text = out.badgeText(count);
        platform::WorldLabel label;
        label.text = text;
        label.size = s.badgeSize * 0.55f;
        label.faceCamera = true;
        label.maxWidth = s.badgeSize * 0.9f;
        const glm::mat4 at =
            glm::translate(glm::mat4(1.f), top + towardsEye * (s.badgeSize * 0.52f));
        // The label is a local that ends with this call, so the list's own text is passed for the
        // stored view.
        addLabel(label, at, text);
    }

    float knifeAngle(const platform::Animator& knife) {
        const platform::ObjectId id = knife.id();
        // The generation is part of the key, so an object reusing an index under a new generation
        // starts with a fresh stroke.
        const std::uint64_t key = (std::uint64_t(id.generation) << 32) | id.index;
        auto [it, fresh] = out.knives.try_emplace(key);
        DrawList::KnifeStroke& k = it->second;
        const bool cutting = knife.getBool("Cut");
        if (fresh) k.since = -1;  // never cut, as far as this list has seen
        // Only the change from off to on starts the clock, so the previous state must be
        // overwritten after this test. Cut at time 10 and drawn at 10.2, the knife is on its way
        // up, at about 21 degrees.
        if (cutting && !k.cutting) k.since = time;
        k.cutting = cutting;
        k.seen = out.builds;
        return knifeCutDegrees(cutting, k.since < 0 ? -1.0 : time - k.since);
    }

    void addMesh(const platform::MeshRenderer& m, const glm::mat4& world) {
        MeshInstance inst{
            world, m.color, {m.textureOffset.x, m.textureOffset.y, surfacePattern(m.texture), 0.f}};
        const auto index = static_cast<std::size_t>(m.primitive);
        if (m.color.a < 1.f) {
            // Returns before the shadow too, so a fully transparent shape leaves no trace; a
            // partly transparent one still casts.
            if (m.color.a <= 0.f) return;
            const float depth = glm::dot(glm::vec3(world[3]) - eye, forward);
            // The size before the push serves as the order, so it is unique within the frame and
            // settles equal depths.
            out.blended.push_back(
                {m.primitive, inst, depth, static_cast<std::uint32_t>(out.blended.size())});
        } else {
            out.opaque[index].push_back(inst);
        }
        if (m.castShadow) addShadow(world);
    }

    void addShadow(const glm::mat4& world) {
        const glm::vec3 centre(world[3]);
        // Half the footprint of the shape's unit cube after the object's scale.
        const float sx = glm::length(glm::vec3(world[0]));
        const float sz = glm::length(glm::vec3(world[2]));
        const float radius = 0.6f * std::max(sx, sz);
        // Height of the underside above ground at y 0, ignoring tilt. A shape 1 high centred at
        // 2.5 gives 2: darkness 0.5 and a radius 1.3 times as wide.
        const float height = std::max(centre.y - 0.5f * glm::length(glm::vec3(world[1])), 0.f);
        if (centre.y < -0.05f || radius <= 0.f) return;
        const float darkness = std::clamp(1.f - height / 4.f, 0.25f, 1.f);
        out.shadows.push_back({{centre.x, centre.z, radius * (1.f + height * 0.15f), darkness}});
    }

    void addLabel(const platform::WorldLabel& l, const glm::mat4& world) {
        addLabel(l, world, l.text);
    }

    // `text` outlives the frame's drawing: the label's own, or one the list keeps.
    void addLabel(const platform::WorldLabel& l, const glm::mat4& world, std::string_view text) {
        // A size of 0 must not get past here, as the width limit is divided by it below.
        if (text.empty() || l.size <= 0.f) return;
        glm::mat4 model = world;
        if (l.faceCamera) {
            const glm::vec3 at(world[3]);
            if (glm::length(at - eye) < 1e-4f) return;
            // In a plane parallel to the screen, upright: text off to the side reads level
            // instead of leaning with the perspective.
            const glm::vec3 away = glm::normalize(forward);
            glm::vec3 up(0, 1, 0);
            // Looking almost straight up or down, the cross product with world up would be close
            // to zero and could not be normalized.
            if (std::abs(glm::dot(away, up)) > 0.999f) up = glm::vec3(0, 0, 1);
            const glm::vec3 right = glm::normalize(glm::cross(up, away));
            const glm::vec3 trueUp = glm::cross(away, right);
            // The columns' lengths keep the object's scale while its rotation is thrown away.
            const glm::vec3 scale{glm::length(glm::vec3(world[0])),
                                  glm::length(glm::vec3(world[1])),
                                  glm::length(glm::vec3(world[2]))};
            model = glm::mat4(glm::vec4(right * scale.x, 0), glm::vec4(trueUp * scale.y, 0),
                              glm::vec4(away * scale.z, 0), glm::vec4(at, 1));
        }
        model = model * glm::scale(glm::mat4(1.f), glm::vec3(l.size, l.size, 1.f));
        // The model already scales by the size, so the limit is converted to text units: a badge's
        // 0.9 over 0.55 allows about 1.64.
        out.labels.push_back({model, text, l.color, l.maxWidth > 0.f ? l.maxWidth / l.size : 0.f,
                              l.floats || l.faceCamera, l.priority, l.backing});
    }
};

}  // namespace

std::string_view DrawList::badgeText(std::size_t count) {
    // Slots from earlier frames are reused first. A deque's emplace_back does not move existing
    // strings, so views handed out earlier this frame stay valid, even of short strings stored in
    // place.
    if (badgesUsed_ == badgeTexts_.size()) badgeTexts_.emplace_back();
    std::string& kept = badgeTexts_[badgesUsed_++];
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), count).ptr;
    kept.assign("\xc3\x97");  // the multiplication sign in UTF-8, then the count
    kept.append(digits, end);
    return kept;
}

void DrawList::clear() {
    // The strings stay allocated but will be overwritten, so labels from the last frame must not
    // be read after this.
    badgesUsed_ = 0;
    for (auto& v : opaque) v.clear();
    blended.clear();
    shadows.clear();
    labels.clear();
}

void DrawList::build(const platform::Scene& scene, double time, const glm::vec3& eye,
                     const glm::vec3& forward) {
    clear();
    // Must precede the walk, which stamps each knife with this number.
    ++builds;
    Walker w{*this, time, eye, forward};
    for (const auto& root : scene.roots()) w.visit(*root, glm::mat4(1.f), nullptr);
    // A knife not reached in this walk, even just inactive, is forgotten and starts at rest when
    // it returns.
    std::erase_if(knives, [this](const auto& k) { return k.second.seen != builds; });
    // Ties keep tree order; std::stable_sort would take a buffer from the heap every frame.
    std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        // Farthest first, so nearer translucent shapes blend over those behind them.
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
}

}  // namespace render

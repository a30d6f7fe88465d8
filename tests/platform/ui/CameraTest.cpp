/*
 * Checks the camera's mapping between world and screen, and how the main camera is chosen.
 * Expected pixels are worked out by hand from the field of view, or obtained by sending a point
 * through one conversion and back through another. Screen points have their origin at the bottom
 * left, and their z is the depth along the view. The last two tests depend on creation order,
 * because Camera::main() takes no runtime and answers for the current scene.
 */
#include "platform/ui/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/UiTestSupport.h"

namespace platform {
namespace {

using ui_test::expectNear;
using ui_test::quietAt;

// Tangent of half the 60 degree vertical view; times the depth it gives half the height seen
// there.
constexpr float kTan30 = 0.57735027f;

struct ScreenSize {
    int width, height;
};
// Both are 9:16, so a world point lands at the same share of the screen while its pixel position
// doubles.
constexpr ScreenSize kSizes[] = {{540, 960}, {1080, 1920}};

// Adds a tagged camera to the scene, with angles in degrees. The scene owns the object, so the
// reference is good only while r and that object live. Repeated calls make further objects with
// the same name and tag.
Camera& makeCamera(Runtime& r, const glm::vec3& position, const glm::vec3& euler) {
    GameObject& o = r.scene.createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    return o.addComponent<Camera>();
}

TEST(Camera, WorldToScreenPointAtTwoScreenSizes) {
    for (const auto& size : kSizes) {
        Runtime r{quietAt(size.width, size.height)};
        // At the origin looking along +z, 60 degrees vertical: at depth 10 the view is
        // 2 * 10 * tan(30) high and 9/16 of that wide.
        Camera& cam = makeCamera(r, {0, 0, 0}, {0, 0, 0});
        const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        // At depth 10 this is about 5.77 high and 3.25 wide at both sizes. A point at (0, 5.77,
        // 10) therefore lands on the top edge, and at depth 20 the same height reaches only
        // halfway from the centre to it.
        const float halfH = 10 * kTan30, halfW = halfH * w / h;
        const struct {
            glm::vec3 world;
            glm::vec3 screen;
        } cases[] = {
            {{0, 0, 10}, {w / 2, h / 2, 10}},         {{0, halfH, 10}, {w / 2, h, 10}},
            {{-halfW, -halfH, 10}, {0, 0, 10}},       {{halfW / 2, 0, 10}, {w * 0.75f, h / 2, 10}},
            {{0, halfH, 20}, {w / 2, h * 0.75f, 20}},  // twice as far: half as high on screen
        };
        for (const auto& c : cases) {
            const glm::vec3 s = cam.worldToScreenPoint(c.world);
            const std::string what = std::to_string(size.width) + " wide, world (" +
                                     std::to_string(c.world.x) + ", " + std::to_string(c.world.y) +
                                     ", " + std::to_string(c.world.z) + ")";
            EXPECT_NEAR(s.x, c.screen.x, 0.01f) << what;
            EXPECT_NEAR(s.y, c.screen.y, 0.01f) << what;
            EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << what;
        }
        // x and y alone don't tell that a point is behind the view; the sign of z does.
        EXPECT_LT(cam.worldToScreenPoint({0, 0, -5}).z, 0.f) << "behind the camera";
    }
}

TEST(Camera, FollowsItsObjectsPose) {
    for (const auto& size : kSizes) {
        Runtime r{quietAt(size.width, size.height)};
        // A game-style camera: up and behind, looking down 45 degrees at the player.
        Camera& cam = makeCamera(r, {3, 10, -10}, {45, 0, 0});
        // From the camera this is 10 down and 10 ahead, exactly along the 45 degree view, so it
        // lands in the centre at depth sqrt(200), about 14.14.
        const glm::vec3 target(3, 0, 0);
        const glm::vec3 s = cam.worldToScreenPoint(target);
        expectNear(glm::vec2(s), {size.width / 2.f, size.height / 2.f}, 0.01f, "target centred");
        EXPECT_NEAR(s.z, std::sqrt(200.f), 1e-3f);
        // World +x is screen right; a point nearer the camera along world z is lower on screen.
        EXPECT_GT(cam.worldToScreenPoint(target + glm::vec3(1, 0, 0)).x, s.x);
        EXPECT_LT(cam.worldToScreenPoint(target + glm::vec3(0, 0, -1)).y, s.y);

        // Turned 90 degrees about y, it looks along world +x.
        cam.transform().setPosition({0, 0, 0});
        // The same camera is moved after it has already been used, so a pose kept from the first
        // call would show up here.
        cam.transform().setEulerAngles({0, 90, 0});
        const glm::vec3 ahead = cam.worldToScreenPoint({5, 0, 0});
        expectNear(glm::vec2(ahead), {size.width / 2.f, size.height / 2.f}, 0.01f, "turned");
        EXPECT_NEAR(ahead.z, 5.f, 1e-4f);
    }
}

TEST(Camera, OrthographicViewHasNoPerspective) {
    Runtime r{quietAt(540, 960)};
    Camera& cam = makeCamera(r, {0, 0, 0}, {0, 0, 0});
    cam.orthographic = true;
    cam.orthographicSize = 4;
    // orthographicSize is half the view's height, so half the width is 4 * 540 / 960 = 2.25 and
    // the point tested is the top-right corner.
    const float halfW = 4.f * 540 / 960;
    // Both depths must give the same pixel; with perspective the farther point would move towards
    // the centre.
    for (const float depth : {1.f, 50.f}) {
        const glm::vec3 s = cam.worldToScreenPoint({halfW, 4, depth});
        expectNear(glm::vec2(s), {540, 960}, 0.01f, "top-right at depth " + std::to_string(depth));
        EXPECT_NEAR(s.z, depth, 1e-4f);
    }
}

TEST(Camera, ScreenPointToRayGoesBackThroughThePixel) {
    for (const bool ortho : {false, true}) {
        for (const auto& size : kSizes) {
            Runtime r{quietAt(size.width, size.height)};
            Camera& cam = makeCamera(r, {1, 8, -6}, {40, 20, 0});
            cam.orthographic = ortho;
            // A corner, the centre and an off-centre pixel: swapped or mirrored axes would still
            // pass at the centre alone.
            for (const glm::vec2 pixel :
                 {glm::vec2(0, 0), glm::vec2(size.width / 2.f, size.height / 2.f),
                  glm::vec2(size.width * 0.9f, size.height * 0.2f)}) {
                const Ray ray = cam.screenPointToRay(pixel);
                // Unit length makes ray.at(12) a point 12 world units from the origin.
                EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
                const glm::vec3 back = cam.worldToScreenPoint(ray.at(12.f));
                expectNear(glm::vec2(back), pixel, 0.05f, ortho ? "orthographic" : "perspective");
                // Rays start on the near plane, not at the camera's position, whichever pixel or
                // projection is used.
                EXPECT_NEAR(cam.worldToScreenPoint(ray.origin).z, cam.nearClip, 1e-4f);
            }
        }
    }
}

TEST(Camera, MatricesAgreeWithWorldToScreenPoint) {
    Runtime r{quietAt(540, 960)};
    Camera& cam = makeCamera(r, {2, 5, -7}, {30, -15, 0});
    const glm::vec3 p(1, 0.5f, 2);
    const glm::vec4 clip = cam.viewProjectionMatrix() * glm::vec4(p, 1);
    // Dividing by w gives -1..1 across the screen. The check below maps that to pixels: x 0
    // becomes 0.5 * 540 = 270.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const glm::vec3 s = cam.worldToScreenPoint(p);
    expectNear((glm::vec2(ndc) * 0.5f + 0.5f) * glm::vec2(540, 960), glm::vec2(s), 0.01f, "ndc");
    EXPECT_GT(ndc.z, -1.f);
    EXPECT_LT(ndc.z, 1.f);
}

TEST(Camera, MainIsTheFirstLiveCameraTaggedMainCamera) {
    Runtime r{quietAt(540, 960)};
    EXPECT_EQ(Camera::main(), nullptr);

    GameObject& ui = r.scene.createObject("UICamera");
    ui.addComponent<Camera>().orthographic = true;
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main one";

    // The four cameras are created in the order off, disabled, live, later. The first two are
    // tagged but must be skipped, so the third is the answer.
    Camera& off = makeCamera(r, {}, {});
    off.gameObject().setActive(false);
    Camera& disabled = makeCamera(r, {}, {});
    disabled.setEnabled(false);
    Camera& live = makeCamera(r, {}, {});
    Camera& later = makeCamera(r, {}, {});
    EXPECT_EQ(Camera::main(), &live);

    live.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), &later);
    off.gameObject().setActive(true);
    // This one comes before later in the tree, so it wins although it was switched on last.
    EXPECT_EQ(Camera::main(), &off) << "tree order decides";
}

// The main camera is looked for among the cameras that exist: one of another runtime's scene,
// of a tree in no scene or destroyed is never it.
TEST(Camera, MainIsACameraOfTheCurrentScene) {
    // Kept alive through the whole test, so a valid tagged camera exists elsewhere while the
    // second runtime is asked.
    Runtime first{quietAt(540, 960)};
    makeCamera(first, {}, {});
    // Built directly rather than through a scene, so it is tagged and has a camera but belongs to
    // no scene.
    GameObject outside("Template camera");
    outside.setTag("MainCamera");
    outside.addComponent<Camera>();
    // Creating this runtime makes its still empty scene the current one.
    Runtime second{quietAt(540, 960)};
    EXPECT_EQ(Camera::main(), nullptr);

    Camera& own = makeCamera(second, {}, {});
    EXPECT_EQ(Camera::main(), &own);
    // The reference own dangles from here on, and the lookup must not return the destroyed camera.
    second.scene.destroyImmediate(own.gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace platform

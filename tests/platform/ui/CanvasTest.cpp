/*
 * Checks the arithmetic that turns window pixels into canvas units and back, and the rectangles
 * laid out in those units. Each test starts a Runtime at a chosen window size, loads a small JSON
 * scene where it needs one, and compares the results with values worked out by hand. Several tests
 * run at both 540x960 and 1080x1920, so a scale factor left out or applied twice shows up as a
 * mismatch. Pixels count from the bottom-left corner of the window, canvas units from its middle.
 */
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestSupport.h"

namespace platform {
namespace {

using ui_test::expectNear;
using ui_test::loadInto;
using ui_test::quietAt;

std::string sizeName(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// The scale is the smaller of width / 1080 and height / 1920, and the canvas size is the window
// divided by that scale. For 1080x1080 this is min(1, 0.5625) = 0.5625, and 1080 / 0.5625 = 1920
// units each way, so the whole 1080x1920 area still fits.
TEST(Canvas, ScaleKeepsTheReferenceAreaOnScreen) {
    const struct {
        int width, height;
        float scale;
        glm::vec2 size;
    } cases[] = {
        {540, 960, 0.5f, {1080, 1920}},      {1080, 1920, 1.f, {1080, 1920}},
        {1080, 1080, 0.5625f, {1920, 1920}},  // square: height limits, more canvas across
        {720, 1920, 2.f / 3, {1080, 2880}},   // tall phone: width limits, more canvas up
        {2160, 1920, 1.f, {2160, 1920}},      // landscape window
    };
    for (const auto& c : cases) {
        // No scene is loaded, so the static values must follow from the window size alone, without
        // a Canvas object.
        Runtime r{quietAt(c.width, c.height)};
        EXPECT_NEAR(Canvas::scaleFactor(), c.scale, 1e-6f) << sizeName(c.width, c.height);
        expectNear(Canvas::size(), c.size, 0.01f, sizeName(c.width, c.height));
    }
}

// A canvas point is the pixel minus half the window, divided by the scale. At 540x960 the pixel
// (290, 500) lies 20 px right of and above the middle, and 20 / 0.5 gives (40, 40); at 1080x1920
// the same canvas point is 40 px away.
TEST(Canvas, ScreenAndCanvasPointsAtTwoSizes) {
    const struct {
        int width, height;
        glm::vec2 screen, canvas;
    } cases[] = {
        {540, 960, {270, 480}, {0, 0}},      {540, 960, {0, 0}, {-540, -960}},
        {540, 960, {540, 960}, {540, 960}},  {540, 960, {290, 500}, {40, 40}},
        {1080, 1920, {540, 960}, {0, 0}},    {1080, 1920, {0, 0}, {-540, -960}},
        {1080, 1920, {580, 1000}, {40, 40}},
    };
    for (const auto& c : cases) {
        Runtime r{quietAt(c.width, c.height)};
        const std::string what = sizeName(c.width, c.height);
        expectNear(Canvas::screenToCanvas(c.screen), c.canvas, 1e-3f, what);
        expectNear(Canvas::canvasToScreen(c.canvas), c.screen, 1e-3f, what);
    }
}

// The display as the game builds it: a canvas, a panel moved and scaled on it, a child of
// the panel.
constexpr const char* kDisplay = R"({"objects": [{"name": "Canvas", "position": [999, 999, 5],
    "components": [{"type": "Canvas"}, {"type": "RectTransform", "sizeDelta": [10, 10]}],
    "children": [
      {"name": "Panel", "position": [200, -300, 0], "scale": 2,
       "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}],
       "children": [{"name": "Dot", "position": [50, 25, 0],
                     "components": [{"type": "RectTransform", "sizeDelta": [20, 20]}]}]},
      {"name": "Joystick", "children": [{"name": "Ring",
          "components": [{"type": "RectTransform", "sizeDelta": [80, 80]}]}]}
    ]}]})";

// Throws with the path as its message when the object or its RectTransform is missing, so a
// mistyped path fails the test by name instead of dereferencing null. The reference points into
// the scene of r and must not outlive it.
RectTransform& rectAt(Runtime& r, const char* path) {
    GameObject* o = r.scene.find(path);
    if (!o || !o->getComponent<RectTransform>()) throw std::runtime_error(path);
    return *o->getComponent<RectTransform>();
}

// A canvas inside another measures its widgets in its own units: the joystick's canvas is
// made for a 400-unit-wide screen, the display around it for 1080.
TEST(Canvas, ANestedCanvasUsesItsOwnReferenceResolution) {
    Runtime r{quietAt(540, 960)};
    loadInto(r, R"({"objects": [{"name": "Display", "components": [{"type": "Canvas"}],
        "children": [{"name": "Pad", "components": [
            {"type": "Canvas", "referenceResolution": [400, 600]}, {"type": "RectTransform"}],
          "children": [{"name": "Dot", "position": [40, 0, 0],
            "components": [{"type": "RectTransform", "sizeDelta": [20, 20]}]}]}]}]})");
    const Canvas& pad = *r.scene.find("Display/Pad")->getComponent<Canvas>();
    // The pad takes the smaller ratio, as the outer canvas does: min(540 / 400, 960 / 600) =
    // min(1.35, 1.6) = 1.35.
    EXPECT_NEAR(pad.scale(), 540.f / 400, 1e-6f);
    expectNear(pad.screenSize(), {400, 960 / 1.35f}, 1e-3f, "the pad's screen in its units");
    RectTransform& dot = rectAt(r, "Display/Pad/Dot");
    // 40 pad units are 40 x 1.35 = 54 px right of the middle. With the display's factor of 0.5 the
    // dot would land only 20 px away.
    expectNear(dot.screenRect().center(), {270 + 54, 480}, 1e-3f, "placed in pad units");
    expectNear(dot.screenRect().size(), {27, 27}, 1e-3f, "sized in pad units");
    const auto local = rectAt(r, "Display/Pad").screenPointToLocalPoint({324, 480});
    ASSERT_TRUE(local.has_value());
    expectNear(*local, {40, 0}, 1e-3f, "a pixel read back in pad units");
    EXPECT_NEAR(Canvas::scaleFactor(), 0.5f, 1e-6f) << "the display keeps its own";
}

// Each parent's position and scale must be undone on the way from pixel to local point. At 540x960
// the panel's centre is at 270 + 200 x 0.5 = 370 and 480 - 300 x 0.5 = 330. A pixel 20 further
// along each axis is 40 canvas units away, which the panel's scale of 2 makes 20 local units.
TEST(RectTransform, ScreenPointToLocalPointAtTwoSizes) {
    const struct {
        int width, height;
        const char* rect;
        glm::vec2 screen, local;
    } cases[] = {
        // The canvas rect's local space is canvas space, whatever its own transform says.
        {540, 960, "Canvas", {270, 480}, {0, 0}},
        {540, 960, "Canvas", {290, 460}, {40, -40}},
        {1080, 1920, "Canvas", {580, 920}, {40, -40}},
        // Panel centre at canvas (200, -300), two canvas units per local unit.
        {540, 960, "Canvas/Panel", {370, 330}, {0, 0}},
        {540, 960, "Canvas/Panel", {390, 350}, {20, 20}},
        {1080, 1920, "Canvas/Panel", {740, 660}, {0, 0}},
        {1080, 1920, "Canvas/Panel", {780, 700}, {20, 20}},
        // Dot centre at panel (50, 25): canvas (300, -250).
        {540, 960, "Canvas/Panel/Dot", {420, 355}, {0, 0}},
        {1080, 1920, "Canvas/Panel/Dot", {840, 710}, {0, 0}},
        {1080, 1920, "Canvas/Panel/Dot", {820, 690}, {-10, -10}},
    };
    for (const auto& c : cases) {
        Runtime r{quietAt(c.width, c.height)};
        loadInto(r, kDisplay);
        const std::string what = std::string(c.rect) + " at " + sizeName(c.width, c.height);
        const auto local = rectAt(r, c.rect).screenPointToLocalPoint(c.screen);
        ASSERT_TRUE(local.has_value()) << what;
        expectNear(*local, c.local, 1e-3f, what);
        // The matrix must be the inverse of the conversion above. The w of 1 lets its translation
        // take effect; z is dropped because only the pixel matters.
        const glm::vec4 back = rectAt(r, c.rect).localToScreenMatrix() * glm::vec4(c.local, 0, 1);
        expectNear(glm::vec2(back), c.screen, 1e-3f, what + " and back");
    }
}

TEST(RectTransform, ALocalPointPlacesAChildUnderThePointer) {
    // What the joystick does: the pointer in the canvas rect's local space, written as the
    // ring's local position, puts the ring under the pointer.
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        Runtime r{quietAt(w, h)};
        loadInto(r, kDisplay);
        RectTransform& canvas = rectAt(r, "Canvas");
        RectTransform& ring = rectAt(r, "Canvas/Joystick/Ring");
        // The second pointer depends on the window: at 540x960 it is (378, 288), which gives p =
        // (108 / 0.5, -192 / 0.5) = (216, -384).
        for (const glm::vec2 pointer : {glm::vec2(10, 20), glm::vec2(w * 0.7f, h * 0.3f)}) {
            const glm::vec2 p = canvas.screenPointToLocalPoint(pointer).value();
            // This works without further conversion because Joystick has no position or scale of
            // its own, so the ring's parent space equals the canvas rect's local space.
            ring.transform().setLocalPosition({p, 0});
            expectNear(ring.screenRect().center(), pointer, 1e-3f, sizeName(w, h));
            // The tolerance of 0 asks for the exact value that was written, not a recomputed one.
            expectNear(ring.anchoredPosition(), p, 0, "anchoredPosition is the local position");
            expectNear(ring.screenRect().size(), glm::vec2(80) * Canvas::scaleFactor(), 1e-3f,
                       "size in pixels");
        }
    }
}

TEST(RectTransform, CanvasRectCoversTheScreen) {
    Runtime r{quietAt(540, 960)};
    loadInto(r, kDisplay);
    RectTransform& canvas = rectAt(r, "Canvas");
    // The scene gives this object a sizeDelta of 10x10 and a position of (999, 999, 5). Both must
    // be ignored, since the canvas rect takes its size and place from the window.
    expectNear(canvas.size(), {1080, 1920}, 0, "canvas rect size");
    expectNear(canvas.screenRect().min, {0, 0}, 1e-3f, "min");
    expectNear(canvas.screenRect().max, {540, 960}, 1e-3f, "max");
    EXPECT_EQ(canvas.canvas(), r.scene.find("Canvas")->getComponent<Canvas>());
    // The scale drops to 0.5625 and the canvas becomes 1920x1920 units, which is 1080x1080 px
    // again. The rectangle is read through the same reference, so a size remembered from loading
    // would fail here.
    r.setScreenSize(1080, 1080);
    expectNear(canvas.screenRect().max, {1080, 1080}, 1e-3f, "follows a resize");
}

TEST(RectTransform, PivotRotationAndScaleShapeTheScreenRect) {
    Runtime r{quietAt(1080, 1920)};  // one pixel per canvas unit: screen = canvas + (540, 960)
    loadInto(r, kDisplay);
    RectTransform& dot = rectAt(r, "Canvas/Panel/Dot");
    // Moving the dot directly under the canvas takes it out of the panel's offset and scale of 2,
    // so its 200x100 units are 200x100 px below.
    dot.gameObject().setParent(r.scene.find("Canvas"), false);
    dot.transform().setLocalPosition({0, 0, 0});
    dot.sizeDelta = {200, 100};

    dot.pivot = {0, 0};  // the bottom-left corner sits on the position
    expectNear(dot.screenRect().min, {540, 960}, 1e-3f, "pivot 0,0 min");
    expectNear(dot.screenRect().max, {740, 1060}, 1e-3f, "pivot 0,0 max");
    // Local space stays centred on the rectangle, where its children are anchored.
    expectNear(dot.screenPointToLocalPoint({640, 1010}).value(), {0, 0}, 1e-3f, "centre");

    dot.pivot = {0.5f, 0.5f};
    dot.transform().setLocalEulerAngles({0, 0, 90});
    expectNear(dot.screenRect().size(), {100, 200}, 1e-3f, "turned a quarter");
    // The turned rectangle reaches 100 px up and down but only 50 px sideways. The same distance
    // of 95 px is therefore inside vertically and outside horizontally; a test against the
    // unrotated size would give the opposite answers.
    EXPECT_TRUE(dot.containsScreenPoint({540, 960 + 95}));
    EXPECT_FALSE(dot.containsScreenPoint({540 + 95, 960}));

    dot.transform().setLocalEulerAngles({0, 0, 0});
    dot.transform().setLocalScale(glm::vec3(0));  // an end screen growing in from nothing
    // A zero scale squeezes the rectangle to a point and its matrix has no inverse. The conversion
    // must then return no value, and the hit test must say no even for the pixel the rectangle
    // sits on.
    EXPECT_FALSE(dot.screenPointToLocalPoint({540, 960}).has_value());
    EXPECT_FALSE(dot.containsScreenPoint({540, 960}));
}

TEST(RectTransform, SetScreenPositionPutsThePivotOnThePixel) {
    // The order bubble over a table follows the table's screen point.
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        Runtime r{quietAt(w, h)};
        loadInto(r, kDisplay);
        RectTransform& dot = rectAt(r, "Canvas/Panel/Dot");  // under a moved, scaled panel
        // With the pivot in the middle of the bottom edge, the target is matched by the centre's x
        // and the lowest y, not by the centre of the rectangle.
        dot.pivot = {0.5f, 0.f};
        const glm::vec2 target(w * 0.25f, h * 0.8f);
        // The target is a window pixel while the dot's position is local to the panel, so the call
        // has to undo the panel's offset and scale as well as the canvas scale.
        dot.setScreenPosition(target);
        const ScreenRect s = dot.screenRect();
        expectNear({s.center().x, s.min.y}, target, 1e-3f, sizeName(w, h));
    }
}

TEST(RectTransform, ObjectsOutsideACanvasAreNotPlaced) {
    Runtime r{quietAt(540, 960)};
    GameObject& o = r.scene.createObject("Loose");
    o.transform().setLocalPosition({10, 20, 0});
    RectTransform& rect = o.addComponent<RectTransform>();
    EXPECT_EQ(rect.canvas(), nullptr);
    // Without a canvas above it the matrix stays the identity; even the object's own position of
    // (10, 20) is left out.
    EXPECT_EQ(rect.localToCanvasMatrix(), glm::mat4(1.f));
}

}  // namespace
}  // namespace platform

/*
 * Feeds pointer events into a small scene and checks which button handler runs, how often, and
 * what is logged when none can. The fixture loads two overlapping buttons whose handlers bump
 * separate counters on one shared component. Events are queued first and take effect when a frame
 * runs, so a test alternates queueing, frames and counter checks. The last two tests bypass the
 * pointer, call click() directly and read the runtime's log.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestSupport.h"

namespace platform {
namespace {

using ui_test::loadInto;
using ui_test::quietAt;

// Stands in for a game handler such as the end screen's "next level".
class ClickTarget : public Component {
  public:
    // Two counters, so a test can tell which of the overlapping buttons was hit: the big one
    // raises ends, the smaller one others.
    int ends = 0;
    int others = 0;
    void EndBtnClick() { ++ends; }
    void Other() { ++others; }
    static void describe(Fields<ClickTarget>& f) {
        // These strings are the part after the dot in onClickMethod; the part before it is the
        // name the fixture gives the registry.
        f.method("EndBtnClick", &ClickTarget::EndBtnClick).method("Other", &ClickTarget::Other);
    }
};

// At 540 x 960 a canvas unit is half a pixel: the 400 x 200 button at canvas (0, -400) covers
// screen x 170..370, y 230..330; the smaller one over its right half is drawn later.
constexpr const char* kScreen = R"({"objects": [
  {"name": "Display", "components": [{"type": "ButtonTestTarget"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "EndUI", "children": [
      {"name": "Button", "position": [0, -400, 0], "components": [
        {"type": "RectTransform", "sizeDelta": [400, 200]},
        {"type": "Button", "onClickTarget": "Display", "onClickMethod": "ButtonTestTarget.EndBtnClick"}]},
      {"name": "Top", "position": [100, -400, 0], "components": [
        {"type": "RectTransform", "sizeDelta": [200, 200]},
        {"type": "Button", "onClickTarget": "Display", "onClickMethod": "ButtonTestTarget.Other"}]}
    ]}]}]})";

// The screen centre is (270, 480), so the big button centres on (270, 280). The small one centres
// on (320, 280) and covers x 270..370, which leaves x 170..270 to the big one alone.
constexpr glm::vec2 kInside{200, 280};     // the big button only
constexpr glm::vec2 kInsideToo{180, 240};  // the big button only, elsewhere
constexpr glm::vec2 kOverBoth{320, 280};   // where the small one lies on top
// Above both buttons, whose top edge is at y 330.
constexpr glm::vec2 kOutside{200, 600};

// GoogleTest builds a fresh fixture for each test, so the counters, the scene and the log start
// anew.
class ButtonClicks : public ::testing::Test {
  protected:
    // The scene text refers to ButtonTestTarget by name, so the type is registered before the
    // load. The looked-up pointers are borrowed from the scene and last as long as r keeps those
    // objects.
    ButtonClicks() {
        ComponentRegistry::instance().add<ClickTarget>("ButtonTestTarget");
        loadInto(r, kScreen);
        r.frame(1.0 / 60);
        target = r.scene.find("Display")->getComponent<ClickTarget>();
        button = r.scene.find("Canvas/EndUI/Button")->getComponent<Button>();
    }
    void down(glm::vec2 p) { r.input.queue({InputEvent::Kind::Down, p, {}}); }
    void move(glm::vec2 p) { r.input.queue({InputEvent::Kind::Move, p, {}}); }
    // Carries no position. The zero point lies outside the buttons, yet clicks are expected after
    // it, so a release counts where the last down or move left the pointer.
    void up() { r.input.queue({InputEvent::Kind::Up, {}, {}}); }
    void frame() { r.frame(1.0 / 60); }

    // The size must stay 540 x 960, since the pixel constants above are worked out for it.
    Runtime r{quietAt(540, 960)};
    ClickTarget* target = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonClicks, PressAndReleaseOverTheSameButtonClicks) {
    // What happens to the button between the press and the release.
    enum class Change { None, Deactivate, Disable, NotInteractable, HideParent };
    const struct {
        const char* name;
        glm::vec2 press, release;
        Change during;
        int clicks;
    } cases[] = {
        {"press and release inside", kInside, kInside, Change::None, 1},
        {"moved inside the button", kInside, kInsideToo, Change::None, 1},
        {"released outside", kInside, kOutside, Change::None, 0},
        {"pressed outside, released inside", kOutside, kInside, Change::None, 0},
        {"switched off while held", kInside, kInside, Change::Deactivate, 0},
        {"disabled while held", kInside, kInside, Change::Disable, 0},
        {"made not interactable while held", kInside, kInside, Change::NotInteractable, 0},
        {"screen hidden while held", kInside, kInside, Change::HideParent, 0},
    };
    for (const auto& c : cases) {
        // Only ends is reset: others has to stay 0 through all the cases.
        target->ends = 0;
        down(c.press);
        // The press gets a frame of its own, so the change below hits a button that is already
        // held.
        frame();
        switch (c.during) {
            case Change::None:
                break;
            case Change::Deactivate:
                button->gameObject().setActive(false);
                break;
            case Change::Disable:
                button->setEnabled(false);
                break;
            case Change::NotInteractable:
                button->interactable = false;
                break;
            case Change::HideParent:
                // Hides the button through its parent; the button's own active flag and enabled
                // state are left alone, so checking those two would not be enough.
                r.scene.find("Canvas/EndUI")->setActive(false);
                break;
        }
        move(c.release);
        frame();
        // Holding or moving must not click, not even in the cases that end in one.
        EXPECT_EQ(target->ends, 0) << c.name << ": nothing before the release";
        up();
        frame();
        // A second frame after the release would expose a click that fires twice.
        frame();
        EXPECT_EQ(target->ends, c.clicks) << c.name;
        EXPECT_EQ(target->others, 0) << c.name;
        // Restore for the next case.
        button->gameObject().setActive(true);
        // The cases share one scene, so everything is switched back whichever change was made; a
        // button left off would make later cases see 0 clicks.
        button->setEnabled(true);
        button->interactable = true;
        r.scene.find("Canvas/EndUI")->setActive(true);
    }
}

// A press made while the button is off is not remembered: switching it on before the release must
// not turn that release into a click.
TEST_F(ButtonClicks, InactiveButtonsTakeNoPress) {
    button->gameObject().setActive(false);
    down(kInside);
    frame();
    button->gameObject().setActive(true);  // back on before the release
    up();
    frame();
    EXPECT_EQ(target->ends, 0);
    EXPECT_EQ(button->clickCount(), 0);
}

// Both events are handled in order within a single frame. Looking only at the pointer's state at
// the end of the frame would miss the tap.
TEST_F(ButtonClicks, ATapWithinOneFrameClicks) {
    down(kInside);
    up();
    frame();
    EXPECT_EQ(target->ends, 1);
}

TEST_F(ButtonClicks, TheTopmostButtonTakesTheClick) {
    down(kOverBoth);
    frame();
    up();
    frame();
    EXPECT_EQ(target->others, 1);
    EXPECT_EQ(target->ends, 0) << "the button underneath stays quiet";

    // With the top one switched off the one underneath is reachable there.
    r.scene.find("Canvas/EndUI/Top")->setActive(false);
    down(kOverBoth);
    frame();
    up();
    frame();
    EXPECT_EQ(target->ends, 1);
    // Still 1 from the first click; the second went to the big button.
    EXPECT_EQ(target->others, 1);
}

// Buttons are looked for among all that exist: one of another runtime's scene, here covering
// the whole screen, neither takes a press nor counts as a press on a button.
TEST_F(ButtonClicks, OnlyTheScenesOwnButtonsTakeThePointer) {
    Runtime other{quietAt(540, 960)};
    loadInto(other, kScreen);
    // 2000 units are 1000 pixels, so around (270, 280) this button spans x -230..770 and y
    // -220..780, which takes in kOutside at (200, 600).
    other.scene.find("Canvas/EndUI/Button")->getComponent<RectTransform>()->sizeDelta = {2000,
                                                                                         2000};
    down(kOutside);
    frame();
    // Read while the pointer is still down, as it describes the press in progress.
    EXPECT_FALSE(r.input.pressOnButton());
    up();
    frame();
    down(kOverBoth);
    frame();
    EXPECT_TRUE(r.input.pressOnButton());
    up();
    frame();
    EXPECT_EQ(target->others, 1) << "the scene's own top button";
    EXPECT_EQ(target->ends, 0);
}

// The extra frames while held and after the release show that a click belongs to the release, not
// to each frame spent in a state.
TEST_F(ButtonClicks, EachPressClicksOnce) {
    for (int i = 0; i < 3; ++i) {
        down(kInside);
        frame();
        frame();
        up();
        frame();
        frame();
    }
    EXPECT_EQ(target->ends, 3);
    EXPECT_EQ(button->clickCount(), 3);
}

// Covers a missing method, an unknown type, a type that lacks the method, and no target. The row
// that drops the target comes last because the loop does not put it back.
TEST_F(ButtonClicks, AnUnresolvedHandlerIsLoggedNotCalled) {
    const struct {
        const char* method;
        bool dropTarget;
        const char* logged;
    } cases[] = {
        {"ButtonTestTarget.Missing", false, "no registered method 'ButtonTestTarget.Missing'"},
        {"NoSuchType.EndBtnClick", false, "no registered method 'NoSuchType.EndBtnClick'"},
        {"Canvas.EndBtnClick", false, "no registered method"},
        {"ButtonTestTarget.EndBtnClick", true, "no onClickTarget"},
    };
    for (const auto& c : cases) {
        // Without this, a message from an earlier case could satisfy the checks below.
        r.log.clearHistory();
        button->onClickMethod = c.method;
        if (c.dropTarget) button->onClickTarget.reset();
        EXPECT_FALSE(button->click()) << c.method;
        EXPECT_TRUE(r.log.contains(c.logged)) << c.method;
        EXPECT_TRUE(r.log.contains("Canvas/EndUI/Button")) << "names the button";
    }
    EXPECT_EQ(target->ends, 0);
}

// The handler name from the scene text is valid here; it is the target object that carries no such
// component.
TEST_F(ButtonClicks, ATargetWithoutTheHandlersComponentIsLogged) {
    button->onClickTarget = r.scene.find("Canvas");
    EXPECT_FALSE(button->click());
    EXPECT_TRUE(r.log.contains("'Canvas' has no ButtonTestTarget"));
}

}  // namespace
}  // namespace platform

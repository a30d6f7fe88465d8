#include "zones/ExitGoal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Runtime.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "player/FixDir.h"
#include "progress/LevelData.h"
#include "progress/LevelProcess.h"
#include "progress/M_Coin.h"
#include "shared/DisplayState.h"
#include "shell/M_Level.h"
#include "shell/M_Main.h"
#include "zones/CheckNextLevel.h"

namespace zones {
namespace {

constexpr float kPi = 3.14159265f;
// Over an exit in view the arrow floats this high above it, in canvas units, pointing down.
constexpr float kAbove = 150.f;
constexpr float kBobUnits = 18.f;
constexpr float kBobPerSecond = 3.f;

// Where the guide arrow points while it shows, else null.
const platform::Transform* guideTarget() {
    const player::FixDir* guide = player::FixDir::fixDir.get();
    return guide && guide->gameObject().activeInHierarchy() ? guide->tarTrans.get() : nullptr;
}

// What the player still has to buy before the exit's zone opens. The exit waits in the group
// the first table opens, and the first table in the one the first juicer opens.
std::string whatOpens(const CheckNextLevel& door) {
    const progress::LevelData* data = progress::LevelData::levelData();
    const progress::LevelProcess* process = data ? data->levelProcess() : nullptr;
    const platform::GameObject* tables = process ? process->lockObj.get() : nullptr;
    if (!tables || tables->activeInHierarchy() || !door.gameObject().isDescendantOf(*tables))
        return "Next level opens later";
    const platform::GameObject* firstTable = process->lockTable.get();
    if (firstTable && !firstTable->activeInHierarchy()) return "Build a juicer first";
    return "Buy a table first";
}

}  // namespace

CheckNextLevel* ExitGoal::exit() {
    CheckNextLevel* found = exit_.get();
    const shell::M_Level* levels = shell::M_Main::level.get();
    const platform::GameObject* level = levels ? levels->insLevel.get() : nullptr;
    // The level before stays in the scene for a while after a level change, switched off.
    if (found && level && !found->gameObject().isDescendantOf(*level)) found = nullptr;
    if (found || !level) return found;
    found = level->getComponentInChildren<CheckNextLevel>(true);
    if (found) exit_ = found;
    return found;
}

void ExitGoal::show(bool shown) {
    // The arrow has a rule of its own; hiding the goal hides it too.
    const platform::GameObject* pointer = arrow ? &arrow->gameObject() : nullptr;
    for (const auto& child : gameObject().children())
        if (!shown || child.get() != pointer) child->setActive(shown);
}

void ExitGoal::update() {
    CheckNextLevel* door = exit();
    const platform::Transform* guided = guideTarget();
    if (!door || guided || shared::DisplayState::InUI) {
        show(false);
        // The guide's own arrow stands by the character; a step it leads to out of view gets
        // the pointer at the screen's edge too, so that the way is not read off whatever
        // station happens to lie in view in that direction.
        if (guided && !shared::DisplayState::InUI) point(guided->position(), true);
        return;
    }
    show(true);
    // From the current level's price list: the exit's own count is set only once its zone is
    // open, and the zones' shared list can still be the level before's just after a change.
    const progress::LevelData* data = progress::LevelData::levelData();
    const int price = std::max(1, data ? data->nextLevelNeed : door->needCount);
    const int paid = progress::LevelProcess::nextLevelHasCost.get();
    const int have = std::clamp(paid + progress::M_Coin::Coin.get(), 0, price);
    const bool open = door->gameObject().activeInHierarchy();
    if (platform::Text* text = label.get())
        text->text = !open && have >= price
                         ? whatOpens(*door)
                         : "Next level " + std::to_string(have) + "/" + std::to_string(price);
    fillBar(static_cast<float>(have) / static_cast<float>(price), open);
    platform::RectTransform* pointer = arrow.get();
    if (!pointer) return;
    if (open && have >= price)
        point(door->transform().position(), false);
    else
        pointer->gameObject().setActive(false);
}

void ExitGoal::fillBar(float share, bool open) {
    platform::RectTransform* bar = fill.get();
    if (!bar) return;
    if (fullWidth_ < 0) fullWidth_ = bar->sizeDelta.x;
    bar->sizeDelta.x = fullWidth_ * share;
    auto* image = bar->gameObject().getComponent<platform::Image>();
    if (!image) return;
    if (!colorKept_) {
        openColor_ = image->color;
        colorKept_ = true;
    }
    image->color = open ? openColor_ : kShutColor;
}

void ExitGoal::point(const glm::vec3& world, bool onlyOutOfView) {
    platform::Camera* camera = platform::Camera::main();
    platform::RectTransform* pointer = arrow.get();
    if (!camera || !pointer) return;
    const glm::vec3 seen = camera->worldToScreenPoint(world);
    const glm::vec2 half = platform::Canvas::size() * 0.5f;
    glm::vec2 at = platform::Canvas::screenToCanvas({seen.x, seen.y});
    if (seen.z < 0) at = -at;  // behind the camera: point the other way
    const glm::vec2 inner = half - glm::vec2(kEdgeMargin);
    const float bob = kBobUnits * std::sin(static_cast<float>(platform::rt().time.time) *
                                           kBobPerSecond * 2.f * kPi);
    float angle = 0.f;
    glm::vec2 place;
    const bool inView =
        seen.z > 0 && std::abs(at.x) < inner.x && at.y < inner.y - kAbove && at.y > -inner.y;
    pointer->gameObject().setActive(!inView || !onlyOutOfView);
    if (inView && onlyOutOfView) return;
    if (inView) {
        place = at + glm::vec2(0.f, kAbove + bob);
        angle = -90.f;
    } else {
        // Out of view: on the edge, where the line from the centre to the point leaves the screen.
        const float scale = std::min(inner.x / std::max(std::abs(at.x), 1e-3f),
                                     inner.y / std::max(std::abs(at.y), 1e-3f));
        place = at * std::min(scale, 1.f);
        angle = std::atan2(at.y, at.x) * 180.f / kPi;
        place -= glm::normalize(at) * (bob * 0.5f + kBobUnits);
    }
    // `place` is from the screen's centre; the pointer hangs under the goal, which is not there.
    pointer->setScreenPosition(platform::Canvas::canvasToScreen(place));
    pointer->transform().setLocalEulerAngles({0.f, 0.f, angle});
}

}  // namespace zones

#include "zones/ExitGoal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Runtime.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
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

bool guideShowing() {
    const player::FixDir* guide = player::FixDir::fixDir.get();
    return guide && guide->gameObject().activeInHierarchy() && guide->tarTrans;
}

}  // namespace

CheckNextLevel* ExitGoal::exit() {
    CheckNextLevel* found = exit_.get();
    const shell::M_Level* levels = shell::M_Main::level.get();
    const platform::GameObject* level = levels ? levels->insLevel.get() : nullptr;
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
    if (!door || guideShowing() || shared::DisplayState::InUI) {
        show(false);
        return;
    }
    show(true);
    // From the level's price list: the exit's own count is set only once its zone is open.
    const progress::LevelData* data = TriggerCheck::levelData.get();
    const int price = std::max(1, data ? data->nextLevelNeed : door->needCount);
    const int paid = progress::LevelProcess::nextLevelHasCost.get();
    const int have = std::clamp(paid + progress::M_Coin::Coin.get(), 0, price);
    if (platform::Text* text = label.get())
        text->text = "Next level " + std::to_string(have) + "/" + std::to_string(price);
    if (platform::RectTransform* bar = fill.get()) {
        if (fullWidth_ < 0) fullWidth_ = bar->sizeDelta.x;
        bar->sizeDelta.x = fullWidth_ * static_cast<float>(have) / static_cast<float>(price);
    }
    platform::RectTransform* pointer = arrow.get();
    if (!pointer) return;
    const bool affordable = door->gameObject().activeInHierarchy() && have >= price;
    pointer->gameObject().setActive(affordable);
    if (affordable) point(*door);
}

void ExitGoal::point(const CheckNextLevel& door) {
    platform::Camera* camera = platform::Camera::main();
    platform::RectTransform* pointer = arrow.get();
    if (!camera || !pointer) return;
    const glm::vec3 seen = camera->worldToScreenPoint(door.transform().position());
    const glm::vec2 half = platform::Canvas::size() * 0.5f;
    glm::vec2 at = platform::Canvas::screenToCanvas({seen.x, seen.y});
    if (seen.z < 0) at = -at;  // behind the camera: point the other way
    const glm::vec2 inner = half - glm::vec2(kEdgeMargin);
    const float bob = kBobUnits * std::sin(static_cast<float>(platform::rt().time.time) *
                                           kBobPerSecond * 2.f * kPi);
    float angle = 0.f;
    glm::vec2 place;
    if (seen.z > 0 && std::abs(at.x) < inner.x && at.y < inner.y - kAbove && at.y > -inner.y) {
        place = at + glm::vec2(0.f, kAbove + bob);
        angle = -90.f;
    } else {
        // Out of view: on the edge, where the line from the centre to the exit leaves the screen.
        const float scale = std::min(inner.x / std::max(std::abs(at.x), 1e-3f),
                                     inner.y / std::max(std::abs(at.y), 1e-3f));
        place = at * std::min(scale, 1.f);
        angle = std::atan2(at.y, at.x) * 180.f / kPi;
        place -= glm::normalize(at) * (bob * 0.5f + kBobUnits);
    }
    pointer->setAnchoredPosition(place);
    pointer->transform().setLocalEulerAngles({0.f, 0.f, angle});
}

}  // namespace zones

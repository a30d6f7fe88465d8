#pragma once

#include <string>

#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Listed.h"
#include "platform/scene/Ref.h"

namespace platform {

// A clickable area: its object's RectTransform, under a Canvas. A click calls a registered
// method (Fields<T>::method) on the component of that type on the target object:
//   {"type": "Button", "onClickTarget": "Display", "onClickMethod": "UI_Manager.EndBtnClick"}
//
// The canvas clicks a button when the pointer went down over it and is released over it,
// both times as the topmost button under the pointer, while the button is active, enabled and
// `interactable`. A press that is released elsewhere, or whose button was switched off
// meanwhile, clicks nothing. Draws nothing itself: give the object an Image and a Text.
//
// | field           | type            | default | meaning                                  |
// |-----------------|-----------------|---------|------------------------------------------|
// | `onClickTarget` | Ref<GameObject> | null    | object holding the handler's component   |
// | `onClickMethod` | string          | ""      | "Type.Method", a registered method       |
// | `interactable`  | bool            | true    | false: ignores the pointer               |
class Button : public Component, public Listed<Button> {
  public:
    Ref<GameObject> onClickTarget;
    std::string onClickMethod;
    bool interactable = true;

    // Calls the handler now. False (with a log line) when the target, its component of the
    // named type or the method is missing.
    bool click();
    // Clicks delivered so far (by the canvas or click()).
    long long clickCount() const { return clicks_; }

    static void describe(Fields<Button>& f) {
        f.field("onClickTarget", &Button::onClickTarget)
            .field("onClickMethod", &Button::onClickMethod)
            .field("interactable", &Button::interactable);
    }

  private:
    long long clicks_ = 0;
};

}  // namespace platform

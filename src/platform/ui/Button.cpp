/*
 * Turns a click into a call: the registry resolves the method's name to a type and a callable,
 * which runs on the target's first matching component. Each failed lookup logs the button's path
 * and returns false.
 */
#include "platform/ui/Button.h"

#include <typeindex>

#include "platform/Runtime.h"

namespace platform {

bool Button::click() {
    ++clicks_;
    const std::string who = "button '" + gameObject().path() + "'";
    GameObject* target = onClickTarget.get();
    if (!target) {
        rt().log.error(who + ": no onClickTarget to call " + onClickMethod);
        return false;
    }
    const auto [type, method] = ComponentRegistry::instance().findMethod(onClickMethod);
    if (!method) {
        rt().log.error(who + ": no registered method '" + onClickMethod + "'");
        return false;
    }
    for (const auto& c : target->components()) {
        Component& component = *c;
        // Either the registered type or the exact C++ class may match; typeid on the reference
        // gives the object's dynamic class.
        if (c->type() == type || std::type_index(typeid(component)) == type->type) {
            method->call(component);
            return true;
        }
    }
    rt().log.error(who + ": '" + target->path() + "' has no " + type->name);
    return false;
}

}  // namespace platform

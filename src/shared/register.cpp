/*
 * Hands the runtime one function that resets the callback lists and the display state together
 * when a new run starts.
 */
#include "shared/register.h"

#include "platform/registry/ComponentRegistry.h"
#include "shared/CallbackLists.h"
#include "shared/DisplayState.h"

namespace shared {
namespace {

void resetStatics() {
    CallbackLists::resetStatics();
    DisplayState::resetStatics();
}

}  // namespace

void registerComponents() {
    platform::ComponentRegistry::instance().addStaticsReset(&resetStatics);
}

}  // namespace shared

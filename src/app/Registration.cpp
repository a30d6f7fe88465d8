/*
 * Registers the component types of the platform and of seven game modules through a single call,
 * which checkLevel makes before it loads a file that names those types.
 */
#include "app/Registration.h"

#include "customers/register.h"
#include "platform/register.h"
#include "player/register.h"
#include "production/register.h"
#include "progress/register.h"
#include "shell/register.h"
#include "staff/register.h"
#include "zones/register.h"

namespace app {

void registerAllComponents() {
    platform::registerPlatformComponents();
    player::registerComponents();
    progress::registerComponents();
    shell::registerComponents();
    production::registerComponents();
    customers::registerComponents();
    zones::registerComponents();
    staff::registerComponents();
}

}  // namespace app

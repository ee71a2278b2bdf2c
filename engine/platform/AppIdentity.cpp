/*
 * Holds one identity for the whole process in a function-local static, built with its defaults on
 * first use.
 */
#include "engine/platform/AppIdentity.h"

#include <utility>

namespace engine {

AppIdentity& AppIdentity::Current() {
    static AppIdentity identity;
    return identity;
}

const AppIdentity& AppIdentity::Get() {
    return Current();
}

void AppIdentity::Set(AppIdentity identity) {
    Current() = std::move(identity);
}

}  // namespace engine

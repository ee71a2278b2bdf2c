/*
 * Ties the names used in data to two bot components and to the members those names set; a string
 * changed here no longer matches data written with the old one.
 */
#include "game/bot/RegisterBotComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/MenuAutoTapper.h"

namespace tw {

void RegisterBotComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Add<AutoPlayer>("AutoPlayer")
        .Field("skill", &AutoPlayer::skill)
        .Field("maxWait", &AutoPlayer::maxWait)
        .Field("maxMissWait", &AutoPlayer::maxMissWait);
    reg.Add<MenuAutoTapper>("MenuAutoTapper")
        .Field("tapAt", &MenuAutoTapper::tapAt)
        .Field("delay", &MenuAutoTapper::delay);
}

}  // namespace tw

/*
 * Registers the two prize wheels and two companion components with the component registry. The
 * fields and handlers both wheels share go through one template, and each wheel then chains its
 * own onto the builder that comes back.
 */
#include "game/rewards/RegisterWheelComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/rewards/DailyLottery.h"
#include "game/rewards/DailyTurn.h"
#include "game/rewards/JuiceTurn.h"
#include "game/rewards/UIJuiceLotteryMenu.h"

namespace tw {
namespace {

// Being a template on the concrete wheel, it returns a builder of that same type, so the caller
// can go on with members LotteryWheel lacks. The result of the chain is dropped and b itself is
// returned, which relies on each call recording its entry at once and not just in a returned copy.
template <typename Wheel>
engine::ComponentTypeBuilder<Wheel> WheelParts(engine::ComponentTypeBuilder<Wheel> b) {
    b.Field("maskImage", &Wheel::maskImage)
        .Field("weaponImageAniCurve", &Wheel::weaponImageAniCurve)
        .Field("dialAniCurve", &Wheel::dialAniCurve)
        .Field("thirdPrizePos", &Wheel::thirdPrizePos)
        .Field("thirdPrizeAngle", &Wheel::thirdPrizeAngle)
        .Handler("SpinButtonEvent", &Wheel::SpinButtonEvent)
        .Handler("ThreeSpinButtonEvent", &Wheel::ThreeSpinButtonEvent)
        .Handler("ColseButtonEvent", &Wheel::ColseButtonEvent)
        .Handler("EquipWeapon", &Wheel::EquipWeapon)
        .Handler("GoBackLottery", &Wheel::GoBackLottery);
    return b;
}

}  // namespace

void RegisterWheelComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    WheelParts(r.Add<DailyLottery>("DailyLottery"))
        .Field("btnBack", &DailyLottery::btnBack)
        .Field("btnVideoSpin", &DailyLottery::btnVideoSpin)
        .Field("btnSpinText", &DailyLottery::btnSpinText)
        .Field("btnSpinTextNormal", &DailyLottery::btnSpinTextNormal)
        .Handler("OnClickVideoSpinNow", &DailyLottery::OnClickVideoSpinNow);
    WheelParts(r.Add<UIJuiceLotteryMenu>("UIJuiceLotteryMenu"))
        .Field("emptyObj", &UIJuiceLotteryMenu::emptyObj)
        .Field("juiceUPAniCurve", &UIJuiceLotteryMenu::juiceUPAniCurve)
        .Field("chassisAniCurve", &UIJuiceLotteryMenu::chassisAniCurve)
        .Field("frameRiseY", &UIJuiceLotteryMenu::frameRiseY);
    r.Add<DailyTurn>("DailyTurn");
    r.Add<JuiceTurn>("JuiceTurn");
}

}  // namespace tw

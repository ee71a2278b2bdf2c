/*
 * Collects the stateless helpers the challenge screens share: access to global services, widget
 * updates that tolerate unset references, weapon lookups, and the text of the period countdown.
 * The service getters return null when Global does not exist, and the helpers built on them then
 * do nothing or fall back to a plain value.
 */
#include "game/challenge/ChallengeUITool.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/data/ConfigManager.h"
#include "game/play/PlayConfig.h"
#include "game/services/AnotherAdManager.h"
#include "game/services/SocialAndStats.h"

namespace tw {

// Without a language manager the key itself is returned, so a label still shows something.
std::string ChallengeUITool::Translate(const std::string& key) {
    LangManager* lang = Global::Exists() ? Global::Singleton().langManager.get() : nullptr;
    return lang ? lang->GetTranslation(key) : key;
}

AnotherAdManager* ChallengeUITool::Ads() {
    return Global::Exists() ? Global::Singleton().adManager.get() : nullptr;
}

SocialAndStats* ChallengeUITool::Stats() {
    return Global::Exists() ? Global::Singleton().socialAndStats.get() : nullptr;
}

void ChallengeUITool::Custom(const std::string& name, const std::string& key, int value) {
    if (SocialAndStats* s = Stats()) {
        SocialAndStats::Attributes a{{key, std::to_string(value)}};
        s->OnCustomEvent(name, &a);
    }
}

void ChallengeUITool::Button(const std::string& name) {
    if (SocialAndStats* s = Stats()) s->OnButtonClick(name);
}

void ChallengeUITool::SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

void ChallengeUITool::Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

std::string ChallengeUITool::WeaponImage(int id) {
    const WeaponConfig* w = PlayConfig::Weapon(id);
    return w ? w->image : "";
}

bool ChallengeUITool::WeaponHasSkill(int id) {
    const WeaponConfig* w = PlayConfig::Weapon(id);
    return w && w->skill > 0;
}

void ChallengeUITool::SetWeaponIcon(engine::UIImage& image, int id) {
    image.sprite = WeaponImage(id);
    image.SetNativeSize();
    image.gameObject().transform.SetLocalScale({0.28f, 0.28f, 1});
}

void ChallengeUITool::PopIn(engine::GameObject& go, float delay) {
    // A tween still running on this transform would fight the new one over the scale, so it goes
    // first. The scale is then zeroed at once, which keeps the object invisible during its delay.
    engine::Tweens::Kill(go.transform);
    go.transform.SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(go, 1.f, 0.2f).SetDelay(delay).SetEase(engine::Ease::OutQuad);
}

std::string ChallengeUITool::Ordinal(int n) {
    const char* suffix = n == 1 ? "st" : n == 2 ? "nd" : n == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

// Shows the two largest useful units without zero padding: 3725 seconds gives "1h2m", 125 gives
// "2m5s". Nothing left gives an empty string.
std::string ChallengeUITool::FormatCountdown(long long r) {
    if (r <= 0) return "";
    const long long hours = r / 3600;
    const long long minutes = r % 3600 / 60;
    if (hours <= 0) return std::to_string(minutes) + "m" + std::to_string(r % 60) + "s";
    return std::to_string(hours) + "h" + std::to_string(minutes) + "m";
}

// Counts down to the next local midnight that begins weekday 4 or weekday 7, so periods last four
// and three days in turn.
std::string ChallengeUITool::PeriodCountdown() {
    const engine::Clock& clock = engine::Platform::GetClock();
    const std::int64_t now = Global::GetTimeStamp(true);
    engine::CivilTime end = clock.ToLocal(now);
    // Weekday 2 adds 2 days to reach 4; weekday 4 itself already aims at 7 and adds 3. The day may
    // run past the end of the month, such as 30 + 3 = 33, and LocalToUtcSeconds is relied on to
    // carry it over.
    end.day += (end.weekday < 4 ? 4 : 7) - end.weekday;
    end.hour = end.minute = end.second = end.millisecond = 0;
    return FormatCountdown(clock.LocalToUtcSeconds(end) - now);
}

}  // namespace tw

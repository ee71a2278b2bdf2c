#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace tw {

class AnotherAdManager;
class SocialAndStats;

// What the challenge screens share: translations, the ad and analytics services, weapon
// pictures and the small tweens every screen plays.
class ChallengeUITool {
  public:
    static std::string Translate(const std::string& key);
    static AnotherAdManager* Ads();
    static SocialAndStats* Stats();
    // Analytics event with one attribute.
    static void Custom(const std::string& name, const std::string& key, int value);
    static void Button(const std::string& name);
    static void SetText(const engine::Ref<engine::Text>& label, const std::string& text);
    static void Show(const engine::Ref<engine::GameObject>& go, bool shown);
    // The weapon table's picture base name of a weapon; empty for an unknown id.
    static std::string WeaponImage(int id);
    static bool WeaponHasSkill(int id);
    // Shows weapon id as a list icon: native size scaled by 0.28.
    static void SetWeaponIcon(engine::UIImage& image, int id);
    // Scale 0 to 1 over 0.2 s (OutQuad) after delay.
    static void PopIn(engine::GameObject& go, float delay);
    // "1st", "2nd", "3rd", "4th"...
    static std::string Ordinal(int n);
    // The time left until the ranking period ends, as the countdown labels show it: "52h13m",
    // "13m5s", or empty when the end is reached.
    static std::string PeriodCountdown();
    static std::string FormatCountdown(long long seconds);

    // Element i of a list of scene references; null when i is outside it or the target died.
    template <typename T>
    static T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
        return i < list.size() ? list[i].Get() : nullptr;
    }
    static std::string At(const std::vector<std::string>& list, std::size_t i) {
        return i < list.size() ? list[i] : "";
    }
};

}  // namespace tw

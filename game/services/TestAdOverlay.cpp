/*
 * Builds and runs the sample ad cover while the platform's ad bridge is the test bridge and is
 * playing. ShowFor creates the object tree under "Canvas"; from then on Update polls the bridge,
 * rewrites the countdown and destroys the overlay once the bridge has stopped. The close button
 * only asks the bridge to end early, so removal then goes through Update as well.
 */
#include "game/services/TestAdOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestAdBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/LangManager.h"

namespace tw {
namespace {

// Gives null when the platform runs another kind of bridge, so callers must test the result.
engine::TestAdBridge* TestBridge() {
    return dynamic_cast<engine::TestAdBridge*>(&engine::Platform::Ads());
}

// Both anchors sit on one point, which makes the size delta the real size and the position an
// offset from that point.
engine::RectTransform& Rect(engine::GameObject& go, engine::Vector2 anchor, engine::Vector2 pos,
                            engine::Vector2 size) {
    auto& r = go.AddComponent<engine::RectTransform>();
    r.SetAnchors(anchor, anchor);
    r.SetAnchoredPosition(pos);
    r.SetSizeDelta(size);
    return r;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    engine::Vector2 pos, int size) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    // The box is 2.6 times the font size high, so size 50 gives a height of 130.
    Rect(go, {0.5f, 0.5f}, pos, {1000, static_cast<float>(size) * 2.6f});
    auto& t = go.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.bold = true;
    t.alignment = engine::Text::Anchor::MiddleCenter;
    t.color = engine::Color::White();
    t.raycastTarget = false;
    return t;
}

}  // namespace

// Call it after the bridge has started the ad, since a bridge that is not yet showing makes it
// return without building anything.
void TestAdOverlay::ShowFor(int kind, const std::string& place) {
    engine::TestAdBridge* bridge = TestBridge();
    if (!bridge || !bridge->IsShowing()) return;
    engine::GameObject* canvas = engine::Runtime::Current().Find("Canvas");
    if (!canvas) return;
    if (engine::GameObject* old = canvas->Find("TestAdOverlay"))
        engine::Runtime::Current().Destroy(old);
    engine::GameObject& root = engine::GameObject::Create("TestAdOverlay", canvas);
    auto& rect = root.AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with zero offsets stretch the cover over the whole canvas.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    // Catches every touch, so nothing under the ad can be pressed.
    auto& cover = root.AddComponent<engine::UIImage>();
    cover.sprite = "white_square";
    cover.color = engine::Color(0.05f, 0.07f, 0.12f, 0.96f);

    // A player meets this only on a build without an ad network: it says plainly what it is.
    const bool rewarded = kind == 4;
    Label(root, "Title", LangManager::Translate("ad_sample_title", "SAMPLE AD"), {0, 260}, 110);
    // Kind 4 selects the video wording here and in the hint below; any other kind gets the
    // interstitial wording.
    Label(root, "Kind",
          rewarded ? LangManager::Translate("ad_sample_video", "A short video would play here")
                   : LangManager::Translate("ad_sample_interstitial",
                                            "A full-screen ad would show here"),
          {0, 110}, 50);
    auto& overlay = root.AddComponent<TestAdOverlay>();
    // Starts empty and is filled by Update, which needs this reference to find the label.
    overlay.timeText = &Label(root, "Time", "", {0, -40}, 64);
    Label(root, "Hint",
          rewarded ? LangManager::Translate("ad_sample_reward_hint",
                                            "Watch to the end to get your reward")
                   : LangManager::Translate("ad_sample_closes", "It closes by itself"),
          {0, -170}, 40);

    engine::GameObject& close = engine::GameObject::Create("CloseButton", &root);
    Rect(close, {1, 1}, {-110, -150}, {160, 170});
    close.AddComponent<engine::UIImage>().sprite = "btn_close";
    // The listener holds a Ref and not a plain pointer, so a press that arrives after the overlay
    // is gone does nothing.
    engine::Ref<TestAdOverlay> self(&overlay);
    close.AddComponent<engine::Button>().AddListener([self] {
        if (TestAdOverlay* o = self.Get()) o->OnClickClose();
    });
}

void TestAdOverlay::OnClickClose() {
    if (engine::TestAdBridge* bridge = TestBridge(); bridge && bridge->IsShowing())
        bridge->CloseEarly();
}

void TestAdOverlay::OnEnable() {
    shown_ = this;
}

void TestAdOverlay::OnDisable() {
    // When a newer overlay has already taken shown_, the older one going away must not clear it.
    if (shown_.Get() == this) shown_.Reset();
}

void TestAdOverlay::Update() {
    engine::TestAdBridge* bridge = TestBridge();
    if (!bridge || !bridge->IsShowing()) {
        engine::Runtime::Current().Destroy(&gameObject());
        return;
    }
    if (engine::Text* t = timeText.Get()) {
        std::string line = LangManager::Translate("ad_sample_ends_in", "Ends in {0} s");
        // Rounds up, so 4.2 seconds left reads 5 and 0.3 still reads 1.
        std::string seconds =
            std::to_string(static_cast<int>(std::ceil(bridge->RemainingSeconds())));
        // Replaces the three characters of "{0}"; a translation without the placeholder is shown
        // unchanged.
        if (size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, seconds);
        t->text = line;
    }
}

}  // namespace tw

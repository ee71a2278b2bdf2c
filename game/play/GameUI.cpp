/*
 * Flashes one image on a miss and, in a game with fewer than two lives, also pops up a second
 * image that grows, waits and fades. Nothing shows unless both images are set.
 */
#include "game/play/GameUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/play/PlayConfig.h"

namespace tw {

void GameUI::ShowDead() {
    if (!imageDead || !imageMiss) return;

    engine::UIImage& dead = *imageDead;
    // The flash lasts 0.75 seconds, a 0.25 wait and a 0.5 fade. Another miss may come within that
    // time, and the old tween's completion would then hide the image in the middle of the new
    // flash.
    engine::Tweens::Kill(&dead);
    dead.SetAlpha(1);
    dead.gameObject().SetActive(true);
    engine::Ref<engine::UIImage> deadRef(dead);
    engine::UITweens::Fade(dead, 0, 0.5f).SetDelay(0.25f).OnComplete([deadRef] {
        if (auto* d = deadRef.Get()) d->gameObject().SetActive(false);
    });

    // With several lives the hearts tell the story; the sign is for the one-life game.
    if (PlayConfig::GameLife() >= 2) return;
    engine::UIImage& miss = *imageMiss;
    engine::GameObject& missGo = miss.gameObject();
    engine::Tweens::Kill(&miss);
    engine::Tweens::Kill(missGo.transform);
    missGo.transform.SetLocalScale({0, 0, 0});
    miss.SetAlpha(1);
    missGo.SetActive(true);
    engine::Ref<engine::GameObject> missRef(missGo);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(missGo.transform, 1, 0.15f).SetEase(engine::Ease::OutBack))
        .AppendInterval(0.5f)
        .Append(engine::UITweens::Fade(miss, 0, 0.3f))
        .AppendCallback([missRef] {
            if (auto* m = missRef.Get()) m->SetActive(false);
        })
        .SetTarget(&missGo);
}

}  // namespace tw

/*
 * Pops up a praise word when a cut leaves its piece with no uncut fruit. ShowEffect compares the
 * knife's combo with the piece's fruit count to choose a table, draws a name from it and takes the
 * matching sprite from the pool. A tween sequence then grows the word, holds it, fades it and
 * gives it back. Because the sprite is reused, each showing sets scale, position, sorting order
 * and alpha afresh. PreloadSprites walks the same three tables, so what it warms up matches what
 * ShowEffect can ask for.
 */
#include "game/play/FinalCutEffect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTweens.h"
#include "engine/tween/Tweens.h"
#include "game/app/LangManager.h"
#include "game/app/PrefabPoolManager.h"
#include "game/data/RandomSource.h"
#include "game/play/KeepInView.h"
#include "game/play/Knife.h"
#include "game/play/Piece.h"

namespace tw {

const std::array<std::string, 3> FinalCutEffect::img_final = {"fatalhit_green", "accurate_green",
                                                              "wonderful_green"};
const std::array<std::string, 5> FinalCutEffect::img_multi = {
    "welldone_yellow", "great_yellow", "goodjob_yellow", "cool_yellow", "amazing_yellow"};
const std::array<std::string, 3> FinalCutEffect::img_all = {"awesome_blue", "great_blue",
                                                            "fantastic_blue"};

namespace {

constexpr float kRestScale = 1.5f;

// A word over a fruit near a side edge would be cut off at rest.
void KeepOnScreen(engine::GameObject& word, engine::SpriteRenderer* renderer, float scale) {
    if (!renderer) return;
    engine::GameObject* parent = word.Parent();
    float parentScale = parent ? std::fabs(parent->transform.LossyScale().x) : 1.f;
    // The bounds are local, so the half width needs both the resting scale and the parent's world
    // scale: a sprite 4 wide at 1.5 under a parent of 0.5 gives 4 * 1.5 * 0.5 / 2 = 1.5. The scale
    // is passed in because the word itself is still at zero.
    KeepInView(word, renderer->LocalBounds().width * scale * parentScale / 2);
}

}  // namespace

FINAL_CUT_TYPE FinalCutEffect::GetCutType(int combo, int fruitCount) {
    // Tested first, so a piece of one fruit cut with combo 1 gives ALL. With five fruits, combo 5
    // gives ALL, 3 gives MULTI and 1 gives ONE.
    if (combo >= fruitCount) return FINAL_CUT_TYPE::ALL;
    if (combo > 1) return FINAL_CUT_TYPE::MULTI;
    return FINAL_CUT_TYPE::ONE;
}

std::span<const std::string> FinalCutEffect::GetNames(FINAL_CUT_TYPE type) {
    switch (type) {
        case FINAL_CUT_TYPE::ALL:
            return img_all;
        case FINAL_CUT_TYPE::MULTI:
            return img_multi;
        default:
            return img_final;
    }
}

void FinalCutEffect::PreloadSprites() {
    auto& pools = PrefabPoolManager::Singleton();
    for (auto type : {FINAL_CUT_TYPE::ONE, FINAL_CUT_TYPE::MULTI, FINAL_CUT_TYPE::ALL})
        for (const std::string& name : GetNames(type))
            if (auto* go = pools.SpawnObject(LangManager::Sprite(name), PREFAB_TYPE::SPRITE))
                pools.DespawnObject(go, PREFAB_TYPE::SPRITE);
}

void FinalCutEffect::ShowEffect(Knife* knife, engine::Transform* fruit, Piece* piece) {
    if (!knife || !fruit || !piece) return;
    if (piece->GetFruitRemainCount() > 0) return;

    // The plain table is drawn from first, whatever the case, so every case costs one draw.
    auto& rand = RandomSource::Get();
    std::span<const std::string> names = img_final;
    int pick = rand.Range(0, static_cast<int>(names.size()));
    FINAL_CUT_TYPE type = GetCutType(knife->combo, piece->GetFruitCount());
    if (type != FINAL_CUT_TYPE::ONE) {
        names = GetNames(type);
        // Drawn again because the tables differ in length: a pick of 0 to 2 would never reach the
        // last two yellow words.
        pick = rand.Range(0, static_cast<int>(names.size()));
    }

    auto& pools = PrefabPoolManager::Singleton();
    engine::GameObject* word =
        pools.SpawnObject(LangManager::Sprite(names[pick]), PREFAB_TYPE::SPRITE);
    if (!word) return;
    engine::GameObject* parent = fruit->gameObject().Parent();
    word->SetParent(parent ? parent->Parent() : nullptr, false);
    word->transform.SetLocalScale({0, 0, 0});
    word->transform.SetPosition(fruit->Position());
    auto* renderer = word->GetComponent<engine::SpriteRenderer>();
    KeepOnScreen(*word, renderer, kRestScale);
    engine::Sequence seq = engine::Tweens::NewSequence()
                               .Append(engine::Tweens::Scale(*word, 2.5f, 0.15f))
                               .Append(engine::Tweens::Scale(*word, kRestScale, 0.2f))
                               .AppendInterval(1);
    if (renderer) {
        renderer->sortingOrder = 10;
        renderer->color.a = 1;
        seq.Append(engine::SpriteTweens::Fade(*renderer, 0, 0.6f));
    } else {
        // Stands in for the fade, so a word without a renderer also goes back after 1.95 seconds.
        seq.AppendInterval(0.6f);
    }
    // The word may be destroyed before the sequence ends, so the callback looks it up again
    // instead of keeping a raw pointer.
    engine::Ref<engine::GameObject> ref(word);
    seq.AppendCallback([ref] {
        if (auto* w = ref.Get())
            PrefabPoolManager::Singleton().DespawnObject(w, PREFAB_TYPE::SPRITE);
    });
    seq.SetTarget(word);
}

}  // namespace tw

/*
 * Turns the fruits of a wave around its centre and tracks which are still uncut. Awake sorts the
 * child objects into fruits and second slots, and Update advances the current speed profile and
 * places both groups by angle and radius. Cutting a boss sends pooled fruits flying to free slots;
 * each joins the fruits list on arrival through OnFruitMoveToSecondPos. Finish and progress checks
 * read that list, so ReleasePooledFruits searches the children instead to find the split fruits
 * outside it.
 */
#include "game/play/Piece.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/app/PrefabPoolManager.h"
#include "game/data/RandomSource.h"
#include "game/play/Fruit.h"
#include "game/play/PlayConfig.h"
#include "game/play/SecondFruit.h"

namespace tw {

void Piece::Awake() {
    InitFruits();
}

void Piece::InitFruits() {
    fruits.clear();
    seconds.clear();
    engine::GameObject& go = gameObject();
    for (int i = 0; i < go.ChildCount(); ++i) {
        engine::GameObject* child = go.GetChild(i);
        if (auto* s = child->GetComponent<SecondFruit>()) {
            s->CalculatR();
            seconds.emplace_back(s);
        } else if (auto* f = child->GetComponent<Fruit>()) {
            f->CalculatR();
            f->piece = this;
            fruits.emplace_back(f);
        }
    }
}

void Piece::OnEnable() {
    // Showing a hidden wave again resumes its profile where it stopped instead of starting over.
    if (loopStarted) return;
    loopStarted = true;
    StartLoop();
}

void Piece::StartLoop() {
    if (animations.empty()) {
        gameObject().SetActive(false);
        return;
    }
    animationIndex = 0;
    currentTime = 0;
    currentSpeed = animations[0].minSpeed;
}

void Piece::NextLoop() {
    // Wraps to the first profile after the last: with three of them, index 2 is followed by 0.
    animationIndex = (animationIndex + 1) % static_cast<int>(animations.size());
    currentSpeed = animations[animationIndex].minSpeed;
    currentTime = 0;
}

void Piece::Update() {
    if (pause || animations.empty()) return;
    const PieceProperty& p = animations[animationIndex];
    if (currentTime >= p.time) {
        NextLoop();
        return;
    }
    float fraction = p.time > 0 ? currentTime / p.time : 1.f;
    // The curve blends between the two speeds: minimum 1, maximum 3 and a curve value of 0.5 give
    // 2.
    currentSpeed = p.minSpeed + (p.maxSpeed - p.minSpeed) * p.curve.Evaluate(fraction);
    MoveAllFruits();
    currentTime += engine::Time::deltaTime();
}

void Piece::MoveAllFruits() {
    // The first profile's flag decides the mode for the whole list of profiles.
    bool distanceMode = animations[0].isDistanceMode;
    const PieceProperty& p = animations[animationIndex];
    for (auto& ref : fruits) {
        Fruit* f = ref.Get();
        if (!f) continue;
        // In distance mode the speed depends on where the fruit stands on the circle, so it is
        // worked out for each fruit in turn.
        if (distanceMode) currentSpeed = p.curve.Evaluate(f->angle) * 0.1f;
        f->angle += currentSpeed;
        // Angles are in radians, with 0 at the top and growing clockwise: for r = 2, angle 0 gives
        // (0, 2) and a quarter turn gives (2, 0).
        f->transform().SetLocalPosition({std::sin(f->angle) * f->r, std::cos(f->angle) * f->r, 0});
    }
    for (auto& ref : seconds) {
        SecondFruit* s = ref.Get();
        if (!s) continue;
        s->angle += currentSpeed;
        s->transform().SetLocalPosition({std::sin(s->angle) * s->r, std::cos(s->angle) * s->r, 0});
    }
}

SecondFruit* Piece::GetAvailableSecond() {
    for (auto& ref : seconds)
        if (SecondFruit* s = ref.Get())
            if (!s->used) {
                // The slot is taken at once, before its fruit arrives, so two fruits in flight
                // can't head for the same one.
                s->used = true;
                return s;
            }
    return nullptr;
}

void Piece::OnFruitCut(Fruit& cut) {
    if (cut.IsBoss() && !cut.isSecond) {
        auto& rand = RandomSource::Get();
        std::string name = cut.GetBossCreateFruitName();
        int lo = PlayConfig::BossSplitMin(), hi = PlayConfig::BossSplitMax();
        for (int i = 0; i < rand.Range(lo, hi + 1); ++i) {
            SecondFruit* target = GetAvailableSecond();
            if (!target) break;
            engine::GameObject* go =
                PrefabPoolManager::Singleton().SpawnObject(name, PREFAB_TYPE::FRUIT);
            Fruit* split = go ? go->GetComponent<Fruit>() : nullptr;
            if (!split) {
                if (go) PrefabPoolManager::Singleton().DespawnObject(go, PREFAB_TYPE::FRUIT);
                break;
            }
            // Being a child of the wave is what lets ReleasePooledFruits find this fruit, even in
            // mid-flight.
            go->SetParent(&gameObject());
            go->transform.SetPosition(cut.transform().Position());
            // A copy cut in an earlier wave comes back hidden; show it again so it can be seen
            // flying and, on arrival, joins as a live fruit.
            split->ResetFruit();
            // The lock and the disabled collider last for the flight; OnFruitMoveToSecondPos lifts
            // both.
            split->removeLock = true;
            split->SetCircleColliderEnable(false);
            split->piece = this;
            split->isSecond = true;
            split->SecondCreateReset();
            split->MoveToPosition(target->transform());
        }
        return;
    }
    if (cut.isSecond) {
        auto it = std::find(fruits.begin(), fruits.end(), &cut);
        // A cut split fruit leaves the list and its counts, whereas the wave's own fruits stay in
        // it and count as removed.
        if (it != fruits.end()) fruits.erase(it);
    }
}

void Piece::OnFruitMoveToSecondPos(Fruit& fruit) {
    fruit.removeLock = false;
    fruit.SetCircleColliderEnable(true);
    // Runs at the arrival point and before the fruit joins the list, as MoveAllFruits places it by
    // angle and r from then on.
    fruit.CalculatR();
    fruits.emplace_back(&fruit);
}

bool Piece::CheckFinished() const {
    for (auto& ref : fruits)
        if (Fruit* f = ref.Get())
            if (!f->IsRemove()) return false;
    // A wave without fruits counts as finished, in line with GetProgress, which gives 1 for it.
    return true;
}

float Piece::GetProgress() const {
    int removed = 0, count = 0;
    for (auto& ref : fruits)
        if (Fruit* f = ref.Get()) {
            ++count;
            if (f->IsRemove()) ++removed;
        }
    return count == 0 ? 1.f : static_cast<float>(removed) / static_cast<float>(count);
}

int Piece::GetFruitCount() const {
    // Slots count whether filled or not: five fruits and three slots give 8.
    return static_cast<int>(fruits.size() + seconds.size());
}

std::vector<Fruit*> Piece::GetAllFruits() const {
    std::vector<Fruit*> out;
    for (auto& ref : fruits)
        if (Fruit* f = ref.Get()) out.push_back(f);
    return out;
}

int Piece::GetFruitRemainCount() const {
    int n = 0;
    for (auto& ref : fruits)
        if (Fruit* f = ref.Get())
            if (!f->IsRemove()) ++n;
    return n;
}

void Piece::CutAllFruits() {
    // Loops over a copy, because OnFruitCut can erase entries from fruits while the cutting goes
    // on.
    for (Fruit* f : GetAllFruits())
        if (!f->IsRemove()) f->OnCut();
}

void Piece::ReleasePooledFruits() {
    std::vector<Fruit*> split;
    engine::GameObject& go = gameObject();
    for (int i = 0; i < go.ChildCount(); ++i)
        if (auto* f = go.GetChild(i)->GetComponent<Fruit>())
            if (f->isSecond) split.push_back(f);
    // Collected first and returned afterwards, so a change to the child list can't upset the index
    // loop above.
    for (Fruit* f : split) f->ReturnToPool();
}

}  // namespace tw

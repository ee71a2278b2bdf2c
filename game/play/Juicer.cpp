/*
 * Fills a cup with juice as fruit lands in it, then turns the contents into a flying juice picture
 * and a reward. Awake stores the cup's rest position, sorts the configured juices and starts the
 * idle motion; InitPiece sets the layer height for the current piece. OnFruitIn stacks a layer, or
 * resizes one shared layer in a bonus level, and squashes the cup. CreateJuice draws a juice,
 * launches its picture and schedules the emptying of the cup and the award on separate timers.
 * Layers, splashes and pictures are borrowed from PrefabPoolManager and handed back to it.
 */
#include "game/play/Juicer.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/AUDIO_SFX.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/play/BonusLevel.h"
#include "game/play/GameManager.h"
#include "game/play/Piece.h"
#include "game/play/PieceManager.h"
#include "game/play/PlayConfig.h"

namespace tw {

namespace {
using engine::Vector3;

constexpr const char* kLayer = "juice_piece";
constexpr const char* kBonusSplash = "juicerboom_coin";
constexpr float kLayerWidth = 1.5f;
constexpr float kPieceJuiceHeight = 2.3f;
constexpr float kBonusFullHeight = 4.48f;
constexpr float kBonusFullCuts = 80.f;

// The juice picture's flight: up out of the cup and over, then a small hop at the bottom.
constexpr std::array<Vector3, 9> kPathA = {{{-3.47f, -4.13f, 0},
                                            {-3.f, -2.64f, 0},
                                            {-2.1f, -1.26f, 0},
                                            {-1.04f, -0.51f, 0},
                                            {-0.08f, -1.33f, 0},
                                            {0.64f, -2.68f, 0},
                                            {0.96f, -4.01f, 0},
                                            {1.16f, -5.34f, 0},
                                            {1.24f, -6.61f, 0}}};
// The first point repeats the last one of kPathA, so the hop starts exactly where the flight ends;
// change the two together. The final height of -6.66 is also the one CreateJuice uses to slide the
// picture out.
constexpr std::array<Vector3, 6> kPathB = {{{1.24f, -6.61f, 0},
                                            {1.37f, -6.33f, 0},
                                            {1.55f, -6.13f, 0},
                                            {1.83f, -6.1f, 0},
                                            {2.01f, -6.31f, 0},
                                            {2.21f, -6.66f, 0}}};

// The test includes both ends and relies on the boss fruits forming one unbroken run in
// FRUIT_TYPE. A boss placed outside that run would pour a layer like an ordinary fruit.
bool IsBossType(FRUIT_TYPE type) {
    int t = static_cast<int>(type);
    return t >= static_cast<int>(FRUIT_TYPE::BOSS_BANANA) &&
           t <= static_cast<int>(FRUIT_TYPE::BOSS_RASBERRY);
}

// Hands a pooled object back after a delay in seconds; the Ref comes up empty if the object is
// destroyed first. The caller must leave the return to this timer and not despawn the object
// itself.
void ReturnLater(engine::GameObject* go, PREFAB_TYPE type, float delay) {
    engine::Ref<engine::GameObject> ref(go);
    engine::Tweens::DelayedCall(delay, [ref, type] {
        if (auto* g = ref.Get()) PrefabPoolManager::Singleton().DespawnObject(g, type);
    });
}

engine::Tween EaseBy(engine::Tween t, const engine::AnimationCurve& curve, engine::Ease fallback) {
    // A curve without a span cannot ease anything; the scene may leave it empty.
    if (curve.Length() >= 2 && curve.EndTime() > curve.StartTime()) return t.SetEase(curve);
    return t.SetEase(fallback);
}
}  // namespace

void Juicer::Start() {
    // A level pours one layer per cut fruit; room for them is made now, not while playing.
    constexpr int kLayers = 64;
    juices.reserve(kLayers);
    if (auto* root = juice_root.Get()) root->ReserveChildren(kLayers);
}

void Juicer::Awake() {
    // Must be read before any tween moves the cup. The idle motion and the squash in
    // PlayFruitInAnimation both end at this position, so a value taken in mid-motion would shift
    // the cup for good.
    juicer_pos = transform().Position();
    InitJuiceList();
    JuicerIdleAnimation();
}

#ifdef TW_DEV_TOOLS
void Juicer::Update() {
    // Developer shortcut: a juice on demand, while a level is being played.
    auto* input = engine::Runtime::Current().FindModule<engine::Input>();
    if (!input || !input->GetKeyDown("1")) return;
    GameManager* gm = Global::Exists() ? Global::Singleton().gameManager.Get() : nullptr;
    if (gm && gm->GetGameStatus() == GAME_STATUS::START) CreateJuice(true);
}
#endif

// Sorts the juice ids by their ingame value: 0 for the level end, 1 for during play, 2 for bonus
// grades; other values are left out. Without a config the lists stay empty and GetRandomJuice
// returns 0.
void Juicer::InitJuiceList() {
    ingame_list.clear();
    finish_list.clear();
    bonus_list.clear();
    ConfigManager* config = Managers::Config();
    if (!config) return;
    // The table's ids ascend in file order, so the keyed map keeps the bonus grades in order.
    for (const auto& [id, juice] : config->juiceConfigs) {
        if (juice.ingame == 0)
            finish_list.push_back(id);
        else if (juice.ingame == 1)
            ingame_list.push_back(id);
        else if (juice.ingame == 2)
            bonus_list.push_back(id);
    }
}

// Scale and position run as two endless sequences with the same two-second period, so the cup is
// lowest just when it is widest and flattest. Changing one duration alone would let them drift
// apart.
void Juicer::JuicerIdleAnimation() {
    engine::GameObject& go = gameObject();
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(go, Vector3(1.03f, 0.98f, 1), 1))
        .Append(engine::Tweens::Scale(go, Vector3(1, 1, 1), 1))
        .SetLoops(-1)
        .SetTarget(&go);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Move(go, juicer_pos + Vector3(0, -0.0326f, 0), 1))
        .Append(engine::Tweens::Move(go, juicer_pos, 1))
        .SetLoops(-1)
        .SetTarget(&go);
}

// Asks the game manager first and looks the object up by name in the scene only if that gives
// nothing. The result may be null, which InBonus treats as no bonus.
BonusLevel* Juicer::FindBonusLevel() const {
    if (GameManager* gm = Managers::Game())
        if (BonusLevel* b = gm->bonusLevel.Get()) return b;
    if (engine::GameObject* go = engine::Runtime::Current().Find("bonusLevel"))
        return go->GetComponent<BonusLevel>();
    return nullptr;
}

bool Juicer::InBonus() const {
    BonusLevel* b = FindBonusLevel();
    return b && b->IsBonus();
}

// Shares the full height of 2.3 among the piece's fruit, so 10 fruit give layers of 0.23. It has
// to run once the piece is current and before its first fruit lands, because layers already placed
// are not resized. A missing piece or a count of 0 keeps the former height, which also avoids
// dividing by zero.
void Juicer::InitPiece() {
    if (!Global::Exists()) return;
    GameManager* gm = Global::Singleton().gameManager.Get();
    if (!gm || !gm->pieceManager) return;
    Piece* piece = gm->pieceManager->GetCurrentPiece();
    if (!piece) return;
    int count = piece->GetFruitCount();
    if (count > 0) juice_height = kPieceJuiceHeight / static_cast<float>(count);
}

void Juicer::OnFruitIn(FRUIT_TYPE type) {
    BonusLevel* bonus = FindBonusLevel();
    if (bonus && bonus->IsBonus())
        AddBonusLevelJuice(type);
    else
        AddJuice(type);
    PlayFruitInAnimation();
    if (bonus) bonus->RefreshCountLabel();
}

// The half layer added moves the result from the layer's lower edge to its middle. At a height of
// 0.23, index 0 lies 0.115 above juice_start and index 1 lies 0.345 above it, so neighbours meet
// without a gap.
Vector3 Juicer::GetJuicePosition(int index) const {
    float h = juice_height;
    return juice_start + Vector3(0, h * 0.5f + h * static_cast<float>(index), 0);
}

void Juicer::AddJuice(FRUIT_TYPE type) {
    // A boss fruit gets no layer, splash or sound here, though OnFruitIn still squashes the cup
    // for it.
    if (IsBossType(type)) return;
    engine::GameObject* layer =
        PrefabPoolManager::Singleton().SpawnObject(kLayer, PREFAB_TYPE::EFFECT);
    if (!layer) return;
    layer->SetParent(juice_root.Get(), false);
    layer->transform.SetLocalScale({1, 1, 1});
    // The number of layers before this one is its index, so the position has to be set before the
    // layer joins the list. A failed spawn has already returned by now and leaves no hole in the
    // stack.
    layer->transform.SetLocalPosition(GetJuicePosition(static_cast<int>(juices.size())));
    if (auto* r = layer->GetComponent<engine::SpriteRenderer>()) {
        int t = static_cast<int>(type);
        if (t >= 0 && t < static_cast<int>(juiceColors.size())) r->color = juiceColors[t];
        r->size = {kLayerWidth, juice_height};
    }
    juices.emplace_back(layer);
    PlayJuiceEffect(type);
    PlayConfig::PlaySFX(static_cast<int>(AUDIO_SFX::FRUIT_INTO_CUP));
}

void Juicer::AddBonusLevelJuice(FRUIT_TYPE type) {
    BonusLevel* bonus = FindBonusLevel();
    if (!bonus) return;
    // One layer serves the whole bonus level. It is spawned on the first fruit, and again on the
    // next one after ClearJuices has reset the reference.
    if (!juice_bonus) {
        engine::GameObject* layer =
            PrefabPoolManager::Singleton().SpawnObject(kLayer, PREFAB_TYPE::EFFECT);
        if (!layer) return;
        layer->SetParent(juice_root.Get(), false);
        layer->transform.SetLocalScale({1, 1, 1});
        layer->transform.SetLocalPosition({0.146f, -0.874f, 0});
        juice_bonus = layer->GetComponent<engine::SpriteRenderer>();
        if (!juice_bonus) {
            // Without a renderer the layer would never be stored in juice_bonus, and ClearJuices
            // could not find it to return it, so it goes back right away.
            PrefabPoolManager::Singleton().DespawnObject(layer, PREFAB_TYPE::EFFECT);
            return;
        }
    }
    int grade = bonus->GetBonusLevel();
    if (grade >= 0 && grade < static_cast<int>(bonusColors.size()))
        juice_bonus->color = bonusColors[grade];
    float cuts = static_cast<float>(bonus->cutCount.GetValue());
    // The height comes from the total cut count and is not added up, so 40 cuts give 40 / 80 *
    // 4.48 = 2.24 whatever was drawn before.
    juice_bonus->size = {kLayerWidth, cuts / kBonusFullCuts * kBonusFullHeight};
    PlayJuiceEffect(type);
}

void Juicer::PlayJuiceEffect(FRUIT_TYPE type) {
    static const std::string kBonus = kBonusSplash;
    const std::string* name = nullptr;  // not copied: a cut in play allocates nothing
    if (InBonus()) {
        name = &kBonus;
    } else if (const FruitConfig* fruit = PlayConfig::Fruit(static_cast<int>(type))) {
        if (fruit->HasJuice()) name = &fruit->juice;
    }
    if (!name || name->empty()) return;
    engine::GameObject* splash =
        PrefabPoolManager::Singleton().SpawnObject(*name, PREFAB_TYPE::EFFECT);
    if (!splash) return;
    engine::GameObject* parent = juice_root ? juice_root->Parent() : nullptr;
    // The splash hangs two levels above juice_root, or at the top of the scene if there is no such
    // parent. Its position is therefore built from the cup's local position and not from the
    // layers.
    splash->SetParent(parent ? parent->Parent() : nullptr, false);
    splash->transform.SetLocalScale({1, 1, 1});
    splash->transform.SetLocalPosition(transform().LocalPosition() + Vector3(0.12f, 1.47f, 0));
    ReturnLater(splash, PREFAB_TYPE::EFFECT, 1);
}

void Juicer::PlayFruitInAnimation() {
    engine::GameObject& go = gameObject();
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(go, Vector3(1.15f, 0.949f, 1), 0.06f))
        .Append(engine::Tweens::Scale(go, Vector3(1, 1, 1), 0.15f).SetEase(engine::Ease::OutBack))
        .SetTarget(&go);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Move(go, juicer_pos + Vector3(0, -0.084f, 0), 0.06f))
        .Append(engine::Tweens::Move(go, juicer_pos, 0.15f).SetEase(engine::Ease::OutBack))
        .SetTarget(&go);
}

// Returns the stacked layers and the bonus layer alike, so it works after either kind of level.
// Emptying the list also restarts the layer index at 0.
void Juicer::ClearJuices() {
    auto& pools = PrefabPoolManager::Singleton();
    for (auto& layer : juices)
        if (auto* go = layer.Get()) pools.DespawnObject(go, PREFAB_TYPE::EFFECT);
    juices.clear();
    if (juice_bonus) pools.DespawnObject(&juice_bonus->gameObject(), PREFAB_TYPE::EFFECT);
    juice_bonus.Reset();
}

int Juicer::GetRandomJuice(bool ingame) {
    auto& rand = RandomSource::Get();
    if (BonusLevel* bonus = FindBonusLevel(); bonus && bonus->IsBonus()) {
        if (bonus_list.empty()) return 0;
        // The grade picks the entry directly, and one past the end takes the last: with 3 ids,
        // grade 5 becomes index 2.
        int grade = std::clamp(bonus->GetBonusLevel(), 0, static_cast<int>(bonus_list.size()) - 1);
        return bonus_list[grade];
    }
    if (ingame) {
        if (ingame_list.empty()) return 0;
        return ingame_list[rand.Range(0, static_cast<int>(ingame_list.size()))];
    }
    if (finish_list.empty()) return 0;
    const std::vector<int>* owned = nullptr;
    if (PlayerData* player = PlayConfig::Player()) owned = &player->juices;
    auto isOwned = [owned](int id) {
        return owned && std::find(owned->begin(), owned->end(), id) != owned->end();
    };
    // With every level-end juice already in the box, any of them will do.
    bool anyFree =
        std::any_of(finish_list.begin(), finish_list.end(), [&](int id) { return !isOwned(id); });
    int id = 0;
    // Draws again until the id is not owned. This ends because anyFree promises at least one such
    // id; when there is none, the first draw stands. Without player data nothing counts as owned,
    // so the first draw stands there too.
    do {
        id = finish_list[rand.Range(0, static_cast<int>(finish_list.size()))];
    } while (anyFree && isOwned(id));
    return id;
}

// Times count from this call. The picture starts to grow at 0.7 seconds, the cup empties at 0.8,
// and the flight runs from 0.9 to 1.6. The hop ends at 1.86, the picture rests until 2.16, then
// slides out and returns to the pool at 2.96. GiveAward fires at 2.1, while the picture is still
// at rest, so moving any of these steps means checking that delay as well.
void Juicer::CreateJuice(bool ingame) {
    engine::Ref<Juicer> self(this);
    engine::Tweens::DelayedCall(0.8f, [self] {
        Juicer* j = self.Get();
        if (!j) return;
        j->ClearJuices();
        j->PlayJuiceEffect(static_cast<FRUIT_TYPE>(RandomSource::Get().Range(0, 11)));
        j->PlayFruitInAnimation();
        PlayConfig::PlaySFX(static_cast<int>(AUDIO_SFX::JUICE_DONE));
    });

    currentJuice = GetRandomJuice(ingame);

    engine::GameObject* picture = nullptr;
    if (ConfigManager* config = Managers::Config()) {
        auto it = config->juiceConfigs.find(currentJuice);
        // An id without an entry, such as the 0 drawn from an empty list, only loses the picture;
        // the award and OnJuiceGet still follow.
        if (it != config->juiceConfigs.end())
            picture =
                PrefabPoolManager::Singleton().SpawnObject(it->second.image, PREFAB_TYPE::SPRITE);
    }
    if (picture) {
        Vector3 start = transform().Position() + Vector3(0.148f, 0.207f, 0) + height_fix;
        picture->transform.SetPosition(start);
        picture->transform.SetLocalScale({0, 0, 0});

        std::array<Vector3, kPathA.size() + 1> pathA;
        // The cup's own position goes in front of the fixed points, so the flight begins where the
        // picture grew and does not jump to the first point.
        pathA[0] = start;
        for (size_t i = 0; i < kPathA.size(); ++i) pathA[i + 1] = kPathA[i] + height_fix;
        std::array<Vector3, kPathB.size()> pathB;
        for (size_t i = 0; i < kPathB.size(); ++i) pathB[i] = kPathB[i] + height_fix;

        engine::Ref<engine::GameObject> ref(picture);
        engine::Tweens::NewSequence()
            .AppendInterval(0.7f)
            .Append(engine::Tweens::Scale(*picture, 1, 0.2f).SetEase(engine::Ease::OutQuad))
            .Append(EaseBy(engine::Tweens::Path(*picture, pathA, 0.7f), juiceMoveCurve,
                           engine::Ease::Linear))
            .Append(engine::Tweens::Path(*picture, pathB, 0.26f).SetEase(engine::Ease::OutSine))
            .AppendInterval(0.3f)
            .Append(engine::Tweens::Move(*picture, Vector3(8, -6.66f, 0) + height_fix, 0.8f))
            .AppendCallback([ref] {
                if (auto* p = ref.Get())
                    PrefabPoolManager::Singleton().DespawnObject(p, PREFAB_TYPE::SPRITE);
            })
            .SetTarget(picture);
        // The spin runs beside the sequence, not inside it. Its delay of 0.9 is the 0.7 wait plus
        // the 0.2 growth, and its 0.7 length matches the first path, so one full turn ends as the
        // flight does.
        EaseBy(engine::Tweens::Rotate(*picture, Vector3(0, 0, -360), 0.7f,
                                      engine::RotateMode::LocalAxisAdd),
               juiceRotateCurve, engine::Ease::Linear)
            .SetDelay(0.9f);
    }

    GiveAward(ingame, picture);
    EventManager::TriggerEvent(EVENT_TYPE::OnJuiceGet, currentJuice);
}

// The cup position is copied now because the delayed call holds no Juicer, which lets the award
// arrive even if the cup is gone by then. It is also the coins' or diamonds' starting point when
// there is no picture. OnCreateLevelReward goes out in either case, with a null payload if no
// picture renderer is found, and before the check for the save manager.
void Juicer::GiveAward(bool ingame, engine::GameObject* juice) {
    engine::Ref<engine::GameObject> picture(juice);
    Vector3 cup = transform().Position();
    engine::Tweens::DelayedCall(2.1f, [picture, ingame, cup] {
        engine::GameObject* p = picture.Get();
        engine::Component* payload = p ? p->GetComponent<engine::SpriteRenderer>() : nullptr;
        EventManager::TriggerEvent(EVENT_TYPE::OnCreateLevelReward, EventArg(payload));
        SaveManager* save = Managers::Save();
        if (!save) return;
        Vector3 from = p ? p->transform.Position() : cup;
        if (ingame) {
            save->ChangeCoin(2, "unknown");
            PlayConfig::CoinProdution(2, from);
        } else {
            save->ChangeDiamond(3);
            PlayConfig::DiamondProdution(3, from);
            PlayConfig::PlaySFX(static_cast<int>(AUDIO_SFX::DIAMOND));
        }
    });
}

}  // namespace tw

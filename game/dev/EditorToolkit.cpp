/*
 * Turns key presses into shortcuts for test runs. Update polls a fixed list of keys and hands
 * those that went down to OnKey, which feeds three sequence trackers and then looks for a
 * single-key shortcut. The actions work through the shared managers and mostly do nothing when the
 * manager they need is absent.
 */
#include "game/dev/EditorToolkit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "game/app/AbHotFix.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/app/Managers.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventManager.h"
#include "game/app/frame/TimeService.h"
#include "game/challenge/ChallengeToptenSave.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/play/GameModeSwitch.h"

namespace tw {
namespace {

const char* const kKeys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b",
                             "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
                             "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};

void ChangeMode(GAME_MODE mode) {
    if (!Global::Exists()) return;
    if (GameModeSwitch* sw = Global::Singleton().modeSwitch.Get()) sw->ChangeMode(mode);
}

}  // namespace

void EditorToolkit::Awake() {
    gameObject().SetActive(false);
}

void EditorToolkit::Update() {
    const auto& input = engine::Input::Get();
    // Keys that go down in the same frame reach OnKey in table order, digits before letters,
    // whatever order they were struck in.
    for (const char* key : kKeys)
        if (input.GetKeyDown(key)) OnKey(key);
}

// Returns true on the key that completes the sequence. Between calls progress is a proper prefix
// of the sequence, possibly empty. For "qwer", progress "qw" and key "e" give "qwe"; key "q"
// instead gives "qwq", which does not match, so progress falls back to "q". Falling back to one
// key is enough while no letter repeats within a sequence.
bool EditorToolkit::Track(std::string& progress, const std::string& sequence,
                          const std::string& key) {
    const std::string next = progress + key;
    if (sequence.compare(0, next.size(), next) != 0) {
        // The key may start the sequence afresh.
        progress = sequence.compare(0, key.size(), key) == 0 ? key : "";
        return false;
    }
    progress = next;
    if (progress != sequence) return false;
    progress.clear();
    return true;
}

void EditorToolkit::OnKey(const std::string& key) {
    // The three trackers see each key, digits included, so a shortcut key pressed in the middle of
    // a sequence breaks it.
    if (Track(lastKey1, clearSequence, key)) ClearEverything();
    if (Track(lastKey2, currencySequence, key)) GrantCurrency();
    if (Track(lastKey3, weaponSequence, key)) UnlockWeapons();
    SaveManager* save = Managers::Save();
    if (key == "2" || key == "3") {
        if (LangManager* lang = Managers::Lang()) lang->ChangeLang(key == "2" ? "cn" : "en");
    } else if (key == "4") {
        EventManager::TriggerEvent(EVENT_TYPE::OnGamePause);
    } else if (key == "5") {
        EventManager::TriggerEvent(EVENT_TYPE::OnGameResume);
    } else if (key == "6" && save) {
        save->playerData.level = 40;
        save->SaveData();
    } else if (key == "7") {
        ChangeMode(GAME_MODE::CHALLENGE);
    } else if (key == "8") {
        ChangeMode(GAME_MODE::NORMAL);
    } else if (key == "9") {
        AgeRanking();
        if (save) save->playerData.challenge_highscore = 200;
    } else if (key == "0") {
        SpawnCutEffects();
    }
}

void EditorToolkit::AgeRanking() {
    ChallengeToptenSave topten;
    topten.Load();
    // Without a loaded table there is nothing to age, and none is created.
    if (!topten.json) return;
    // Just the update time and the type are replaced; the other loaded fields are left as they are
    // before saving.
    topten.json->lastupdate = TimeService::GetTimeStampOfDate({2018, 12, 25, 14, 24, 34});
    topten.json->type = 1;
    topten.Save();
    engine::Log::Write("EditorToolkit: the ranking table is made old");
}

void EditorToolkit::ClearEverything() {
    engine::Log::Write("EditorToolkit: the player's data is cleared");
    if (SaveManager* save = Managers::Save()) save->ClearData();
    // These two entries are reset in the platform store directly, which happens even when there is
    // no SaveManager.
    auto& store = engine::Platform::Store();
    store.SetInt(AbHotFix::kCopiedKey, 0);
    store.Remove(ChallengeToptenSave::kToptenKey);
}

void EditorToolkit::GrantCurrency() {
    if (SaveManager* save = Managers::Save()) {
        save->ChangeCoin(10000, "unknown");
        save->ChangeDiamond(100);
    }
}

void EditorToolkit::UnlockWeapons() {
    if (SaveManager* save = Managers::Save())
        for (int id = 1; id <= 80; ++id) save->SetWeaponUnlock(id);
}

void EditorToolkit::SpawnCutEffects() {
    ConfigManager* config = Managers::Config();
    if (!config) return;
    auto& pools = PrefabPoolManager::Singleton();
    // Ids without a fruit row are skipped, so at most 17 * 5 = 85 effects appear at once.
    for (int id = 0; id <= 16; ++id) {
        auto it = config->fruitConfigs.find(id);
        if (it == config->fruitConfigs.end()) continue;
        for (int n = 0; n < 5; ++n) {
            engine::GameObject* go = pools.SpawnObject(it->second.effect, PREFAB_TYPE::EFFECT);
            if (!go) continue;
            // The effect may be gone when the half second is over, so the callback holds a Ref and
            // despawns only what it still finds.
            engine::Ref<engine::GameObject> effect(go);
            engine::Tweens::DelayedCall(0.5f, [effect] {
                if (engine::GameObject* e = effect.Get())
                    PrefabPoolManager::Singleton().DespawnObject(e, PREFAB_TYPE::EFFECT);
            });
        }
    }
}

}  // namespace tw

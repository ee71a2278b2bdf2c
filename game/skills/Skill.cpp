#include "game/skills/Skill.h"

#include "game/app/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/play/PlayConfig.h"

namespace tw {

Skill::Skill(GameManager& owner) : gameManager(&owner) {
    InitWeapon(EventArg(PlayConfig::EquippedWeapon()));
    EventManager::StartListening(EVENT_TYPE::OnGameStart, this, &Skill::OnStartGame);
    EventManager::StartListening(EVENT_TYPE::OnGameFailed, this, &Skill::HideBoard);
    EventManager::StartListening(EVENT_TYPE::OnGameFinishLevel, this, &Skill::HideBoard);
    EventManager::StartListening(EVENT_TYPE::OnChangeWeapon, this, &Skill::InitWeapon);
    listening = true;
}

Skill::~Skill() {
    if (listening) OnRemove();
}

void Skill::OnRemove() {
    EventManager::StopListening(EVENT_TYPE::OnGameStart, this, &Skill::OnStartGame);
    EventManager::StopListening(EVENT_TYPE::OnGameFailed, this, &Skill::HideBoard);
    EventManager::StopListening(EVENT_TYPE::OnGameFinishLevel, this, &Skill::HideBoard);
    EventManager::StopListening(EVENT_TYPE::OnChangeWeapon, this, &Skill::InitWeapon);
    listening = false;
}

void Skill::InitWeapon(const EventArg& parameter) {
    int weaponId = parameter.AsInt();
    energy = FakeInt(0);
    const WeaponConfig* w = weaponId > 0 ? PlayConfig::Weapon(weaponId) : nullptr;
    if (!w || w->skill <= 0) {
        enabled = false;
        max = FakeInt(0);
        skill = std::make_shared<SkillBase>();
        RefreshBlocks();
        return;
    }
    enabled = true;
    const SkillConfig* s = PlayConfig::SkillRecord(w->skill);
    max = FakeInt(s ? s->energy : 0);
    InitSkillClass(weaponId);
    RefreshBlocks();
}

void Skill::InitSkillClass(int weaponId) {
    if (lastSkill) lastSkill->OnUnquiped();
    const WeaponConfig* w = PlayConfig::Weapon(weaponId);
    // The behaviour classes join with the skills; until then every skill throws normally.
    skill = std::make_shared<SkillBase>(w ? w->skill : 0);
    lastSkill = skill;
}

void Skill::AddEnergy() {
    if (!enabled || energy.GetValue() >= max.GetValue()) return;
    energy.Add(1);
    RefreshBlocks();
    if (CheckSKillReady()) {
        ShowSkillEffect(true);
        EventManager::TriggerEvent(EVENT_TYPE::OnSkillReady);
    }
}

bool Skill::CheckSKillReady() const {
    return enabled && max.GetValue() > 0 && energy.GetValue() >= max.GetValue();
}

void Skill::UseSkill() {
    energy.SetValue(0);
    ShowSkillEffect(false);
    RefreshBlocks();
}

void Skill::ClearEnergy() {
    energy.SetValue(0);
    RefreshBlocks();
}

void Skill::HideBoard(const EventArg&) {
    if (skill) skill->OnCreateRevert();
    ShowSkillEffect(false);
    ShowHideUI(false);
}

void Skill::ShowHideUI(bool) {}

void Skill::ShowSkillEffect(bool) {}

void Skill::OnStartGame() {
    if (!enabled) return;
    RefreshBlocks();
    ShowHideUI(true);
}

void Skill::RefreshBlocks() {}

}  // namespace tw

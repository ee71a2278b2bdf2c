/*
 * Keeps the charge of the equipped weapon's skill together with its behaviour object. Construction
 * finds the bar, loads the weapon and then subscribes to the bus; a later weapon change runs
 * InitWeapon again, which empties the charge and sets up the behaviour anew. AddEnergy fills the
 * charge step by step and announces when it is full, and UseSkill empties it. Before a holder is
 * dropped, OnRemove must run, as the destructor only unsubscribes and does not unequip the
 * behaviours.
 */
#include "game/skills/Skill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/play/GameManager.h"
#include "game/play/PlayConfig.h"
#include "game/skills/SKILL_TYPE.h"
#include "game/skills/SKillLegendShotgun.h"
#include "game/skills/SkillBack.h"
#include "game/skills/SkillBig.h"
#include "game/skills/SkillComboExtra.h"
#include "game/skills/SkillFan.h"
#include "game/skills/SkillInRow.h"
#include "game/skills/SkillLegendBeam.h"
#include "game/skills/SkillLegendFan.h"
#include "game/skills/SkillLegendLightning.h"
#include "game/skills/SkillLegendMachinegun.h"
#include "game/skills/SkillLegendPistol.h"
#include "game/skills/SkillLegendPoker.h"
#include "game/skills/SkillParallel.h"
#include "game/skills/SkillSnake.h"
#include "game/skills/SkillUI.h"

namespace tw {

Skill::Skill(GameManager& owner) : gameManager(&owner) {
    // The bar has to be found first because InitWeapon sizes it. InitWeapon calls the virtual
    // InitSkillClass, and during construction that resolves to this class's version, not to an
    // override in a derived class.
    InitSkillUI();
    InitWeapon(EventArg(PlayConfig::EquippedWeapon()));
    EventManager::StartListening(EVENT_TYPE::OnGameStart, this, &Skill::OnStartGame);
    EventManager::StartListening(EVENT_TYPE::OnGameFailed, this, &Skill::HideBoard);
    EventManager::StartListening(EVENT_TYPE::OnGameFinishLevel, this, &Skill::HideBoard);
    EventManager::StartListening(EVENT_TYPE::OnChangeWeapon, this, &Skill::InitWeapon);
    listening = true;
}

Skill::~Skill() {
    // OnRemove may already have unsubscribed; the flag keeps that from being done a second time.
    if (listening) StopListening();
}

void Skill::StopListening() {
    EventManager::StopListening(EVENT_TYPE::OnGameStart, this, &Skill::OnStartGame);
    EventManager::StopListening(EVENT_TYPE::OnGameFailed, this, &Skill::HideBoard);
    EventManager::StopListening(EVENT_TYPE::OnGameFinishLevel, this, &Skill::HideBoard);
    EventManager::StopListening(EVENT_TYPE::OnChangeWeapon, this, &Skill::InitWeapon);
    listening = false;
}

void Skill::OnRemove() {
    StopListening();
    // The controller makes a new holder when it is enabled again; the behaviour objects of this
    // one give their pooled effects back now, or they would stay out of the pool for good.
    if (lastSkill) lastSkill->OnUnquiped();
    // The two differ after a change to a weapon without a skill, when skill is a plain SkillBase
    // and lastSkill still the earlier behaviour. The comparison stops a shared object from being
    // unequipped twice.
    if (skill && skill != lastSkill) skill->OnUnquiped();
}

void Skill::InitSkillUI() {
    SkillUI* ui = gameManager ? gameManager->skillUI.Get() : nullptr;
    // A board without the field set still has its bar beside the controller.
    if (!ui && gameManager) {
        engine::GameObject* board = gameManager->gameObject().Parent();
        // A controller with no parent is searched itself.
        ui = (board ? *board : gameManager->gameObject()).GetComponentInChildren<SkillUI>(true);
    }
    skillUI = ui;
}

// Any charge gathered with the previous weapon is lost. Ids of 0 or below count as no weapon.
void Skill::InitWeapon(const EventArg& parameter) {
    int weaponId = parameter.AsInt();
    energy = FakeInt(0);
    const WeaponConfig* w = weaponId > 0 ? PlayConfig::Weapon(weaponId) : nullptr;
    SkillUI* ui = skillUI.Get();
    if (!w || w->skill <= 0) {
        enabled = false;
        max = FakeInt(0);
        // A plain SkillBase keeps the pointer non-null, so users of skill can go on calling it
        // when the weapon has no skill.
        skill = std::make_shared<SkillBase>();
        if (ui) {
            ui->Init(0);
            ui->ShowEffect(false);
        }
        return;
    }
    enabled = true;
    const SkillConfig* s = PlayConfig::SkillRecord(w->skill);
    // A missing skill record gives a requirement of 0, with which AddEnergy does nothing and the
    // skill never becomes ready.
    max = FakeInt(s ? s->energy : 0);
    InitSkillClass(weaponId);
    if (ui) {
        ui->Init(max.GetValue());
        ui->ShowEffect(false);
    }
}

// Ids that differ only in degree share a class, such as ROW2, ROW3 and ROW4, and the id handed to
// the constructor tells them apart. HOLD has no case and yields null like an unknown id.
std::shared_ptr<SkillBase> Skill::MakeBehaviour(int skillId) {
    switch (static_cast<SKILL_TYPE>(skillId)) {
        case SKILL_TYPE::BIG:
            return std::make_shared<SkillBig>(skillId);
        case SKILL_TYPE::ROW3:
        case SKILL_TYPE::ROW4:
        case SKILL_TYPE::ROW2:
            return std::make_shared<SkillInRow>(skillId);
        case SKILL_TYPE::CUT6:
        case SKILL_TYPE::CUT4:
            return std::make_shared<SkillComboExtra>(skillId);
        case SKILL_TYPE::BACK:
            return std::make_shared<SkillBack>(skillId);
        case SKILL_TYPE::SNAKE:
            return std::make_shared<SkillSnake>(skillId);
        case SKILL_TYPE::X3:
        case SKILL_TYPE::X2:
            return std::make_shared<SkillParallel>(skillId);
        case SKILL_TYPE::FAN4:
        case SKILL_TYPE::FAN3:
        case SKILL_TYPE::FAN2:
            return std::make_shared<SkillFan>(skillId);
        case SKILL_TYPE::LEGEND_FAN:
            return std::make_shared<SkillLegendFan>(skillId);
        case SKILL_TYPE::LEGEND_POKER:
            return std::make_shared<SkillLegendPoker>(skillId);
        case SKILL_TYPE::LEGEND_LIGHTNING:
            return std::make_shared<SkillLegendLightning>(skillId);
        case SKILL_TYPE::LEGEND_SHOTGUN:
            return std::make_shared<SKillLegendShotgun>(skillId);
        case SKILL_TYPE::LEGEND_PISTOL:
            return std::make_shared<SkillLegendPistol>(skillId);
        case SKILL_TYPE::LEGEND_MACHINEGUN:
            return std::make_shared<SkillLegendMachinegun>(skillId);
        case SKILL_TYPE::LEGEND_BEAM:
            return std::make_shared<SkillLegendBeam>(skillId);
        default:
            return nullptr;
    }
}

void Skill::InitSkillClass(int weaponId) {
    // The old behaviour is unequipped before the new one is made, so it has given up its effects
    // by then.
    if (lastSkill) lastSkill->OnUnquiped();
    const WeaponConfig* w = PlayConfig::Weapon(weaponId);
    std::shared_ptr<SkillBase> made = w ? MakeBehaviour(w->skill) : nullptr;
    if (made) skill = std::move(made);
    lastSkill = skill;
}

// With a requirement of 3, the first two calls raise the charge to 1 and 2, and the third reaches
// 3, lights the glow and fires OnSkillReady. A fourth returns at the guard, so the event fires
// once per filling.
void Skill::AddEnergy() {
    if (!enabled || energy.GetValue() >= max.GetValue()) return;
    energy.Add(1);
    RefreshBlocks();
    if (CheckSKillReady()) {
        ShowSkillEffect(true);
        EventManager::TriggerEvent(EVENT_TYPE::OnSkillReady);
    }
}

// The test for max above 0 matters because an empty charge would otherwise satisfy a requirement
// of 0.
bool Skill::CheckSKillReady() const {
    return enabled && max.GetValue() > 0 && energy.GetValue() >= max.GetValue();
}

// Does not check readiness itself; callers ask CheckSKillReady first if it matters.
void Skill::UseSkill() {
    energy.SetValue(0);
    ShowSkillEffect(false);
    RefreshBlocks();
}

void Skill::ClearEnergy() {
    energy.SetValue(0);
    RefreshBlocks();
}

// Serves both the failed and the finished level. The charge is left as it is, so OnStartGame can
// draw it again.
void Skill::HideBoard(const EventArg&) {
    if (skill) skill->OnCreateRevert();
    ShowSkillEffect(false);
    ShowHideUI(false);
}

// Without a skill the bar's active state is left alone.
void Skill::ShowHideUI(bool show) {
    if (!enabled) return;
    if (SkillUI* ui = skillUI.Get()) ui->gameObject().SetActive(show);
}

void Skill::ShowSkillEffect(bool show) {
    if (SkillUI* ui = skillUI.Get()) ui->ShowEffect(show);
}

void Skill::OnStartGame() {
    if (!enabled) return;
    // The blocks are redrawn before the bar appears, so it does not come up with an outdated
    // count.
    RefreshBlocks();
    ShowHideUI(true);
}

void Skill::RefreshBlocks() {
    if (SkillUI* ui = skillUI.Get()) ui->Refresh(energy.GetValue());
}

}  // namespace tw

/*
 * Prepares the core of play before scenes load: it installs the collision layers, hands analytics
 * its callbacks for the current game, and describes the play components to the registry. The
 * callbacks capture nothing and look up the game manager when called, so they can be set here
 * before a game exists. The registry part only ties data keys to members and creates no component.
 */
#include "game/play/RegisterPlayComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/app/Managers.h"
#include "game/play/CollisionLayers.h"
#include "game/play/Fruit.h"
#include "game/play/GameManager.h"
#include "game/play/GameModeSwitch.h"
#include "game/play/GameUI.h"
#include "game/play/Juicer.h"
#include "game/play/Knife.h"
#include "game/play/KnifeManager.h"
#include "game/play/Piece.h"
#include "game/play/PieceManager.h"
#include "game/play/SecondFruit.h"
#include "game/services/PlayReadings.h"
#include "game/skills/SkillUI.h"

namespace tw {

void RegisterPlayComponents() {
    CollisionLayers::Install();
    // What the analytics read of the play in progress (see PlayReadings).
    PlayReadings::knivesThrown = [] {
        // Both the manager and its launcher may be absent, for instance outside a game, and the
        // reading is then 0.
        GameManager* gm = Managers::Game();
        return gm && gm->knifeManager ? gm->knifeManager->knifeFlies : 0;
    };
    PlayReadings::score = [] {
        GameManager* gm = Managers::Game();
        return gm ? gm->GetScore() : 0;
    };
    PlayReadings::failedReason = [] {
        // Without a game the reason is an empty string, returned by value so it outlives the
        // manager.
        GameManager* gm = Managers::Game();
        return gm ? gm->failedReason : std::string();
    };
    // The keys below are what scene and template data spell, so changing one means changing that
    // data as well.
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Add<Knife>("Knife")
        .Field("startPos", &Knife::startPos)
        .Field("spriteRenderer", &Knife::spriteRenderer)
        .Field("circleCollider", &Knife::circleCollider)
        .Field("boxCollider", &Knife::boxCollider)
        .Field("flyTime", &Knife::flyTime)
        .Field("rotate", &Knife::rotate)
        .Field("idleAnimation", &Knife::idleAnimation)
        .Field("originScale", &Knife::originScale)
        .Field("originPosEnd", &Knife::originPosEnd);
    reg.Add<Fruit>("Fruit")
        // "type" names the component in data, so the fruit kind is written "fruitType".
        .Field("fruitType", &Fruit::type)
        .Field("rotate_count", &Fruit::rotate_count);
    // Names Fruit as its base, matching the C++ inheritance, so the fruit keys are not listed
    // again; Fruit is registered just above.
    reg.Add<SecondFruit>("SecondFruit")
        .Inherits("Fruit")
        .Field("spriteRenderer", &SecondFruit::spriteRenderer);
    reg.Add<Piece>("Piece").Field("animations", &Piece::animations);
    reg.Add<PieceManager>("PieceManager").Field("pieceRoot", &PieceManager::pieceRoot);
    reg.Add<GameManager>("GameManager")
        .Field("knifeRoot", &GameManager::knifeRoot)
        .Field("bottom", &GameManager::bottom)
        .Field("juicer", &GameManager::juicer)
        .Field("skillUI", &GameManager::skillUI)
        .Field("canvas", &GameManager::canvas)
        .Field("gameUI", &GameManager::gameUI)
        .Field("tutorial", &GameManager::tutorial);
    reg.Add<GameModeSwitch>("GameModeSwitch")
        .Field("gameObjs", &GameModeSwitch::gameObjs)
        .Field("challengeObjs", &GameModeSwitch::challengeObjs)
        .Field("challengeUIManager", &GameModeSwitch::challengeUIManager)
        .Field("panelSwitch", &GameModeSwitch::panelSwitch);
}

}  // namespace tw

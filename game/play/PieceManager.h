#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw {

class GameManager;
class Piece;

// Builds the waves of the current level, shows them one at a time and moves on when one is
// cleared.
class PieceManager : public engine::Component {
  public:
    engine::Ref<engine::GameObject> pieceRoot;
    engine::Ref<GameManager> gameManager;
    int index = 0;
    std::vector<engine::Ref<Piece>> pieces;
    int passedLevel = 0;

    int GetPieceIndex() const { return index; }
    virtual void Init();
    void StartGame();
    bool CheckCurrentPieceFinished() const;
    virtual bool CheckNextPiece();
    void OnGameFailed();
    void ContinueGame();
    float GetProgress() const;
    void OnGameFinished();
    Piece* GetCurrentPiece() const;
    int GetPassedLevel() const { return passedLevel; }
    // Destroys every wave of the current level.
    void ClearPieces();

    void Awake() override { OnCreate(); }

  protected:
    virtual void OnCreate();
    void ShowPiece(int i, bool show);
    // Instantiates one wave by template name under the wave root, hidden.
    Piece* LoadPiece(const std::string& name);
    void LoadNextPiece();
    void OnPieceFinished();
    void DestroyCurrentPiece();
};

}  // namespace tw

#pragma once

#include <vector>

#include "game/data/LevelConfig.h"
#include "game/play/PieceManager.h"

namespace tw {

class ChallengeListJson;

// The endless waves of the challenge: one random wave per row of "challenge_list", the next
// one prepared while the current one plays, looping back to repeat_start.
class ChallengePieceManager : public PieceManager {
  public:
    static constexpr float kNextWaveDelay = 1.5f;

    std::vector<LevelConfig> challenge_levels;
    int level_index = 0;
    int repeat_start = 0;

    void LoadLevels(const ChallengeListJson& table);
    void Init() override;
    bool CheckNextPiece() override;
    void RemoveCurrentPiece();
    void PreloadNextLevel();
    void LoadRandomNextPiece();
    // The row that follows row in play order.
    int NextRow(int row) const;

  protected:
    void OnCreate() override;

  private:
    void PrepareRow(int row);
    // Counts Init calls, so that a wave change pending from a left game does not run.
    int waveRun = 0;
};

}  // namespace tw

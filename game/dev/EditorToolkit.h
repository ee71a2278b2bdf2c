#pragma once

#include <string>

#include "engine/core/Component.h"

namespace tw {

// Development builds: keyboard shortcuts for desktop test runs, acting only while a developer
// has activated its object (it deactivates itself when created).
class EditorToolkit : public engine::Component {
  public:
    // The three four-key sequences: clear the player's data, grant currency, unlock weapons.
    static inline std::string clearSequence = "qwer";
    static inline std::string currencySequence = "asdf";
    static inline std::string weaponSequence = "zxcv";

    std::string lastKey1, lastKey2, lastKey3;

    // Feeds one pressed key to the sequences and the single-key shortcuts.
    void OnKey(const std::string& key);

    void Awake() override;
    void Update() override;

  private:
    static bool Track(std::string& progress, const std::string& sequence, const std::string& key);
    void ClearEverything();
    void GrantCurrency();
    void UnlockWeapons();
    void SpawnCutEffects();
    void AgeRanking();
};

}  // namespace tw

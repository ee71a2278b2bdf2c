#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/DataError.h"
#include "engine/core/Vector3.h"
#include "game/data/LotteryPrize.h"
#include "game/data/TableSchema.h"

namespace tw {

// Checks everything the game reads from its asset roots: every table, template, scene,
// sprite, sound and translation, the rules the code relies on, and every reference between
// them. Component types must be registered before it runs (templates are read for real).
class DataValidator {
  public:
    explicit DataValidator(std::vector<std::string> roots);

    // Runs every check once; the faults in the order found (files relative to their root).
    std::vector<engine::DataError> Run();

  private:
    struct Table;

    // tables
    void CheckFruits();
    void CheckWeapons();
    void CheckCatalog();
    void CheckSkills();
    void CheckJuices();
    void CheckLevels();
    void CheckChallenges();
    void CheckAchievements();
    void CheckSignIn();
    void CheckLottery(const TableSchema<LotteryPrize>& schema);
    void CheckGameConfig();
    void CheckAudio();
    void CheckNames();
    void CheckLang();
    // templates and scenes
    void CheckKnife(const std::string& image, int skill, const std::string& file,
                    const std::string& path, const std::string& key);
    void CheckFruitTemplate(const std::string& name, int type, bool bonus, const std::string& file,
                            const std::string& path, const std::string& key);
    void CheckCutAnimation(const std::string& name, const std::string& file,
                           const std::string& path, const std::string& key);
    void CheckEffects();
    void CheckPiece(const std::string& name, const std::string& file, const std::string& path,
                    const std::string& key);
    void CheckUIItems();
    void CheckAllTemplateFiles();
    void CheckSceneObjects();

    // helpers
    void Fault(const std::string& file, const std::string& path, const std::string& key,
               const std::string& message);
    // Reads a table through the game's own loader; its faults join the list.
    template <typename Row>
    std::optional<Table> LoadTable(const TableSchema<Row>& schema);
    // The template's JSON with includes expanded; null when the file is missing or broken.
    const nlohmann::json* Template(const std::string& resource);
    nlohmann::json Expand(const nlohmann::json& j, int depth);
    std::optional<nlohmann::json> LoadExpanded(const std::string& resource, int depth);
    bool TemplateExists(const std::string& resource);
    bool SpriteExists(const std::string& name);
    void NeedSprite(const std::string& name, const std::string& file, const std::string& path,
                    const std::string& key);
    void NeedTranslation(const std::string& key, const std::string& file, const std::string& path,
                         const std::string& column);
    void CheckSpriteFields(const nlohmann::json& o, const std::string& file,
                           const std::string& pointer);
    engine::Vector3 PieceCentre();
    std::string Relative(const std::string& file) const;

    std::vector<std::string> roots_;
    std::vector<engine::DataError> faults_;
    std::set<std::string> faultLines_;
    std::map<std::string, std::optional<nlohmann::json>> templates_;
    std::map<std::string, bool> spriteCache_;
    std::optional<std::set<std::string>> lang_;  // the translation keys
    std::set<int> audioIds_;
    std::set<int> skillIds_;
    std::set<int> fruitIds_;
    std::set<std::string> usedPieces_;
    bool coinInPieces_ = false;
    int bossSplitMin_ = 2;
    std::optional<engine::Vector3> pieceCentre_;
};

// Validates the data under the given asset roots (the default roots when empty), prints one
// line per fault and returns 0 when there is none, 1 otherwise.
int RunDataValidation(std::ostream& out, const std::vector<std::string>& roots = {});

}  // namespace tw

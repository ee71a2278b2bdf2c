// The objects and scene fields the code finds by name or path.
#include "game/validate/DataValidator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/SvgCheck.h"
#include "engine/tween/AnimationCurve.h"
#include "game/data/ConfigManager.h"
#include "game/data/ConfigTable.h"
#include "game/data/TableLoader.h"
#include "game/data/Tables.h"
#include "game/validate/JsonLook.h"

namespace tw {

using nlohmann::json;
using namespace look;

// Loads the splash and game scenes, expands their root objects and reports what is missing from
// them through Fault. Both scenes need a ClientApp; the other rules apply to the game scene alone.
// There, small lambdas build on each other: find resolves a slash path from the roots, need adds a
// fault when nothing is found, and needComp also asks for a component. A last walk over the whole
// tree covers components that may sit on any object, and its flags are judged once the walk is
// over.
void DataValidator::CheckSceneObjects() {
    // The objects and scene fields the code finds by name or path.
    std::vector<json> roots;
    for (const char* name : {"Scenes/Splash", "Scenes/Game"}) {
        auto file = engine::Resources::ResolveFile(name, {".json"});
        auto scene = file ? ReadJsonFile(*file) : std::nullopt;
        // A scene that cannot be read, or has no object list, is passed over without a fault from
        // here, and the loop goes on to the next one.
        if (!scene || !scene->contains("objects") || !(*scene)["objects"].is_array()) continue;
        roots.clear();
        for (const auto& o : (*scene)["objects"]) roots.push_back(Expand(o, 0));
        const std::string sfile = std::string(name) + ".json";
        bool clientApp = false;
        for (const auto& r : roots)
            Walk(r, "", [&](const json& o, const std::string&) {
                clientApp = clientApp || Comp(o, "ClientApp");
            });
        if (!clientApp) Fault(sfile, "/objects", "", "no ClientApp: the game starts from it");
        if (std::string(name) == "Scenes/Splash") continue;

        auto find = [&](const std::string& path) -> const json* {
            auto parts = Split(path, '/');
            // The first root with that name decides the result. For "Canvas/BasePanel" the name
            // and its slash are cut off and Child gets "BasePanel".
            for (const auto& r : roots)
                if (Text(r, "name", "GameObject") == parts[0])
                    return parts.size() == 1 ? &r : Child(r, path.substr(parts[0].size() + 1));
            return nullptr;
        };
        // Returns null after the fault, so a caller can skip the checks that depend on the object.
        auto need = [&](const std::string& path) {
            const json* o = find(path);
            if (!o) Fault(sfile, "/objects", "", "missing object '" + path + "'");
            return o;
        };
        // A missing object gives one fault, not a second one about its component.
        auto needComp = [&](const std::string& path, const std::string& type) {
            if (const json* o = need(path))
                if (!Comp(*o, type)) Fault(sfile, "/objects", "", "'" + path + "' needs a " + type);
        };
        need("EventSystem");
        need("Canvas");
        needComp("game/bottom", "SpriteRenderer");
        if (const json* base = need("Canvas/BasePanel")) {
            const auto& ch = base->contains("children") ? (*base)["children"] : json::array();
            // Here the position counts as well as the name: the third child must be "Panel". The
            // size is tested first so that index 2 exists.
            if (!ch.is_array() || ch.size() < 3 || Text(ch[2], "name", "") != "Panel")
                Fault(sfile, "/objects", "", "child 2 of 'Canvas/BasePanel' must be \"Panel\"");
            for (const char* n : {"FadeImage", "BackGround1", "BackGround2"})
                need(std::string("Canvas/BasePanel/") + n);
        }
        // Paths below "Panel". Nested ones are looked up on their own, so a missing "GoldPanel"
        // also reports its Coin and Diamond.
        for (const char* n : {"MainMenuPanel",
                              "WeaponBarMenuPanel",
                              "AchimentMenuPanel",
                              "ContinuedLifeMenuPanel",
                              "DefeatedMenuPanel",
                              "SucceedMenuPanel",
                              "GameMenuPanel",
                              "SettingMenuPanel",
                              "JuiceLotteryMenuPanel",
                              "VipMenuPanel",
                              "SingInMenuPanel",
                              "NewAchimentShowPanel",
                              "TryWeaponMenuPanel",
                              "DailyLotteryMenuPanel",
                              "GoldAccountMenuPanel",
                              "GoldPanel",
                              "UILevel",
                              "WeaponLotteryPanel",
                              "GoldPanel/Coin",
                              "GoldPanel/Diamond",
                              "UILevel/LevelText",
                              "GameMenuPanel/GoBackButton"})
            need(std::string("Canvas/BasePanel/Panel/") + n);
        needComp("Canvas/BasePanel/Panel/UILevel/LevelProgressSlider", "Slider");
        bool camera = false, bonus = false, controller = false;
        for (const auto& r : roots)
            Walk(r, "", [&](const json& o, const std::string&) {
                if (Comp(o, "Camera")) camera = true;
                // Name and component must be on the same object; a BonusLevel under another name
                // does not count.
                if (Text(o, "name", "") == "bonusLevel" && Comp(o, "BonusLevel")) bonus = true;
                // Both managers must share one object. Two objects with one each leave the flag
                // false.
                if (Comp(o, "GameManager") && Comp(o, "PieceManager")) controller = true;
                if (const json* j = Comp(o, "Juicer")) {
                    if (!Comp(o, "SpriteRenderer"))
                        Fault(sfile, "/objects", "",
                              "the juicer needs a sprite renderer (the bonus level swaps it)");
                    // A list that is absent or of the wrong kind counts as 0 entries and so fails
                    // the minimums below.
                    auto count = [&](const char* f) {
                        return j->contains(f) && (*j)[f].is_array() ? (*j)[f].size() : 0;
                    };
                    // The types 0 to 16 make 17 entries, so a list of 16 is one short.
                    if (count("juiceColors") < 17)
                        Fault(sfile, "/objects", "juiceColors",
                              "the juicer needs a colour for each fruit type 0 to 16");
                    if (count("bonusColors") < 3)
                        Fault(sfile, "/objects", "bonusColors",
                              "the juicer needs 3 bonus colours, one per grade");
                }
            });
        if (!camera) Fault(sfile, "/objects", "", "no Camera");
        if (!bonus) Fault(sfile, "/objects", "", "no object \"bonusLevel\" with a BonusLevel");
        if (!controller)
            Fault(sfile, "/objects", "", "no object with both GameManager and PieceManager");
    }
}

}  // namespace tw

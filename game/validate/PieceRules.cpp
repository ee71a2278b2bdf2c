// The play rules of pieces: every fruit crosses the knife's line inside the board.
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

namespace {

// Board geometry the pieces must respect: knives fly up x = 0 from the launcher to the top.
constexpr float kBoardHalfWidth = 5.4f;
// Together with kBoardTopY this bounds the stretch of the column x = 0 where a crossing counts;
// both ends are exclusive in CheckPiece.
constexpr float kKnifeStartY = -5.0f;
constexpr float kBoardTopY = 9.6f;
// Advances the clock inside a speed profile. The turning speed is in radians per frame and is not
// multiplied by it.
constexpr float kFrame = 1.0f / 60.0f;
// The longest a piece is watched: 120 seconds at 60 frames a second, so 7200 steps. A fruit that
// has not crossed by then is reported.
constexpr int kSimulatedFrames = 120 * 60;
// Where the scene puts the pieces when no scene says otherwise.
const engine::Vector3 kDefaultPieceCentre{0, 2.5f, 0};

}  // namespace

// Finds where pieces stand by walking the expanded scene for a PieceManager, resolving its
// pieceRoot path and adding up the "pos" of the objects on the way. The answer is kept in
// pieceCentre_, so the scene is read at most once per validator.
engine::Vector3 DataValidator::PieceCentre() {
    if (pieceCentre_) return *pieceCentre_;
    // Stored before the scene is opened, so the early return and a path that does not resolve both
    // leave the default cached.
    pieceCentre_ = kDefaultPieceCentre;
    // The object the scene's PieceManager names as its piece root. Positions add up along
    // the way: the board is never turned or scaled.
    auto file = engine::Resources::ResolveFile("Scenes/Game", {".json"});
    auto scene = file ? ReadJsonFile(*file) : std::nullopt;
    if (!scene || !scene->contains("objects") || !(*scene)["objects"].is_array())
        return *pieceCentre_;
    std::vector<json> roots;
    // The whole list is filled before the search starts, because chain and descend keep pointers
    // into these objects and a growing vector would move them.
    for (const auto& o : (*scene)["objects"]) roots.push_back(Expand(o, 0));
    auto add = [](engine::Vector3 a, const json& o) {
        auto p = Vec(o, "pos", {0, 0, 0});
        return engine::Vector3{a.x + p.x, a.y + p.y, a.z + p.z};
    };
    // Walks down a path of child names from an object standing at pos.
    auto descend = [&](const json* from, engine::Vector3 pos, const std::vector<std::string>& parts,
                       size_t first) -> std::optional<engine::Vector3> {
        for (size_t k = first; k < parts.size(); ++k) {
            // Empty parts are skipped, so a doubled or trailing slash does not break the path.
            if (parts[k].empty()) continue;
            from = Child(*from, parts[k]);
            if (!from) return std::nullopt;
            pos = add(pos, *from);
        }
        return pos;
    };
    // The first root with the right name decides. If the rest of the path fails below it, a later
    // root of the same name is not tried.
    auto fromRoots = [&](const std::vector<std::string>& parts) -> std::optional<engine::Vector3> {
        for (const auto& r : roots)
            if (!parts.empty() && Text(r, "name", "GameObject") == parts[0])
                return descend(&r, add({0, 0, 0}, r), parts, 1);
        return std::nullopt;
    };
    std::optional<engine::Vector3> found;
    // The objects from the root down to the current one, with their summed positions. A relative
    // path looks back through it for its base.
    std::vector<std::pair<const json*, engine::Vector3>> chain;
    std::function<void(const json&, engine::Vector3)> visit = [&](const json& o,
                                                                  engine::Vector3 parent) {
        // Once a path has resolved, the remaining visits end here, before the push, so pushes and
        // pops stay paired.
        if (found || !o.is_object()) return;
        engine::Vector3 here = add(parent, o);
        chain.emplace_back(&o, here);
        if (const json* pm = Comp(o, "PieceManager");
            pm && pm->contains("pieceRoot") && (*pm)["pieceRoot"].is_string()) {
            std::string path = (*pm)["pieceRoot"].get<std::string>();
            auto parts = Split(path, '/');
            if (!path.empty() && path[0] == '/') {
                // A leading slash means the path starts at the scene's roots, so the part before
                // that slash is dropped and the next one names the root.
                parts.erase(parts.begin());
                found = fromRoots(parts);
            } else {
                const std::pair<const json*, engine::Vector3>* base = nullptr;
                // Searched from the innermost object outwards, starting with the PieceManager's
                // own, so the nearest file root is the base. With that base at y 1, a path through
                // children at y 1 and y 0.5 gives 2.5.
                for (auto it = chain.rbegin(); it != chain.rend() && !base; ++it)
                    if (Flag(*it->first, "__fileRoot", false)) base = &*it;
                found = base ? descend(base->first, base->second, parts, 0) : fromRoots(parts);
            }
        }
        if (o.contains("children") && o["children"].is_array())
            for (const auto& c : o["children"]) visit(c, here);
        chain.pop_back();
    };
    for (const auto& r : roots) visit(r, {0, 0, 0});
    if (found) pieceCentre_ = *found;
    return *pieceCentre_;
}

// Checks one piece template named by a table row: its speed profiles, its fruits and boss
// placeholders, then a simulation of its turning. It reads fruitIds_ and bossSplitMin_, so
// CheckFruits and CheckGameConfig must have run before it. A missing template is blamed on the
// calling row, while faults inside the template carry the template's own file.
void DataValidator::CheckPiece(const std::string& name, const std::string& file,
                               const std::string& path, const std::string& key) {
    const std::string res = "Prefab/pieces/" + name;
    const json* tpl = Template(res);
    if (!tpl) {
        Fault(file, path, key, "no template " + res);
        return;
    }
    // Placed after the template test: each row that names a missing piece gets its fault, but an
    // existing piece is checked once however many rows use it.
    if (!usedPieces_.insert(name).second) return;
    const std::string tfile = res + ".json";
    const json* piece = Comp(*tpl, "Piece");
    if (!piece) {
        Fault(tfile, "", "components", "no Piece component");
        return;
    }
    struct Profile {
        float minSpeed, maxSpeed, time;
        engine::AnimationCurve curve;
    };
    std::vector<Profile> profiles;
    bool distance = false;
    if (!piece->contains("animations") || !(*piece)["animations"].is_array() ||
        (*piece)["animations"].empty()) {
        Fault(tfile, "/components/0", "animations", "a piece needs at least one speed profile");
    } else {
        const auto& list = (*piece)["animations"];
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& p = list[i];
            std::string ptr = "/components/0/animations/" + std::to_string(i);
            Profile pr{
                Number(p, "minSpeed", 0.f), Number(p, "maxSpeed", 0.f), Number(p, "time", 0.f), {}};
            std::string error;
            // TryFromJson is not reached when the key is absent, so an empty error text then means
            // that there is no curve.
            if (!p.contains("curve") ||
                !engine::AnimationCurve::TryFromJson(p["curve"], pr.curve, error))
                Fault(tfile, ptr, "curve", error.empty() ? "no curve" : error);
            if (pr.time <= 0) Fault(tfile, ptr, "time", "a profile needs a time above 0");
            // The first profile sets the mode for the whole piece; the flag on later profiles is
            // not read.
            if (i == 0) distance = Flag(p, "isDistanceMode", false);
            // A faulty profile is kept too, so the simulation still runs and can report the fruits
            // in the same pass.
            profiles.push_back(std::move(pr));
        }
    }
    // A fruit in polar form round the piece's centre, with the angle measured from straight up
    // towards +x. A fruit at (3, 4) has r 5 and an angle of about 0.64, and sin and cos of it
    // times r give back 3 and 4.
    struct Target {
        std::string name, pointer;
        float r, angle;
    };
    std::vector<Target> fruits;
    int bosses = 0, seconds = 0;
    const auto& children = tpl->contains("children") ? (*tpl)["children"] : json::array();
    for (size_t i = 0; i < children.size(); ++i) {
        const auto& c = children[i];
        std::string ptr = "/children/" + std::to_string(i);
        // Tested before Fruit, so a child with both components counts as a placeholder and is not
        // simulated.
        if (Comp(c, "SecondFruit")) {
            ++seconds;
            continue;
        }
        const json* f = Comp(c, "Fruit");
        if (!f) continue;
        int type = Whole(*f, kFruitTypeField, -1);
        if (!fruitIds_.count(type))
            Fault(tfile, ptr, kFruitTypeField,
                  "fruit type " + std::to_string(type) + " is not in fruit_list");
        if (type >= 11 && type <= 13) ++bosses;
        if (type == 18) coinInPieces_ = true;
        auto p = Vec(c, "pos", {0, 0, 0});
        float r = std::sqrt(p.x * p.x + p.y * p.y);
        float angle = p.x == 0 ? (p.y >= 0 ? 0.f : static_cast<float>(M_PI)) : std::atan2(p.x, p.y);
        fruits.push_back({Text(c, "name", "GameObject"), ptr, r, angle});
    }
    if (fruits.empty()) Fault(tfile, "/children", "children", "a piece needs at least one fruit");
    // With 2 bosses and a minimum split of 4, the piece needs 8 placeholders.
    if (bosses > 0 && seconds < bosses * bossSplitMin_)
        Fault(tfile, "/children", "children",
              std::to_string(bosses) + " boss(es) need at least " +
                  std::to_string(bosses * bossSplitMin_) + " SecondFruit placeholders");
    if (profiles.empty()) return;

    // Play the profiles frame by frame as the piece does and watch every fruit: it must
    // cross the column x = 0 between the launcher and the top of the board.
    const engine::Vector3 c = PieceCentre();
    std::vector<float> angle(fruits.size());
    std::vector<bool> crossed(fruits.size(), false), left(fruits.size(), false);
    std::vector<float> lastX(fruits.size());
    for (size_t k = 0; k < fruits.size(); ++k) {
        angle[k] = fruits[k].angle;
        // Set to the starting x, so the first check cannot see a change of side and relies on the
        // 0.05 band alone.
        lastX[k] = c.x + std::sin(angle[k]) * fruits[k].r;
    }
    size_t index = 0;
    float time = 0, speed = profiles[0].minSpeed;
    auto check = [&](size_t k) {
        float x = c.x + std::sin(angle[k]) * fruits[k].r;
        float y = c.y + std::cos(angle[k]) * fruits[k].r;
        if (std::fabs(x) > kBoardHalfWidth) left[k] = true;
        // A fruit at radius 3 turning 0.05 radians a frame moves about 0.15, more than the whole
        // band, so a change of sign since the last frame counts as well.
        bool onColumn = std::fabs(x) < 0.05f || (x > 0) != (lastX[k] > 0);
        if (onColumn && y > kKnifeStartY && y < kBoardTopY) crossed[k] = true;
        lastX[k] = x;
    };
    for (size_t k = 0; k < fruits.size(); ++k) check(k);
    float loopTime = 0;
    for (const auto& p : profiles) loopTime += p.time;
    // Switching profiles uses up a frame without turning, hence one extra frame per profile.
    // Profiles of 1 and 0.5 seconds give about 90 + 2 frames.
    const int loopFrames = static_cast<int>(loopTime / kFrame) + static_cast<int>(profiles.size());
    for (int frame = 0; frame < kSimulatedFrames; ++frame) {
        // Every fruit has crossed and the board's width was watched over a whole loop.
        if (frame > loopFrames &&
            std::all_of(crossed.begin(), crossed.end(), [](bool b) { return b; }))
            break;
        const Profile& p = profiles[index];
        // Also steps over a profile whose time is 0 or less, which keeps the division by p.time
        // below from meeting zero.
        if (time >= p.time) {
            index = (index + 1) % profiles.size();
            time = 0;
            speed = profiles[index].minSpeed;
            continue;
        }
        // The curve blends between the two speeds: 0.02 to 0.06 with a curve value of 0.5 turns
        // 0.04 radians this frame.
        speed = p.minSpeed + (p.maxSpeed - p.minSpeed) * p.curve.Evaluate(time / p.time);
        for (size_t k = 0; k < fruits.size(); ++k) {
            // In distance mode the curve is read at the fruit's own angle instead of the time, and
            // minSpeed and maxSpeed play no part. A value of 0.3 turns it 0.03 radians.
            float step = distance ? profiles[index].curve.Evaluate(angle[k]) * 0.1f : speed;
            angle[k] += step;
            check(k);
        }
        time += kFrame;
    }
    for (size_t k = 0; k < fruits.size(); ++k) {
        if (!crossed[k])
            Fault(tfile, fruits[k].pointer, "pos",
                  "fruit '" + fruits[k].name + "' never crosses the knife's line inside the board");
        if (left[k])
            Fault(tfile, fruits[k].pointer, "pos",
                  "fruit '" + fruits[k].name + "' leaves the board's width");
    }
}

}  // namespace tw

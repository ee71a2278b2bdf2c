// Templates the tables name, effects, UI items and sprites the code loads, and every
// template file read by the game's own reader.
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
#include "game/play/CollisionLayers.h"
#include "game/validate/JsonLook.h"

namespace tw {

using nlohmann::json;
using namespace look;

namespace {

// Sprite names held by fields other than "sprite" (scene fields of the game's components).
const std::set<std::string> kSpriteFields = {
    "sprite",          "levelSpriteBonus", "levelSpriteTip", "juicerSprite", "juicerOriginalSprite",
    "spriteNormal",    "spriteFull",       "dotGray",        "dotNroaml",    "dotFull",
    "btnSpriteNormal", "btnSpriteGray",    "spriteMine",     "bgSpriteMine", "bgSpriteNormal",
    "weaponBgNormal",  "weaponBgNull",     "noSprites",      "spriteNo"};

// A sprite file the renderer can size: an SVG root with a size (width and height, or a
// view box), or a PNG signature.
bool SpriteReadable(const std::string& file) {
    // Only the first 4096 bytes are searched, so the root tag must begin within them. A file that
    // cannot be read becomes an empty string and fails both the PNG and the SVG test.
    std::string head = engine::Resources::ReadFile(file).value_or("").substr(0, 4096);
    // A head shorter than eight bytes compares unequal here, so a cut-off PNG signature falls
    // through to the SVG search and is refused.
    if (head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return true;
    auto start = head.find("<svg");
    if (start == std::string::npos) return false;
    auto end = head.find('>', start);
    // The text is cut before the first '>' so that a width on a child element is not taken for the
    // root's. If the tag does not close within the head, all that is left of it is used.
    std::string root =
        head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The leading space keeps "stroke-width" from matching "width". The 3 added to the name's
    // length skips that space, the equals sign and the quote: for ` width="64px"` the number
    // starts 8 characters on, and atof stops at the "p" and gives 64. An attribute that is not
    // found counts as 0.
    auto number = [&](const std::string& attr) {
        auto at = root.find(" " + attr + "=\"");
        return at == std::string::npos ? 0.0 : std::atof(root.c_str() + at + attr.size() + 3);
    };
    // Both sizes must be above zero, or a view box must be present. With a width alone and no view
    // box the file is refused.
    return (number("width") > 0 && number("height") > 0) ||
           root.find(" viewBox=\"") != std::string::npos;
}

// Relative resource names (no extension) of the files of one folder in every root, first root
// first; a name found in an earlier root hides the later ones.
std::vector<std::string> ListFolder(const std::vector<std::string>& roots,
                                    const std::string& folder,
                                    const std::set<std::string>& extensions) {
    // The store lists what it would resolve, folders and archives alike.
    auto old = engine::Resources::Roots();
    // The roots are shared state of the resource store, so the caller's list is put in just for
    // this one listing and the old list goes back before returning. When the two are equal,
    // neither switch is made.
    if (old != roots) engine::Resources::SetRoots(roots);
    auto out = engine::Resources::ListFolder(
        folder, std::vector<std::string>(extensions.begin(), extensions.end()));
    if (old != roots) engine::Resources::SetRoots(old);
    return out;
}

}  // namespace

// A missing template is reported at the file, path and key the caller passes, because the wrong
// name is written there. Whatever is wrong inside the template is reported against the template's
// own file. A negative type turns the type comparison off, and bonus chooses which of the last two
// rules applies.
void DataValidator::CheckFruitTemplate(const std::string& name, int type, bool bonus,
                                       const std::string& file, const std::string& path,
                                       const std::string& key) {
    const std::string res = "Prefab/fruits/" + name;
    const json* tpl = Template(res);
    if (!tpl) {
        Fault(file, path, key, "no template " + res);
        return;
    }
    const std::string tfile = res + ".json";
    const json* fruit = Comp(*tpl, "Fruit");
    if (!fruit) {
        // There is no return here, so a template without a Fruit still has its colliders, sprite
        // and child checked, and one run shows all of these faults together.
        Fault(tfile, "", "components", "no Fruit component");
    } else if (type >= 0 && Whole(*fruit, kFruitTypeField, -1) != type) {
        Fault(tfile, "/components", kFruitTypeField,
              "the Fruit's type must be " + std::to_string(type));
    }
    auto circles = Comps(*tpl, "CircleCollider2D");
    // The loop below does nothing on an empty list, so without this test a fruit with no colliders
    // would pass.
    if (circles.empty()) Fault(tfile, "", "components", "a fruit needs circle trigger colliders");
    // Every circle collider has to match, and each one that does not gives its own fault. A
    // collider that leaves out "isTrigger" counts as a trigger, while a left-out layer is compared
    // as "default".
    for (const auto* c : circles)
        if (!Flag(*c, "isTrigger", true) || Text(*c, "layer", "default") != CollisionLayers::kFruit)
            Fault(tfile, "/components", "layer",
                  "fruit colliders are triggers on the layer \"fruit\"");
    const json* sr = Comp(*tpl, "SpriteRenderer");
    if (!sr || !sr->contains("sprite"))
        Fault(tfile, "", "components", "a fruit needs a sprite renderer");
    // The child "dot" is asked only of ordinary fruits; a bonus fruit without one is accepted.
    if (bonus) {
        if (Comp(*tpl, "Rigidbody2D"))
            Fault(tfile, "", "components",
                  "a bonus fruit must not carry a rigid body (one is added per throw)");
    } else {
        const json* dot = Child(*tpl, "dot");
        if (!dot || !Comp(*dot, "SpriteRenderer"))
            Fault(tfile, "", "children", "a fruit needs a child \"dot\" with a sprite renderer");
    }
}

// The CutAnimation component names its parts by child path, so each field is followed to the child
// it points at, and the animation fields further on to that child's skeleton. As with fruits, a
// missing template is blamed on the caller's location.
void DataValidator::CheckCutAnimation(const std::string& name, const std::string& file,
                                      const std::string& path, const std::string& key) {
    const std::string res = "Animation/" + name;
    const json* tpl = Template(res);
    if (!tpl) {
        Fault(file, path, key, "no template " + res);
        return;
    }
    const std::string tfile = res + ".json";
    const json* cut = Comp(*tpl, "CutAnimation");
    if (!cut) {
        Fault(tfile, "", "components", "no CutAnimation component");
        return;
    }
    // Each half uses two fields: "left" gives the cut piece and "left_animation" the object that
    // plays its clip. The two are judged separately, so one half can give two faults.
    for (const char* half : {"left", "right"}) {
        std::string field = std::string(half) + "_animation";
        // The order of these tests matters: reading an absent key from a const json object is
        // undefined, and get<std::string>() throws on a value that is not a string. A missing
        // field, a wrong type and a path that leads to no child all end as null and give the same
        // fault.
        const json* h = cut->contains(half) && (*cut)[half].is_string()
                            ? Child(*tpl, (*cut)[half].get<std::string>())
                            : nullptr;
        if (!h) Fault(tfile, "/components", half, std::string("the ") + half + " half is not set");
        const json* a = cut->contains(field) && (*cut)[field].is_string()
                            ? Child(*tpl, (*cut)[field].get<std::string>())
                            : nullptr;
        // A null from any earlier step carries through to here, so the clip test reports an unset
        // field, a missing child and a child without a skeleton alike.
        const json* sk = a ? Comp(*a, "SkeletonAnimation") : nullptr;
        if (!sk || !ClipNames(*sk).count("animation"))
            Fault(tfile, "/components", field, "needs a skeletal animation with \"animation\"");
    }
}

// The skill number adds rules to those every knife shares. Skills 104 to 107 must have the gun
// start position, 104 to 106 also need the clip "animation", and 107 needs "shot" and "long"
// instead. Other numbers get the shared rules alone.
void DataValidator::CheckKnife(const std::string& image, int skill, const std::string& file,
                               const std::string& path, const std::string& key) {
    const std::string res = "Prefab/knifies/" + image;
    const json* tpl = Template(res);
    if (!tpl) {
        Fault(file, path, key, "no template " + res);
        return;
    }
    const std::string tfile = res + ".json";
    const json* knife = Comp(*tpl, "Knife");
    if (!knife) {
        Fault(tfile, "", "components", "no Knife component");
        return;
    }
    if (!knife->contains("startPos"))
        Fault(tfile, "/components", "startPos", "the launch position is not set");
    // Guns kick back to their skill's start point and return to the launch position between
    // shots: the two must be the same place.
    auto start = Vec(*knife, "startPos", {0, -5, 0});
    // The comparison allows 0.001 either way because the values are floats, and z is not looked
    // at. A gun with no startPos reads as (0, -5, 0), so y + 6 is 1 and it gets this fault as well
    // as the one for the unset field.
    if (skill >= 104 && skill <= 107 &&
        (std::fabs(start.x) > 1e-3f || std::fabs(start.y + 6) > 1e-3f))
        Fault(tfile, "/components", "startPos",
              "a gun stands at (0, -6, 0), where its shots start");
    if (!knife->contains("spriteRenderer"))
        Fault(tfile, "/components", "spriteRenderer", "the knife picture is not set");
    // The flag is set before the layer is looked at, so a collider on the wrong layer is reported
    // for its layer and not also as missing.
    bool collider = false;
    for (const char* type : {"CircleCollider2D", "BoxCollider2D"})
        for (const auto* c : Comps(*tpl, type)) {
            collider = true;
            if (Text(*c, "layer", "default") != CollisionLayers::kKnife)
                Fault(tfile, "/components", "layer", "knife colliders are on the layer \"knife\"");
        }
    if (!collider) Fault(tfile, "", "components", "a knife needs a circle or box collider");
    if (skill >= 104 && skill <= 106 && !HasSkeletonClip(*tpl, "animation"))
        Fault(tfile, "", "components", "a gun needs a skeletal animation with \"animation\"");
    // Both clips are required: a laser with "shot" but no "long" is a fault. Skill 107 lies
    // outside the range tested just above, so it is not asked for "animation".
    if (skill == 107 && (!HasSkeletonClip(*tpl, "shot") || !HasSkeletonClip(*tpl, "long")))
        Fault(tfile, "", "components",
              "the laser needs a skeletal animation with \"shot\" and \"long\"");
    // The picture may sit on any object of the template that Walk visits, not just on the root, so
    // the callback only records that one was found and the fault is decided after the walk.
    bool picture = false;
    Walk(*tpl, "", [&](const json& n, const std::string&) {
        if (Comp(n, "SpriteRenderer")) picture = true;
    });
    if (!picture) Fault(tfile, "", "components", "a knife needs a sprite renderer");
}

// The names are written out here and not taken from a table, so this list has to change together
// with the code that loads effects by name. Some effects need only exist; others are also checked
// for the components the game uses on them.
void DataValidator::CheckEffects() {
    // Reports a missing effect itself and then returns null. Callers use the result as a
    // condition, so an absent file gives one fault and its content checks are skipped.
    auto need = [&](const std::string& name) -> const json* {
        const json* e = Template("Effect/" + name);
        if (!e)
            Fault("Effect/" + name + ".json", "", "",
                  "missing: the game loads this effect by name");
        return e;
    };
    // These effects are checked for presence alone, so the returned template is dropped.
    for (const char* n :
         {"tobig", "juicerboom_coin", "linestar", "bullet_pistol", "bullet_machinegun",
          "bullet_shotgun", "jiguang_little", "legend_fan", "ef_wq_poker", "lightning_spark",
          "lightning_stay", "Light_big_long", "wuqiget", "getcoinlight", "getcoinlight_1s"})
        need(n);
    if (const json* e = need("notice")) {
        const json* img = Child(*e, "Image");
        const json* txt = Child(*e, "Image/Text");
        if (!img || !Comp(*img, "Image") || !txt || !Comp(*txt, "Text"))
            Fault("Effect/notice.json", "", "children",
                  "needs \"Image\" (an image) and \"Image/Text\" (a text label)");
    }
    if (const json* e = need("score"))
        if (!Comp(*e, "Text"))
            Fault("Effect/score.json", "", "components", "the score label needs a Text");
    if (const json* e = need("juice_piece")) {
        // The draw mode may be written as a word or as a number, 1 and 2 being accepted beside
        // "sliced" and "tiled". The contains test must come first because the object is const, and
        // a renderer with no drawMode at all counts as not resizable.
        const json* sr = Comp(*e, "SpriteRenderer");
        bool resizable = sr && sr->contains("drawMode") &&
                         ((*sr)["drawMode"] == "sliced" || (*sr)["drawMode"] == "tiled" ||
                          (*sr)["drawMode"] == 1 || (*sr)["drawMode"] == 2);
        if (!resizable)
            Fault("Effect/juice_piece.json", "", "components",
                  "needs a sliced or tiled sprite renderer (its size is set)");
    }
    if (const json* e = need("miss"))
        if (!HasSkeletonClip(*e, "animation"))
            Fault("Effect/miss.json", "", "components",
                  "needs a skeletal animation with \"animation\"");
    // The bodies that hit fruits need a Bullet and at least one suitable collider. These two are
    // tested apart, so a template lacking both gets two faults.
    for (const char* n : {"bullet", "jiguang_long", "lightning_little", "lightning_big"}) {
        const json* e = need(n);
        if (!e) continue;
        std::string file = std::string("Effect/") + n + ".json";
        if (!Comp(*e, "Bullet")) Fault(file, "", "components", "a hit body needs a Bullet");
        // One matching collider is enough here, unlike the fruit check where every collider must
        // match. Both conditions must hold for the same collider: a trigger on another layer
        // together with a solid one on "bullet" does not pass.
        bool trigger = false;
        for (const char* type : {"BoxCollider2D", "CircleCollider2D"})
            for (const auto* c : Comps(*e, type)) {
                if (Flag(*c, "isTrigger", true) &&
                    CollisionLayers::IsShot(Text(*c, "layer", "default")))
                    trigger = true;
            }
        if (!trigger)
            Fault(file, "", "components",
                  "a hit body needs a trigger on the layer \"bullet\", \"beam\" or \"bolt\"");
    }
    for (const char* n : {"kaihuo_shouqiang", "kaihuo_jiatelin", "kaihuo_sandanqiang"})
        if (const json* e = need(n))
            if (!Comp(*e, "ParticleSystem"))
                Fault(std::string("Effect/") + n + ".json", "", "components",
                      "a muzzle flash needs a ParticleSystem");
}

// The skill block is tested in a chain, so a missing file is reported once and its renderer is not
// asked for. The weapon sheet container need only exist.
void DataValidator::CheckUIItems() {
    const json* block = Template("Prefab/UI/SkillBlock");
    if (!block)
        Fault("Prefab/UI/SkillBlock.json", "", "",
              "missing: the skill bar builds its blocks from it");
    else if (!Comp(*block, "SpriteRenderer"))
        Fault("Prefab/UI/SkillBlock.json", "", "components",
              "a skill block needs a sprite renderer");
    if (!Template("Prefab/UI/Panel1"))
        Fault("Prefab/UI/Panel1.json", "", "", "missing: the weapon sheet container");
    std::vector<std::string> named = {"fatalhit_green",  "accurate_green", "wonderful_green",
                                      "welldone_yellow", "great_yellow",   "goodjob_yellow",
                                      "cool_yellow",     "amazing_yellow", "awesome_blue",
                                      "great_blue",      "fantastic_blue", "coin",
                                      "diamond",         "whitedot0",      "whitedot1",
                                      "btn_cyan",        "btnY",           "btnB",
                                      "giftblock_0",     "giftblock_1",    "pic_game_bottom_ipad",
                                      "bg_over_ipad"};
    // Each t adds a name and the same name with a "1" behind it: t = 1 gives "WeaponBG1" and
    // "WeaponBG11", t = 5 gives "WeaponBG5" and "WeaponBG51". The last digit is a suffix, not part
    // of a count.
    for (int t = 1; t <= 5; ++t) {
        named.push_back("WeaponBG" + std::to_string(t));
        named.push_back("WeaponBG" + std::to_string(t) + "1");
    }
    for (int i = 1; i <= 4; ++i) named.push_back("choudao_light_" + std::to_string(i));
    for (const auto& n : named)
        if (!SpriteExists(n))
            Fault("Sprite/" + n, "", "", "missing: the game loads this sprite by name");
}

// The pointer is the place of root inside its file and is put in front of every path reported.
// With "/objects/2" passed in, a bad name in that object's first component is reported at
// "/objects/2/components/0".
void DataValidator::CheckSpriteFields(const json& root, const std::string& file,
                                      const std::string& pointer) {
    Walk(root, pointer, [&](const json& o, const std::string& ptr) {
        // This return leaves only the callback for the current object; the walk itself goes on.
        if (!o.contains("components") || !o["components"].is_array()) return;
        const auto& comps = o["components"];
        for (size_t i = 0; i < comps.size(); ++i) {
            const auto& c = comps[i];
            if (!c.is_object()) continue;
            std::string cptr = ptr + "/components/" + std::to_string(i);
            for (auto it = c.begin(); it != c.end(); ++it) {
                // Fields are matched by name alone, whatever the component's type. A new component
                // that keeps a sprite name under another field is not checked until that field is
                // added to kSpriteFields.
                if (!kSpriteFields.count(it.key())) continue;
                // An empty string means no sprite is set and is passed over, both here and inside
                // arrays.
                if (it->is_string() && !it->get<std::string>().empty())
                    NeedSprite(it->get<std::string>(), file, cptr, it.key());
                // Each name in a list is checked by itself, but the fault carries only the field's
                // key and not the position in the list.
                if (it->is_array())
                    for (const auto& s : *it)
                        if (s.is_string() && !s.get<std::string>().empty())
                            NeedSprite(s.get<std::string>(), file, cptr, it.key());
            }
            if (Text(c, "type", "") == "LangLabelHelper" && c.contains("key") &&
                c["key"].is_string())
                NeedTranslation(c["key"].get<std::string>(), file, cptr, "key");
        }
    });
}

// Two passes run over each file: the reader collects its faults in a list of its own, while the
// sprite check reports directly. The reader's list is handed over once all templates and scenes
// are read, so its faults come after those of the sprite fields.
void DataValidator::CheckAllTemplateFiles() {
    // Read every template for real: unknown types, fields and keys, malformed values and
    // references that lead nowhere all come back as faults of the reader. A panel file read by
    // itself cannot resolve paths from the scene's roots ("/Canvas"): the reader leaves those
    // to the scene that includes it.
    engine::DataErrors errors;
    engine::TemplateReader reader(errors, /*useWorld=*/false);
    for (const char* folder : {"Prefab", "Animation", "Effect"})
        for (const auto& res : ListFolder(roots_, folder, {".json"})) {
            reader.ReadTemplate(res);
            // Each file's own fields, so a fault names the file and place it is written in.
            auto file = engine::Resources::ResolveFile(res, {".json"});
            // A file that cannot be resolved or parsed gives no json, and only the sprite field
            // pass is skipped for it; the reader has already been given the name.
            if (auto raw = file ? ReadJsonFile(*file) : std::nullopt)
                CheckSpriteFields(*raw, res + ".json", "");
        }
    // These two scenes must exist. Any other file in the folder is optional but is still read
    // below when present.
    for (const char* scene : {"Scenes/Splash", "Scenes/Game"})
        if (!engine::Resources::ResolveFile(scene, {".json"}))
            Fault(std::string(scene) + ".json", "", "", "missing: the game loads this scene");
    for (const auto& res : ListFolder(roots_, "Scenes", {".json"})) {
        auto file = engine::Resources::ResolveFile(res, {".json"});
        auto j = file ? ReadJsonFile(*file) : std::nullopt;
        // The Scenes folder holds full scenes and single panels, told apart by the "objects" key.
        // A file that gives no json takes the template branch, so the reader is still run on it.
        if (j && j->is_object() && j->contains("objects")) {
            reader.ReadScene(res);
            if ((*j)["objects"].is_array())
                for (size_t i = 0; i < (*j)["objects"].size(); ++i)
                    CheckSpriteFields((*j)["objects"][i], res + ".json",
                                      "/objects/" + std::to_string(i));
        } else {
            reader.ReadTemplate(res);
            if (j) CheckSpriteFields(*j, res + ".json", "");
        }
    }
    // Here the reader's faults join the validator's own, keeping the file, path and key the reader
    // gave them.
    for (const auto& e : errors.All()) Fault(e.file, e.path, e.key, e.message);

    // Every sprite file must be readable.
    for (const auto& res : ListFolder(roots_, "Sprite", {".svg", ".png"})) {
        auto file = engine::Resources::ResolveFile(res, {".svg", ".png"});
        // The extension picks the check: ".svg" files get the strict one, and the rest go to
        // SpriteReadable. Testing file first keeps the empty optional from being dereferenced.
        if (file && file->ends_with(".svg")) {
            // The game's own check: what it would refuse to draw is a fault here.
            const auto checked =
                engine::SvgCheck::Check(engine::Resources::ReadFile(*file).value_or(""));
            // The checker's text is the end of a sentence, so it is joined straight after "it".
            if (!checked.Ok()) Fault(*file, "", "", "sprite is refused: it " + checked.fault);
        } else if (!file || !SpriteReadable(*file)) {
            // When the name resolves to no file, there is no path to show and the resource name
            // stands in for it.
            Fault(file ? *file : res, "", "", "sprite cannot be read");
        }
    }
}

}  // namespace tw

/*
 * Teaches the component registry how to read and copy the fields of SpriteRenderer and Camera, and
 * the resource store how to make an object from a picture file. Plain fields are bound by member
 * pointer; the sprite and the draw mode have a custom reader, which checks the JSON, and a custom
 * copier. The object factory asks the registry for its SpriteRenderer, so the components are
 * registered before the factory is added.
 */
#include "engine/render/RenderComponents.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Takes a number or a name in any letter case, and leaves the renderer's mode untouched when the
// value is refused.
bool ReadDrawMode(SpriteRenderer& r, const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        // The range is checked first because the cast below would accept any number.
        if (v < 0 || v > 2) return FieldIO::Fail(ctx, "draw mode 0, 1 or 2");
        r.drawMode = static_cast<SpriteDrawMode>(v);
        return true;
    }
    if (!j.is_string()) return FieldIO::Fail(ctx, "expected \"simple\", \"sliced\" or \"tiled\"");
    std::string s = j.get<std::string>();
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s == "simple")
        r.drawMode = SpriteDrawMode::Simple;
    else if (s == "sliced")
        r.drawMode = SpriteDrawMode::Sliced;
    else if (s == "tiled")
        r.drawMode = SpriteDrawMode::Tiled;
    else
        return FieldIO::Fail(ctx, "unknown draw mode '" + s + "'");
    return true;
}

std::unique_ptr<GameObject> SpriteObject(const std::string& path, const std::string& file) {
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole path
    // becomes the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    auto go = std::make_unique<GameObject>(name);
    auto* r =
        static_cast<SpriteRenderer*>(ComponentRegistry::Instance().AddTo(*go, "SpriteRenderer"));
    if (!r) return nullptr;
    constexpr std::string_view kFolder = "Sprite/";
    // A path in the sprite folder is set by name, so "Sprite/hud/coin" asks for "hud/coin". Other
    // paths get a Sprite of their own made from the file, whose size must be readable or no object
    // is returned.
    if (path.compare(0, kFolder.size(), kFolder) == 0) {
        r->SetSprite(std::string_view(path).substr(kFolder.size()));
    } else {
        int w = 0, h = 0;
        float border[4];
        if (!SpriteCache::ReadInfo(file, w, h, border)) return nullptr;
        r->SetSprite(std::make_shared<Sprite>(path, file, w, h));
    }
    return go;
}

}  // namespace

void RegisterRenderComponents() {
    auto& reg = ComponentRegistry::Instance();
    reg.Add<SpriteRenderer>("SpriteRenderer")
        .Custom(
            "sprite",
            [](SpriteRenderer& r, const nlohmann::json& j, ReadContext& ctx) {
                if (j.is_null()) {
                    // A JSON null is valid here and is passed on as an empty name, while other
                    // values that are not strings are refused.
                    r.SetSprite(std::string_view());
                    return true;
                }
                if (!j.is_string()) return FieldIO::Fail(ctx, "expected a sprite name");
                r.SetSprite(j.get<std::string>());
                return true;
            },
            [](const SpriteRenderer& s, SpriteRenderer& d, const RemapContext&) {
                d.CopySprite(s);
            })
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Custom("drawMode", ReadDrawMode,
                [](const SpriteRenderer& s, SpriteRenderer& d, const RemapContext&) {
                    d.drawMode = s.drawMode;
                })
        .Field("size", &SpriteRenderer::size)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
    reg.Add<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
    // The store keeps every factory it is given; one is enough however often this runs.
    static bool factoryAdded = false;
    if (!factoryAdded) Resources::AddPrefabFactory({".svg", ".png"}, SpriteObject);
    factoryAdded = true;
}

}  // namespace engine

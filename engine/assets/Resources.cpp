/*
 * Finds asset files across an ordered list of folders and zip archives, and turns them into cached
 * object trees that can be copied. ResolveFile picks a file and ReadFile takes that same name to
 * get its bytes. LoadPrefab keeps its results in the Store behind S(), and Clone copies a tree in
 * two passes, objects first and fields second. ResolveFile and ReadFile also run on the
 * JsonPrefetch worker, so the archive map has its own mutex and SetRoots stops that worker before
 * it changes the roots.
 */
#include "engine/assets/Resources.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/assets/AssetLocator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonPrefetch.h"
#include "engine/assets/TemplateReader.h"
#include "engine/assets/ZipArchive.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {
bool IsArchive(const std::string& root) {
    return root.size() > 4 && root.compare(root.size() - 4, 4, ".zip") == 0;
}

struct Store {
    std::vector<std::string> roots = Resources::DefaultRoots();
    // Opened on first use; null when the archive cannot be opened (said once).
    std::unordered_map<std::string, std::unique_ptr<ZipArchive>> archives;
    std::mutex archivesMutex;
    // A null entry records a path that gave no object, so it is not tried again until ClearCache.
    std::unordered_map<std::string, std::unique_ptr<GameObject>> prefabs;
    std::vector<std::pair<std::vector<std::string>, Resources::PrefabFactory>> factories;
    long instantiations = 0;
};
Store& S() {
    static Store s;
    return s;
}

// Opens under the lock, so two threads cannot open one archive twice. A failed open is stored as
// null and is therefore logged once. The pointer stays valid after the lock is released, until
// SetRoots empties the map.
const ZipArchive* ArchiveAt(const std::string& root) {
    auto& s = S();
    std::lock_guard lock(s.archivesMutex);
    auto it = s.archives.find(root);
    if (it == s.archives.end()) {
        std::string error;
        auto opened = ZipArchive::Open(root, &error);
        if (!opened) Log::Write("Resources: cannot open the archive ", root, ": ", error);
        it = s.archives.emplace(root, std::move(opened)).first;
    }
    return it->second.get();
}

// A component copied and the type that copies its fields.
struct CopiedComponent {
    const Component* src;
    Component* dst;
    const ComponentType* type;
};

// First pass of Clone: builds objects and components, records old and new addresses in remap and
// lists the copied components in comps. Fields are left alone, because a reference may point to an
// object that has no copy yet.
std::unique_ptr<GameObject> CloneTree(const GameObject& src, RemapContext& remap,
                                      std::vector<CopiedComponent>& comps) {
    auto dst = std::make_unique<GameObject>(src.name);
    dst->tag = src.tag;
    dst->transform.SetLocalPosition(src.transform.LocalPosition());
    dst->transform.SetLocalRotation(src.transform.LocalRotation());
    dst->transform.SetLocalScale(src.transform.LocalScale());
    if (!src.ActiveSelf()) dst->SetActive(false);
    remap.map[&src] = dst.get();
    auto& reg = ComponentRegistry::Instance();
    for (int i = 0; i < src.ComponentCount(); ++i) {
        const Component* c = src.GetComponentAt(i);
        const ComponentType* type = reg.Find(c->TypeName());
        if (!type) {
            Log::Write("Instantiate: component of '", src.name,
                       "' has no registered type and is not copied");
            continue;
        }
        auto made = type->create();
        made->SetEnabled(c->Enabled());
        Component& added = dst->AttachComponent(std::move(made), type->hooks, type->name);
        remap.map[c] = &added;
        comps.push_back({c, &added, type});
    }
    for (int i = 0; i < src.ChildCount(); ++i)
        dst->AdoptChild(CloneTree(*src.GetChild(i), remap, comps));
    return dst;
}
}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    // The worker reads from the roots.
    JsonPrefetch::Reset();
    S().roots = std::move(roots);
    ClearCache();
    // A rebuilt archive must be read afresh.
    std::lock_guard lock(S().archivesMutex);
    S().archives.clear();
}

const std::vector<std::string>& Resources::Roots() {
    return S().roots;
}

std::vector<std::string> Resources::DefaultRoots() {
    return AssetLocator::DefaultRoots();
}

std::optional<std::string> Resources::ResolveFile(std::string_view path,
                                                  const std::vector<std::string>& extensions) {
    // Names are folder + name: never let data climb out of the asset roots.
    std::string p(path);
    // Two dots are refused anywhere in the path, so a plain name such as "a..b" fails too.
    if (p.find("..") != std::string::npos || (!p.empty() && p[0] == '/')) return std::nullopt;
    std::error_code ec;
    for (auto& root : S().roots) {
        const ZipArchive* archive = IsArchive(root) ? ArchiveAt(root) : nullptr;
        // Roots come before extensions: with .json and .txt asked for, a .txt in the first root
        // wins over a .json in the second.
        for (auto& ext : extensions) {
            std::string full = root + "/" + p + ext;
            if (archive ? archive->Contains(p + ext) : std::filesystem::is_regular_file(full, ec))
                return full;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::string& file) {
    for (auto& root : S().roots) {
        // The slash must follow the root directly. For root "data.zip" and file
        // "data.zip/Scenes/Game.json" the root has 8 characters, index 8 is the slash, and
        // substr(9) leaves "Scenes/Game.json", the name inside the archive.
        if (!IsArchive(root) || file.size() <= root.size() + 1 ||
            file.compare(0, root.size(), root) != 0 || file[root.size()] != '/')
            continue;
        const ZipArchive* archive = ArchiveAt(root);
        return archive ? archive->Read(file.substr(root.size() + 1)) : std::nullopt;
    }
    return Files::ReadBytes(file);
}

std::vector<std::string> Resources::ListFolder(const std::string& folder,
                                               const std::vector<std::string>& extensions) {
    namespace fs = std::filesystem;
    std::set<std::string> names;
    auto take = [&](const fs::path& relative) {
        for (auto& ext : extensions)
            if (relative.extension() == ext) {
                names.insert(fs::path(relative).replace_extension("").generic_string());
                return;
            }
    };
    // With the slash, "Sprite" does not pick up entries of a folder named "Sprites".
    const std::string prefix = folder + "/";
    for (auto& root : S().roots) {
        if (IsArchive(root)) {
            if (const ZipArchive* archive = ArchiveAt(root))
                for (auto& entry : archive->Entries())
                    if (entry.compare(0, prefix.size(), prefix) == 0) take(entry);
            continue;
        }
        std::error_code ec;
        fs::path dir = fs::path(root) / folder;
        if (!fs::is_directory(dir, ec)) continue;
        // The error_code forms do not throw; a walk that fails midway ends there and keeps the
        // names found so far.
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) take(fs::relative(it->path(), root, ec));
    }
    return {names.begin(), names.end()};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = ResolveFile(path, {".json", ".txt", ""});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

GameObject* Resources::LoadPrefab(std::string_view path, DataErrors* errors) {
    auto& s = S();
    std::string key(path);
    // A cached result, null included, comes back without touching errors; faults are collected
    // only by the call that reads the item.
    if (auto it = s.prefabs.find(key); it != s.prefabs.end()) return it->second.get();
    std::unique_ptr<GameObject> made;
    // A json file decides alone: when it is faulty the result is null and the factories are not
    // asked.
    if (auto file = ResolveFile(key, {".json"})) {
        DataErrors local;
        TemplateReader reader(errors ? *errors : local);
        made = reader.ReadTemplate(key);
    } else {
        // Factories are tried in the order they were added, and one that returns null passes the
        // item on to the next.
        for (auto& [exts, factory] : s.factories) {
            if (auto f = ResolveFile(key, exts)) {
                made = factory(key, *f);
                if (made) break;
            }
        }
    }
    GameObject* raw = made.get();
    s.prefabs[key] = std::move(made);
    return raw;
}

void Resources::AddPrefabFactory(std::vector<std::string> extensions, PrefabFactory factory) {
    S().factories.emplace_back(std::move(extensions), std::move(factory));
}

long Resources::InstantiateCount() {
    return S().instantiations;
}

std::unique_ptr<GameObject> Resources::Clone(const GameObject& original) {
    RemapContext remap;
    std::vector<CopiedComponent> comps;
    auto copy = CloneTree(original, remap, comps);
    // Second pass: remap is complete now, so a parent's field that points at one of its children
    // can be set to the copied child.
    for (const auto& [src, dst, type] : comps)
        for (auto& f : type->fields) f.copy(*src, *dst, remap);
    ++S().instantiations;
    return copy;
}

GameObject& Resources::Instantiate(const GameObject& original, GameObject* parent) {
    auto copy = Clone(original);
    GameObject& ref = *copy;
    if (parent)
        parent->AdoptChild(std::move(copy));
    else
        Runtime::Current().AddRoot(std::move(copy));
    return ref;
}

// Pointers returned by LoadPrefab dangle after this, so no caller may keep one across it.
void Resources::ClearCache() {
    S().prefabs.clear();
}

}  // namespace engine

/*
 * Reads JSON values into typed fields and copies fields between components, choosing the code for
 * each field type at compile time. A bad value makes Read return false and leaves a message in the
 * context. References can't be looked up while the tree is still being built, so Read queues a
 * fixup for each, to run once all objects exist; those that lead nowhere go to Unresolved. When a
 * subtree is copied, Copy uses a RemapContext to turn references to originals into references to
 * their copies.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/assets/DataError.h"
#include "engine/assets/HandlerBinding.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// State shared while one file is read: where we are, and references to resolve at the end.
struct ReadContext {
    std::string file;
    std::string pointer;                         // JSON pointer of the value being read
    // When null, messages are dropped and only the false result tells of the failure.
    std::vector<std::string>* errors = nullptr;  // messages for the current value
    // Resolves a reference path written in data to an object (relative to the file's root;
    // "/..." from the world's roots).
    std::function<GameObject*(const std::string& path)> resolve;
    // The queued functions hold the plain addresses of the fields they fill, so those fields must
    // not move or be destroyed before the queue has run.
    std::vector<std::function<void()>>* fixups = nullptr;  // run after the whole tree exists
    // Where a reference that leads nowhere is reported (logged when null).
    DataErrors* faults = nullptr;
    // How a path from the roots ("/...") that leads nowhere counts: a fault of the file within
    // a scene being read; only logged when looked up in the running world (its state, not the
    // file, is at fault); not at all with neither (judged once the file is part of a scene).
    enum class RootPaths { Judged, Logged, Open };
    RootPaths rootPaths = RootPaths::Judged;
};

// Maps originals to their copies while a subtree is instantiated.
struct RemapContext {
    std::unordered_map<const Object*, Object*> map;
    template <typename T>
    T* Map(T* p) const {
        if (!p) return nullptr;
        auto it = map.find(p);
        // An object outside the copied subtree isn't in the map and is returned as it is, so
        // copies go on sharing it. The cast relies on each copy having the same type as its
        // original.
        return it == map.end() ? p : static_cast<T*>(it->second);
    }
};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
// True for types with a static FromJson that can be called with a JSON value, such as
// SkeletonData.
template <typename T, typename = void>
struct HasFromJson : std::false_type {};
template <typename T>
struct HasFromJson<T, std::void_t<decltype(T::FromJson(std::declval<const nlohmann::json&>()))>>
    : std::true_type {};

// Reading one field value from data, and copying it into an instantiated copy.
struct FieldIO {
    static bool Fail(ReadContext& ctx, const std::string& msg) {
        if (ctx.errors) ctx.errors->push_back(msg);
        return false;
    }

    // Whether a JSON number converts to N without leaving its range (which would be undefined).
    template <typename N>
    static bool Fits(const nlohmann::json& j) {
        using L = std::numeric_limits<N>;
        // Must come before the signed test: the library calls unsigned numbers integers too, and
        // one above the signed 64-bit maximum would be read wrongly there.
        if (j.is_number_unsigned())
            return std::is_floating_point_v<N> ||
                   j.get<std::uint64_t>() <= static_cast<std::uint64_t>(L::max());
        if (j.is_number_integer()) {
            const std::int64_t i = j.get<std::int64_t>();
            if constexpr (std::is_floating_point_v<N>) return true;
            if constexpr (std::is_unsigned_v<N>)
                return i >= 0 && static_cast<std::uint64_t>(i) <= L::max();
            else
                return i >= L::min() && i <= L::max();
        }
        const double d = j.get<double>();
        if (!std::isfinite(d)) return false;
        // A double of 1e39 is finite but too large for a float, so it is refused. Conversion to an
        // integer cuts the fraction off, so the limits lie one further out: for a signed 8-bit
        // field 127.9 fits and becomes 127, while 128 doesn't.
        if constexpr (std::is_floating_point_v<N>)
            return d >= -static_cast<double>(L::max()) && d <= static_cast<double>(L::max());
        else
            return d > static_cast<double>(L::min()) - 1 && d < static_cast<double>(L::max()) + 1;
    }

    // The out array needs room for maxN floats. Elements that the data leaves out keep the values
    // the caller preset, and a failure midway leaves earlier ones written, so the callers read
    // into a local array and assign the field only on success.
    static bool ReadFloatArray(const nlohmann::json& j, float* out, int minN, int maxN,
                               ReadContext& ctx) {
        if (j.is_number() && minN == 1) {
            if (!Fits<float>(j)) return Fail(ctx, "number out of range");
            out[0] = j.get<float>();
            return true;
        }
        if (!j.is_array() || static_cast<int>(j.size()) < minN || static_cast<int>(j.size()) > maxN)
            return Fail(ctx, "expected an array of " + std::to_string(minN) + " to " +
                                 std::to_string(maxN) + " numbers");
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return Fail(ctx, "expected numbers");
            if (!Fits<float>(j[i])) return Fail(ctx, "number out of range");
            out[i] = j[i].get<float>();
        }
        return true;
    }

    static bool ReadColor(const nlohmann::json& j, Color& c, ReadContext& ctx);

    // A path that led nowhere once the whole tree existed: a fault of the file it is written in.
    static void Unresolved(const ReadContext& ctx, const char* what, const std::string& path) {
        // Only paths from the roots depend on the rootPaths mode. A relative path such as
        // "panel/title" is a fault in each mode, or a log line when there is no fault list.
        const bool fromRoots = !path.empty() && path[0] == '/';
        if (fromRoots && ctx.rootPaths == ReadContext::RootPaths::Open) return;
        const std::string message = std::string(what) + " '" + path + "' not found";
        if (ctx.faults && !(fromRoots && ctx.rootPaths == ReadContext::RootPaths::Logged))
            ctx.faults->Add(ctx.file, ctx.pointer, "", message);
        else
            Log::Write(ctx.file, ": ", ctx.pointer, ": ", message);
    }

    template <typename V>
    static bool Read(const nlohmann::json& j, V& v, ReadContext& ctx) {
        // The order of the branches matters: bool is also an integral type, so it has to be tested
        // before the integer branch.
        if constexpr (std::is_same_v<V, bool>) {
            if (j.is_boolean())
                v = j.get<bool>();
            else if (j.is_number_integer())
                v = j.get<std::int64_t>() != 0;
            else
                return Fail(ctx, "expected true or false");
            return true;
        } else if constexpr (std::is_enum_v<V>) {
            // Enums are written as their numbers, so renumbering an enum changes the meaning of
            // existing data.
            if (!j.is_number()) return Fail(ctx, "expected a number");
            if (!Fits<int>(j)) return Fail(ctx, "number out of range");
            v = static_cast<V>(j.get<int>());
            return true;
        } else if constexpr (std::is_integral_v<V>) {
            if (!j.is_number()) return Fail(ctx, "expected a number");
            if (!Fits<V>(j)) return Fail(ctx, "number out of range");
            // A fraction is cut off rather than refused: 2.9 is stored as 2.
            v = j.is_number_float() ? static_cast<V>(j.get<double>()) : j.get<V>();
            return true;
        } else if constexpr (std::is_floating_point_v<V>) {
            if (!j.is_number()) return Fail(ctx, "expected a number");
            if (!Fits<V>(j)) return Fail(ctx, "number out of range");
            v = j.get<V>();
            return true;
        } else if constexpr (std::is_same_v<V, std::string>) {
            // A number is taken as its JSON text, so 12 becomes "12".
            if (j.is_string())
                v = j.get<std::string>();
            else if (j.is_number())
                v = j.dump();
            else
                return Fail(ctx, "expected a text");
            return true;
        } else if constexpr (std::is_same_v<V, Vector3>) {
            // [3, 4] gives (3, 4, 0); z doesn't keep its earlier value.
            float f[3] = {0, 0, 0};
            if (!ReadFloatArray(j, f, 2, 3, ctx)) return false;
            v = {f[0], f[1], f[2]};
            return true;
        } else if constexpr (std::is_same_v<V, Vector2>) {
            float f[2] = {0, 0};
            if (!ReadFloatArray(j, f, 2, 2, ctx)) return false;
            v = {f[0], f[1]};
            return true;
        } else if constexpr (std::is_same_v<V, Color>) {
            return ReadColor(j, v, ctx);
        } else if constexpr (std::is_same_v<V, HandlerBinding>) {
            if (!j.is_object()) return Fail(ctx, "expected {target, component, method}");
            v.component = j.value("component", "");
            v.method = j.value("method", "");
            v.argument =
                j.contains("arg") && j["arg"].is_string() ? j["arg"].get<std::string>() : "";
            if (v.method.empty()) return Fail(ctx, "handler without a method");
            std::string path = j.value("target", "");
            HandlerBinding* slot = &v;
            // The context is captured by copy because its pointer moves on to other values before
            // the fixup runs, and a message must name the place where this path was written.
            // Without a fixup list the target stays as it was and nothing is reported.
            if (ctx.fixups)
                ctx.fixups->push_back([slot, path, ctx] {
                    slot->target = ctx.resolve ? ctx.resolve(path) : nullptr;
                    if (!slot->target) Unresolved(ctx, "handler target", path);
                });
            return true;
        } else if constexpr (IsRef<V>::value) {
            using T = typename IsRef<V>::Target;
            // Null clears the reference at once and queues nothing, so it is never reported as not
            // found.
            if (j.is_null()) {
                v.Reset();
                return true;
            }
            if (!j.is_string()) return Fail(ctx, "expected a reference path");
            std::string path = j.get<std::string>();
            V* slot = &v;
            if (ctx.fixups)
                ctx.fixups->push_back([slot, path, ctx] {
                    // For a component reference the path names the object and the component is
                    // then looked up on it. An object without that component is reported just like
                    // a missing object.
                    GameObject* go = ctx.resolve ? ctx.resolve(path) : nullptr;
                    if constexpr (std::is_same_v<T, GameObject>) {
                        *slot = go;
                    } else {
                        *slot = go ? go->GetComponent<T>() : nullptr;
                    }
                    if (!slot->Alive()) Unresolved(ctx, "reference", path);
                });
            return true;
        } else if constexpr (IsVector<V>::value) {
            using E = typename IsVector<V>::Element;
            if (!j.is_array()) return Fail(ctx, "expected an array");
            // Elements may hold reference fixups pointing into the vector: size it once.
            v.clear();
            // The elements are all new after the clear, so one that fails to read holds defaults
            // and not a value from before.
            v.resize(j.size());
            std::string base = ctx.pointer;
            bool ok = true;
            for (size_t i = 0; i < j.size(); ++i) {
                // Element 2 of "/items" is read as "/items/2"; the old pointer is put back after
                // the loop for the caller.
                ctx.pointer = base + "/" + std::to_string(i);
                E& e = v[i];
                // Read stands left of the && so that the remaining elements are still read after a
                // failure and their errors are collected too.
                ok = Read(j[i], e, ctx) && ok;
            }
            ctx.pointer = base;
            return ok;
        } else if constexpr (HasFromJson<V>::value) {
            try {
                // The assignment happens only when FromJson returns, so the field keeps its old
                // value if it throws.
                v = V::FromJson(j);
            } catch (const std::exception& e) {
                return Fail(ctx, e.what());
            }
            return true;
        } else {
            // The condition depends on V, so it fails only when a field of an unsupported type is
            // really used. A plain false could stop every build.
            static_assert(sizeof(V) == 0, "no data reader for this field type");
        }
    }

    template <typename V>
    static void Copy(const V& src, V& dst, const RemapContext& remap) {
        if constexpr (IsRef<V>::value) {
            // The map must already hold all the copies at this point; a reference to an object
            // copied later would stay on the original.
            dst = V(remap.Map(src.Get()));
        } else if constexpr (std::is_same_v<V, HandlerBinding>) {
            // Takes over component, method and argument unchanged; only the target is then
            // replaced.
            dst = src;
            dst.target = remap.Map(src.target.Get());
        } else if constexpr (IsVector<V>::value) {
            dst.resize(src.size());
            // Copied one by one so that references inside the elements, also in nested vectors,
            // are remapped too.
            for (size_t i = 0; i < src.size(); ++i) Copy(src[i], dst[i], remap);
        } else {
            dst = src;
        }
    }
};

}  // namespace engine

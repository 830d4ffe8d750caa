#pragma once
// Authored content under content/, loaded by path without extension: object templates
// ("Prefabs/..."), scenes ("Scenes/Main") and data assets ("Data/CardInfo") are JSON.
//
// A template or scene object:
//   { "name": "Gun", "tag": "Enemy", "layer": "Enemy", "active": true,
//     "position": [0, 1, 0], "rotation": 90, "scale": [1, 1, 1],
//     "components": [ { "type": "SpriteRenderer", "enabled": true, ...authored fields } ],
//     "children": [ ... ] }
// or a copy of another template: { "prefab": "Prefabs/X", "name": ..., "position": ..., "active": ... }.
// A scene is { "objects": [ ... ] }. A data asset is { "$type": "CardInfo", ...fields }.
// References to objects are paths of names from the template root ("" is the root itself;
// in a scene the first name is a root object's).
#include "engine/AssetRef.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/Log.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

struct ContentError {
    std::string File;  // content file on disk
    int Line = 0;      // 0 when not known
    std::string Field; // where in the document
    std::string Message;
    std::string ToString() const;
};

class Content {
public:
    // Where content lives (default: the source tree's content/, or $SKYVANE_CONTENT_DIR).
    static const std::filesystem::path& Root();
    static void SetRoot(const std::filesystem::path& root);

    // The file for a content path, trying the extensions in order; empty when none exists.
    // Paths that climb out of the content folder are refused.
    static std::filesystem::path Find(std::string_view path, std::initializer_list<const char*> extensions);

    // Object templates, loaded once and kept in the world's template store. Null (logged)
    // when missing or broken.
    static GameObject* LoadPrefab(std::string_view path);
    // Builds a scene's objects into `scene` without waking them. False (logged) on errors.
    static bool ReadScene(std::string_view path, Scene& scene);
    // When set, a template that a scene or template names in a field is only looked for when
    // that content is read, and built on first use: a run that plays one stage builds that
    // stage and what it spawns, not all fifty. Off by default: a window builds what a scene
    // names with the scene, so play never stops to read a template. A broken template then
    // shows on first use (null, logged); the content validator finds it in any case. The
    // application sets it for its run: on off-screen, off in a window.
    static void SetDeferTemplates(bool defer);
    static bool DefersTemplates();

    // Data assets: records with Visit, loaded once and kept for the process.
    template <class T> static const T* LoadData(std::string_view path);
    // Fills `out` from a JSON text (tests, tools). Errors are appended.
    template <class T>
    static bool ReadRecord(const std::string& jsonText, T& out, std::vector<ContentError>& errors,
                           const std::string& fileName = "<text>");

    // Loads every template, scene and data asset under Root() and decodes every picture;
    // appends every problem.
    static void ValidateAll(std::vector<ContentError>& errors);

    // Forgets loaded templates (the world that held them is going).
    static void ClearCache();

    // Registry of data asset types, for "$type" and the validator.
    using DataValidator = std::function<void(const std::string& path, std::vector<ContentError>&)>;
    static void RegisterDataType(const char* name, std::type_index type, DataValidator validate);
    static const char* DataTypeName(std::type_index type);

    // Internals shared with the templates: reads a JSON text into a record through Visit.
    static bool ReadJsonInto(const std::string& text, const std::string& fileName,
                             const std::function<void(FieldVisitor&)>& visit, const char* expectedType,
                             std::vector<ContentError>& errors);
    static bool ReadFile(const std::filesystem::path& file, std::string& text);

private:
    static void* FindData(const std::string& path);
    static void StoreData(const std::string& path, std::shared_ptr<void> value);
};

template <class T> const T* Content::LoadData(std::string_view path) {
    std::string key(path);
    if (void* cached = FindData(key)) return static_cast<const T*>(cached);
    auto file = Find(path, {".json"});
    std::vector<ContentError> errors;
    std::string text;
    if (file.empty() || !ReadFile(file, text)) {
        errors.push_back({key, 0, "", "data asset not found"});
    } else {
        auto value = std::make_shared<T>();
        if (ReadJsonInto(
                text, file.string(), [&](FieldVisitor& v) { value->Visit(v); }, DataTypeName(typeid(T)),
                errors)) {
            StoreData(key, value);
            return value.get();
        }
    }
    for (auto& e : errors)
        Log::Error("{}", e.ToString());
    return nullptr;
}

template <class T>
bool Content::ReadRecord(const std::string& jsonText, T& out, std::vector<ContentError>& errors,
                         const std::string& fileName) {
    return ReadJsonInto(
        jsonText, fileName, [&](FieldVisitor& v) { out.Visit(v); }, nullptr, errors);
}

// Runs the type's own Validate(file, errors) when it has one.
template <class T>
void ValidateDataAsset(const T& value, const std::string& file, std::vector<ContentError>& errors) {
    if constexpr (requires { value.Validate(file, errors); }) value.Validate(file, errors);
}

// Registers a data asset type: SKYVANE_DATA_ASSET(CardInfo) in its .cpp. A type with a member
// `void Validate(const std::string& file, std::vector<ContentError>& errors) const` has it run
// by ValidateAll after a clean read, for the rules its fields alone cannot say.
#define SKYVANE_DATA_ASSET(Type)                                                                             \
    static const bool skyvane_data_asset_##Type = [] {                                                       \
        ::engine::Content::RegisterDataType(                                                                 \
            #Type, typeid(Type), [](const std::string& path, std::vector<::engine::ContentError>& errors) {  \
                std::string text;                                                                            \
                auto file = ::engine::Content::Find(path, {".json"});                                        \
                if (!::engine::Content::ReadFile(file, text)) {                                              \
                    errors.push_back({path, 0, "", "cannot be read"});                                       \
                    return;                                                                                  \
                }                                                                                            \
                Type value;                                                                                  \
                const bool read = ::engine::Content::ReadJsonInto(                                           \
                    text, file.string(), [&](::engine::FieldVisitor& v) { value.Visit(v); }, #Type, errors); \
                if (read) ::engine::ValidateDataAsset(value, file.string(), errors);                         \
            });                                                                                              \
        return true;                                                                                         \
    }()

} // namespace engine

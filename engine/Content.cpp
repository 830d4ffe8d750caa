/*
 * Finds content files, reads their JSON into fields through Visit, and builds scenes and templates
 * from them. Files are named by a path relative to the content root and without extension;
 * templates and data values are cached under that path. Build makes the objects first and only
 * collects their references to other objects, and ResolveRefs binds these once the whole tree
 * stands. Errors are gathered in a list instead of stopping at the first, so one run can report
 * many. ValidateAll takes the same building path over the whole folder, with scratch scenes in
 * place of the real ones.
 */
#include "engine/Content.h"

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/SkeletonData.h"
#include "engine/Sprite.h"
#include "engine/World.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

namespace engine {
namespace fs = std::filesystem;
using json = nlohmann::json;

std::string ContentError::ToString() const {
    std::string s = File;
    if (Line > 0) s += ":" + std::to_string(Line);
    if (!Field.empty()) s += ": " + Field;
    s += ": " + Message;
    return s;
}

// ---- registries --------------------------------------------------------------------------

namespace {
// Whether template references are only looked for when read (see SetDeferTemplates).
bool g_deferTemplates = false;

struct DataType {
    std::string Name;
    Content::DataValidator Validate;
};
std::unordered_map<std::type_index, std::string>& DataTypeNames() {
    static std::unordered_map<std::type_index, std::string> m;
    return m;
}
std::map<std::string, Content::DataValidator, std::less<>>& DataValidators() {
    static std::map<std::string, Content::DataValidator, std::less<>> m;
    return m;
}
// shared_ptr<void> remembers how to delete the real type, so clearing the map destroys the values
// correctly. The key is the path alone, and the caller has to know which type lies behind it.
std::unordered_map<std::string, std::shared_ptr<void>>& DataCache() {
    static std::unordered_map<std::string, std::shared_ptr<void>> m;
    return m;
}
// Holds references to templates that stand in the world's template scene. A reference can come
// back null once its template is gone, which LoadPrefab checks before using it.
std::unordered_map<std::string, Ref<GameObject>>& PrefabCache() {
    static std::unordered_map<std::string, Ref<GameObject>> m;
    return m;
}
// Where the content is: SKYVANE_CONTENT_DIR when set; else an installed game's share folder next
// to its executable (P/bin/skyvane reads P/share/skyvane/content), so an installed copy runs
// with the source tree gone; else the source tree's folder the build was made from.
fs::path FindRoot() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("SKYVANE_CONTENT_DIR"); env && *env) return fs::path(env);
    std::error_code ec;
    // This link exists on Linux. Where it cannot be read, ec is set and the search goes on to the
    // build's own folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) {
        fs::path installed = exe.parent_path().parent_path() / "share" / "skyvane" / "content";
        if (fs::is_directory(installed, ec)) return installed;
    }
    // Here the name is a macro fixed when the program is built, not the environment variable of
    // the same name.
    return fs::path(SKYVANE_CONTENT_DIR);
}
// The search runs once, at the first use. A later change of the environment variable has no
// effect; SetRoot does.
fs::path& RootPath() {
    static fs::path root = FindRoot();
    return root;
}
} // namespace

// Fills two maps: type to name for DataTypeName, and name to validator for ValidateAll, which
// looks up the "$type" of a file there. Registering a name again replaces its validator.
void Content::RegisterDataType(const char* name, std::type_index type, DataValidator validate) {
    DataTypeNames()[type] = name;
    DataValidators()[name] = std::move(validate);
}

// Null for a type that was not registered. The pointer leads into the stored string, so it holds
// until the same type is registered again.
const char* Content::DataTypeName(std::type_index type) {
    auto it = DataTypeNames().find(type);
    return it == DataTypeNames().end() ? nullptr : it->second.c_str();
}

void* Content::FindData(const std::string& path) {
    auto it = DataCache().find(path);
    return it == DataCache().end() ? nullptr : it->second.get();
}

void Content::StoreData(const std::string& path, std::shared_ptr<void> value) {
    DataCache()[path] = std::move(value);
}

// Forgets the templates but destroys none of them, and leaves the data values cached. The next
// LoadPrefab of a path reads its file again.
void Content::ClearCache() {
    PrefabCache().clear();
}

void Content::SetDeferTemplates(bool defer) {
    g_deferTemplates = defer;
}

bool Content::DefersTemplates() {
    return g_deferTemplates;
}

const fs::path& Content::Root() {
    return RootPath();
}
// Both caches are keyed by paths relative to the root, so entries kept from the old root would
// answer for files of the new one.
void Content::SetRoot(const fs::path& root) {
    RootPath() = root;
    PrefabCache().clear();
    DataCache().clear();
}

// Tries the extensions in the order given and returns the first regular file, or an empty path
// when there is none.
fs::path Content::Find(std::string_view path, std::initializer_list<const char*> extensions) {
    fs::path rel(path);
    // Content paths are relative and stay inside the content folder.
    if (rel.empty() || rel.is_absolute()) return {};
    // Any ".." is refused, even where the path would end up inside the folder again, as in
    // "a/../b".
    for (auto& part : rel)
        if (part == "..") return {};
    for (const char* ext : extensions) {
        fs::path candidate = Root() / rel;
        // Appends to the file name without a separator: "Prefabs/Ball" becomes
        // "Prefabs/Ball.json". A dot already in the name stays, which replace_extension would cut
        // off.
        candidate += ext;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

bool Content::ReadFile(const fs::path& file, std::string& text) {
    if (file.empty()) return false;
    // Binary mode keeps line ends as they are, so the size measured below matches the number of
    // bytes read.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Straight into the string at its size (through a string stream it was copied twice).
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    text.resize(static_cast<size_t>(size));
    if (size > 0) in.read(text.data(), size);
    // A short read counts as a failure. An empty file passes: nothing is read, and a count of 0
    // equals the size.
    return !in.bad() && in.gcount() == size;
}

// ---- reading JSON through Visit ----------------------------------------------------------

namespace {

int LineOfOffset(const std::string& text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

bool ParseJson(const std::string& text, const std::string& file, json& out,
               std::vector<ContentError>& errors) {
    // The parser reports bad syntax by throwing. It is turned into a ContentError here, with the
    // byte position as a line number, so callers need only look at the result.
    try {
        out = json::parse(text);
        return true;
    } catch (const json::parse_error& e) {
        errors.push_back({file, LineOfOffset(text, e.byte), "", std::string("malformed JSON: ") + e.what()});
    }
    return false;
}

// An object path that waits for its target, as the object it names may be built later than the
// field that names it. Ref points at the field itself, so the component holding it must stay alive
// and in place until the reference is bound.
struct PendingRef {
    RefBase* Ref;
    RefTarget Target;
    std::string Path;
    std::string Field;
};

// Takes "#RRGGBB" or "#RRGGBBAA" in either letter case; alpha is 255 when absent. "#FF8000" gives
// (1, 0.502, 0, 1). On failure `out` is left as it was.
bool ParseColor(const std::string& s, glm::vec4& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Reads two hex digits starting at i, "80" as 8 * 16 + 0 = 128. The -1 for a bad digit cannot
    // be mistaken for a value, as those run from 0 to 255.
    auto hex = [&](size_t i) -> int {
        int v = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char c = s[k];
            v *= 16;
            if (c >= '0' && c <= '9')
                v += c - '0';
            else if (c >= 'a' && c <= 'f')
                v += c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v += c - 'A' + 10;
            else
                return -1;
        }
        return v;
    };
    int r = hex(1), g = hex(3), b = hex(5), a = s.size() == 9 ? hex(7) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0) return false;
    out = glm::vec4(r, g, b, a) / 255.0f;
    return true;
}

// Reads values from a JSON tree; complains about unknown members and wrong types.
class JsonReader final : public FieldVisitor {
public:
    // Keeps a pointer to `root` and a reference to `errors`, so both must outlive the reader. With
    // `refs` null, a path to another object is an error.
    JsonReader(const json& root, std::string file, std::string where, std::vector<ContentError>& errors,
               std::vector<PendingRef>* refs)
        : _file(std::move(file)), _errors(errors), _refs(refs) {
        _stack.push_back(&root);
        _names.push_back(std::move(where));
    }

    // Binds a reference this reader collected, once its path found `target` (of the wanted type).
    static void Bind(const PendingRef& pending, const Object& target) {
        BindRef(*pending.Ref, target.GetHandle());
    }

    // Members the caller handles itself (type, enabled, $type).
    void Preclaim(std::initializer_list<const char*> names) {
        // Adds to the innermost open record, so BeginRecord has to come first.
        for (auto n : names)
            _claimed.back().insert(n);
    }

    // False means the member is absent and nothing was pushed, so EndMember must follow only a
    // true result. The name is claimed either way.
    bool BeginMember(std::string_view name) override {
        const json* cur = _stack.back();
        if (!cur->is_object()) return false;
        auto it = cur->find(name);
        if (!_claimed.empty()) _claimed.back().insert(std::string(name));
        if (it == cur->end()) return false;
        _stack.push_back(&*it);
        // Each entry holds the full path so far, so Fail can use the last one as it is:
        // "objects[0].components[1](Camera)" and Depth give
        // "objects[0].components[1](Camera).Depth".
        _names.push_back(_names.back() + (_names.back().empty() ? "" : ".") + std::string(name));
        return true;
    }
    void EndMember() override {
        _stack.pop_back();
        _names.pop_back();
    }
    bool BeginArray(size_t& size) override {
        const json* cur = _stack.back();
        // A null is read as an empty list.
        if (cur->is_null()) {
            size = 0;
            return true;
        }
        if (!cur->is_array()) {
            Fail("expected a list");
            return false;
        }
        size = cur->size();
        return true;
    }
    void BeginElement(size_t i) override {
        _stack.push_back(&(*_stack.back())[i]);
        _names.push_back(_names.back() + "[" + std::to_string(i) + "]");
    }
    void EndElement() override {
        _stack.pop_back();
        _names.pop_back();
    }
    void EndArray() override {}
    bool BeginRecord() override {
        if (!_stack.back()->is_object()) {
            Fail("expected an object");
            return false;
        }
        // Each record gets a claimed set of its own, so a name known in a nested record does not
        // excuse the same name in the outer one.
        _claimed.emplace_back();
        return true;
    }
    // A key that was neither asked for through BeginMember nor claimed beforehand is unknown to
    // the type. This is how a misspelt field is reported instead of silently keeping its default.
    void EndRecord() override {
        const json* cur = _stack.back();
        for (auto& [key, value] : cur->items())
            if (!_claimed.back().count(key)) Fail("unknown field '" + key + "'");
        _claimed.pop_back();
    }

    void Value(bool& v) override {
        if (_stack.back()->is_boolean())
            v = _stack.back()->get<bool>();
        else
            Fail("expected true or false");
    }
    void Value(int& v) override {
        // Read in 64 bits first, so that 3000000000 is reported as out of range and not wrapped
        // into a negative int.
        int64_t w = v;
        if (Integer(w)) {
            if (w < INT32_MIN || w > INT32_MAX)
                Fail("integer out of range");
            else
                v = static_cast<int>(w);
        }
    }
    void Value(int64_t& v) override { Integer(v); }
    void Value(float& v) override {
        if (_stack.back()->is_number())
            v = _stack.back()->get<float>();
        else
            Fail("expected a number");
    }
    void Value(double& v) override {
        if (_stack.back()->is_number())
            v = _stack.back()->get<double>();
        else
            Fail("expected a number");
    }
    void Value(std::string& v) override {
        if (_stack.back()->is_string())
            v = _stack.back()->get<std::string>();
        else if (_stack.back()->is_null())
            v.clear();
        else
            Fail("expected a text");
    }
    void Value(glm::vec2& v) override { Vector(&v.x, 2); }
    void Value(glm::vec3& v) override { Vector(&v.x, 3); }
    void Value(glm::vec4& v) override {
        // A colour may be written as text; otherwise the value is a plain list, whose numbers are
        // taken without dividing by 255.
        const json* cur = _stack.back();
        if (cur->is_string()) {
            if (!ParseColor(cur->get<std::string>(), v)) Fail("expected a colour #RRGGBB or #RRGGBBAA");
            return;
        }
        Vector(&v.x, 4);
    }
    // A name becomes its position in the list, so the registered names must stand in the order of
    // the enumerators, counted from 0: for CameraClear, "SolidColor" is 0 and "Nothing" is 1.
    void EnumValue(int& v, std::span<const char* const> names) override {
        const json* cur = _stack.back();
        if (cur->is_number_integer()) {
            v = cur->get<int>();
            return;
        }
        if (cur->is_string()) {
            auto s = cur->get<std::string>();
            for (size_t i = 0; i < names.size(); ++i)
                if (s == names[i]) {
                    v = static_cast<int>(i);
                    return;
                }
            Fail("unknown value '" + s + "'");
            return;
        }
        Fail("expected a name or number");
    }
    void RefValue(RefBase& ref, const RefTarget& target) override {
        const json* cur = _stack.back();
        if (cur->is_null()) {
            BindRef(ref, {});
            return;
        }
        if (!cur->is_string()) {
            Fail("expected an object path");
            return;
        }
        if (!_refs) {
            Fail("object references are not allowed here");
            return;
        }
        // Only queued here. The field's full name goes along because an error can show up after
        // this reader is gone.
        _refs->push_back({&ref, target, cur->get<std::string>(), _names.back()});
    }
    void AssetValue(AssetRefBase& ref) override {
        const json* cur = _stack.back();
        if (cur->is_null()) {
            ref.Path.clear();
            return;
        }
        if (!cur->is_string()) {
            Fail("expected a content path");
            return;
        }
        ref.Path = cur->get<std::string>();
        // An empty path means that no asset is set and is no error.
        if (ref.Path.empty()) return;
        // While templates are deferred, it is enough that the file exists. Resolving would build
        // the template at once, together with the templates it names in turn.
        if (g_deferTemplates && ref.IsTemplate()) {
            if (Content::Find(ref.Path, {".json"}).empty()) Fail("unresolved reference '" + ref.Path + "'");
            return;
        }
        if (!ref.Resolve()) Fail("unresolved reference '" + ref.Path + "'");
    }

    // Records the error and lets reading go on. The line is 0 because the parsed tree no longer
    // knows positions; the field path tells the place instead.
    void Fail(const std::string& message) { _errors.push_back({_file, 0, _names.back(), message}); }

private:
    bool Integer(int64_t& v) {
        const json* cur = _stack.back();
        if (cur->is_number_integer()) {
            v = cur->get<int64_t>();
            return true;
        }
        // A number written with a fraction passes if the fraction is zero: 3.0 is read as 3, while
        // 2.5 is an error.
        if (cur->is_number_float()) {
            double d = cur->get<double>();
            if (d == static_cast<double>(static_cast<int64_t>(d))) {
                v = static_cast<int64_t>(d);
                return true;
            }
        }
        Fail("expected a whole number");
        return false;
    }
    // Writes through a pointer to the first component, relying on glm keeping x, y, z and w next
    // to each other. A list may be shorter than n but not under 2, and what it leaves out keeps
    // its value: [1, 2] read into a vec3 does not touch z.
    void Vector(float* out, int n) {
        const json* cur = _stack.back();
        if (cur->is_array() && static_cast<int>(cur->size()) >= 2 && static_cast<int>(cur->size()) <= n) {
            for (size_t i = 0; i < cur->size(); ++i) {
                if (!(*cur)[i].is_number()) {
                    Fail("expected numbers");
                    return;
                }
                out[i] = (*cur)[i].get<float>();
            }
            return;
        }
        Fail(fmt::format("expected a list of {} numbers", n));
    }

    std::string _file;
    std::vector<ContentError>& _errors;
    std::vector<PendingRef>* _refs;
    // The value being read is on top. _names grows and shrinks in step with this stack, so each
    // push or pop here needs its twin there.
    std::vector<const json*> _stack;
    std::vector<std::string> _names;
    std::vector<std::set<std::string>> _claimed;
};

} // namespace

// Reads one data document by handing a reader to `visit`. True only when this call added no
// errors; those already in the list do not count. A bad field does not stop the rest from being
// read, so after false the target may be partly filled.
bool Content::ReadJsonInto(const std::string& text, const std::string& fileName,
                           const std::function<void(FieldVisitor&)>& visit, const char* expectedType,
                           std::vector<ContentError>& errors) {
    json doc;
    if (!ParseJson(text, fileName, doc, errors)) return false;
    if (!doc.is_object()) {
        errors.push_back({fileName, 0, "", "expected a JSON object"});
        return false;
    }
    size_t before = errors.size();
    if (expectedType) {
        // The type may be left out, but if it is given it must match.
        auto it = doc.find("$type");
        if (it != doc.end() && (!it->is_string() || it->get<std::string>() != expectedType))
            errors.push_back({fileName, 0, "$type", std::string("expected ") + expectedType});
    }
    JsonReader reader(doc, fileName, "", errors, nullptr);
    reader.BeginRecord();
    // `visit` does not ask for this member, so without the claim EndRecord would report it as
    // unknown.
    reader.Preclaim({"$type"});
    visit(reader);
    reader.EndRecord();
    return errors.size() == before;
}

// ---- templates and scenes ----------------------------------------------------------------

namespace {

// The state of building one document. Build may run for many roots, and their open references
// gather in Refs; ResolveRefs must come after the last of them.
struct Builder {
    std::string File;
    std::vector<ContentError>& Errors;
    Scene& Target;
    std::vector<PendingRef> Refs;

    void Fail(const std::string& where, const std::string& msg) { Errors.push_back({File, 0, where, msg}); }
    static std::string Join(const std::string& where, const std::string& member) {
        return where.empty() ? member : where + "." + member;
    }

    // Two numbers leave z at 0. `out` is written only after all elements have been checked, so a
    // false result changes nothing.
    static bool Vec3(const json& j, glm::vec3& out) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
        for (auto& e : j)
            if (!e.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
        return true;
    }

    // A member that is absent leaves the transform alone, so a copy of a template keeps the
    // template's own pose except where the document sets another.
    void ApplyPose(const json& j, GameObject* g, const std::string& where) {
        Transform& t = g->transform();
        if (auto it = j.find("position"); it != j.end()) {
            glm::vec3 p;
            if (Vec3(*it, p))
                t.SetLocalPosition(p);
            else
                Fail(Join(where, "position"), "expected [x, y] or [x, y, z]");
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            glm::vec3 e;
            // A single number turns the object about z, the axis of the 2D play field.
            if (it->is_number())
                t.SetLocalEulerAngles({0, 0, it->get<float>()});
            else if (Vec3(*it, e))
                t.SetLocalEulerAngles(e);
            else
                Fail(Join(where, "rotation"), "expected degrees or [x, y, z]");
        }
        // Vec3 would fill a missing z with 0 and flatten the object, so [2, 3] is applied as (2,
        // 3, 1). A single number scales all three axes.
        if (auto it = j.find("scale"); it != j.end()) {
            glm::vec3 s{1.0f};
            if (it->is_number())
                t.SetLocalScale(glm::vec3(it->get<float>()));
            else if (Vec3(*it, s))
                t.SetLocalScale(it->size() == 2 ? glm::vec3(s.x, s.y, 1.0f) : s);
            else
                Fail(Join(where, "scale"), "expected a number or [x, y, z]");
        }
    }

    // Builds one object (and its children) under `parent` (null: a root of Target).
    GameObject* Build(const json& j, Transform* parent, const std::string& where) {
        // Null comes back only along with a recorded error. LoadPrefab relies on this when it uses
        // the root after finding no errors.
        if (!j.is_object()) {
            Fail(where, "expected an object");
            return nullptr;
        }
        static const std::set<std::string> known = {"name",     "tag",   "layer",      "active",   "position",
                                                    "rotation", "scale", "components", "children", "prefab"};
        for (auto& [key, v] : j.items())
            if (!known.count(key)) Fail(where, "unknown field '" + key + "'");

        GameObject* g = nullptr;
        if (auto it = j.find("prefab"); it != j.end()) {
            if (!it->is_string()) {
                Fail(Join(where, "prefab"), "expected a content path");
                return nullptr;
            }
            // Loading can nest: when the named template uses others, building it comes back here
            // for each of them. Its own errors go to the log, and this document records just the
            // unresolved reference.
            GameObject* tpl = Content::LoadPrefab(it->get<std::string>());
            if (!tpl) {
                Fail(Join(where, "prefab"), "unresolved reference '" + it->get<std::string>() + "'");
                return nullptr;
            }
            // The members read below (name, tag, layer, pose, active) then apply to the copy, not
            // to the shared template.
            g = CopyTemplate(tpl, parent);
            if (j.contains("components") || j.contains("children"))
                Fail(where, "a copy of a template takes no components or children of its own");
        } else {
            g = GameObject::Create(j.value("name", std::string("GameObject")), &Target);
            if (parent) g->transform().SetParent(parent, false);
        }
        if (auto it = j.find("name"); it != j.end() && it->is_string()) g->Name = it->get<std::string>();
        if (auto it = j.find("tag"); it != j.end()) {
            if (it->is_string())
                g->Tag = it->get<std::string>();
            else
                Fail(Join(where, "tag"), "expected a text");
        }
        if (auto it = j.find("layer"); it != j.end()) {
            // Takes a name or a number. Other kinds of value become -1, so that the range check
            // below rejects them too.
            int layer = it->is_string() ? Layers::NameToLayer(it->get<std::string>())
                                        : (it->is_number_integer() ? it->get<int>() : -1);
            if (layer < 0 || layer >= Layers::MAX_LAYERS)
                Fail(Join(where, "layer"), "unknown layer " + it->dump());
            else
                g->Layer = layer;
        }
        ApplyPose(j, g, where);
        if (auto it = j.find("active"); it != j.end()) {
            if (it->is_boolean())
                g->SetActive(it->get<bool>()); // not yet live: no hooks
            else
                Fail(Join(where, "active"), "expected true or false");
        }
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) {
                Fail(Join(where, "components"), "expected a list");
            } else {
                for (size_t i = 0; i < it->size(); ++i)
                    BuildComponent((*it)[i], g, where, i);
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                Fail(Join(where, "children"), "expected a list");
            } else {
                for (size_t i = 0; i < it->size(); ++i)
                    Build((*it)[i], &g->transform(), Join(where, "children[" + std::to_string(i) + "]"));
            }
        }
        return g;
    }

    GameObject* CopyTemplate(GameObject* tpl, Transform* parent);

    void BuildComponent(const json& c, GameObject* g, const std::string& where, size_t i) {
        std::string here = Join(where, "components[" + std::to_string(i) + "]");
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Fail(here, "a component needs a \"type\"");
            return;
        }
        std::string type = c["type"].get<std::string>();
        here += "(" + type + ")";
        // The object already has its Transform, so an entry of that type sets fields on the
        // existing one and creates nothing.
        Component* comp = type == "Transform" ? g->GetTransform() : ComponentRegistry::Create(type);
        if (!comp) {
            Fail(here, "unknown component '" + type + "'");
            return;
        }
        if (comp != g->GetTransform()) g->AddComponentRaw(comp); // not live yet: no hooks
        // Outside a live scene SetEnabled calls no hooks, so the order of this and the reading of
        // the fields does not show.
        if (auto it = c.find("enabled"); it != c.end()) {
            if (it->is_boolean())
                comp->SetEnabled(it->get<bool>());
            else
                Fail(here + ".enabled", "expected true or false");
        }
        // The reader lives only for this component, while the references it finds go into Refs,
        // which the whole document shares.
        JsonReader reader(c, File, here, Errors, &Refs);
        reader.BeginRecord();
        reader.Preclaim({"type", "enabled"});
        comp->Visit(reader);
        reader.EndRecord();
    }

    // Resolves object paths against `root` (a template root) or the scene's roots.
    void ResolveRefs(GameObject* root) {
        for (auto& r : Refs) {
            GameObject* found = nullptr;
            if (root) {
                // In a template, paths start below the root, so the root itself is written as "."
                // or an empty path.
                if (r.Path.empty() || r.Path == ".") {
                    found = root;
                } else if (Transform* t = root->transform().Find(r.Path)) {
                    found = t->GetGameObject();
                }
            } else {
                std::string_view p = r.Path;
                // In a scene the first part names a root: "Field/Goal/Net" looks for a root
                // "Field" and then for "Goal/Net" under it. Without a slash the whole path is the
                // root's name.
                size_t slash = p.find('/');
                std::string_view first = p.substr(0, slash);
                for (Transform* t : Target.Roots()) {
                    if (t->GetGameObject()->Name != first) continue;
                    // Several roots may share a name. When the rest of the path is not under this
                    // one, the search goes on to the next.
                    Transform* hit = slash == std::string_view::npos ? t : t->Find(p.substr(slash + 1));
                    if (hit) {
                        found = hit->GetGameObject();
                        break;
                    }
                }
            }
            if (!found) {
                Fail(r.Field, "unresolved reference '" + r.Path + "'");
                continue;
            }
            // Picks the kind of object the field wants from the one found; null when it has none,
            // for example when a component of that type is missing.
            Object* target = r.Target.Pick(found);
            if (!target) {
                Fail(r.Field, "'" + r.Path + "' has no " + r.Target.TypeName);
                continue;
            }
            JsonReader::Bind(r, *target);
        }
        Refs.clear();
    }
};

GameObject* Builder::CopyTemplate(GameObject* tpl, Transform* parent) {
    return CopyHierarchy(tpl, &Target, parent);
}

// Finds, reads and parses the JSON content file `path` (a `what` for the log). False, logged,
// when it is missing or malformed.
bool LoadDocument(std::string_view path, const char* what, fs::path& file, json& doc) {
    file = Content::Find(path, {".json"});
    std::string text;
    if (file.empty() || !Content::ReadFile(file, text)) {
        Log::Error("{} '{}' not found under {}", what, std::string(path), Content::Root().string());
        return false;
    }
    std::vector<ContentError> errors;
    if (!ParseJson(text, file.string(), doc, errors)) {
        for (auto& e : errors)
            Log::Error("{}", e.ToString());
        return false;
    }
    return true;
}

// A scene document ({"objects": [...]}) built into `scene`, its references resolved.
void BuildScene(const json& doc, const std::string& file, Scene& scene, std::vector<ContentError>& errors) {
    // The shape is checked first, as the rest takes "objects" to be a list.
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        errors.push_back({file, 0, "", "a scene is {\"objects\": [...]}"});
        return;
    }
    for (auto& [key, v] : doc.items())
        if (key != "objects") errors.push_back({file, 0, "", "unknown field '" + key + "'"});
    Builder b{file, errors, scene, {}};
    const json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        b.Build(objects[i], nullptr, "objects[" + std::to_string(i) + "]");
    // Only after all roots are built, so an object may refer to one further down the list.
    b.ResolveRefs(nullptr);
}

// A template document built into `store`, its references resolved; null when it has no root.
GameObject* BuildTemplate(const json& doc, const std::string& file, Scene& store,
                          std::vector<ContentError>& errors) {
    Builder b{file, errors, store, {}};
    GameObject* root = b.Build(doc, nullptr, "");
    // Without a root there is nothing to search, and passing null would look through the scene's
    // roots instead.
    if (root) b.ResolveRefs(root);
    return root;
}

// The components' own rules of the built template (Component::CheckContent), child by child.
void CheckTemplate(const GameObject& object, const std::string& file, std::vector<ContentError>& errors) {
    std::vector<std::string> problems;
    for (const auto& component : object.Components()) {
        // CheckContent appends, so what the previous component left must go first.
        problems.clear();
        component->CheckContent(problems);
        for (std::string& problem : problems)
            errors.push_back({file, 0, object.Name + "/" + component->TypeName(), std::move(problem)});
    }
    for (Transform* child : object.transform().Children())
        CheckTemplate(*child->GetGameObject(), file, errors);
}

} // namespace

GameObject* AssetLoader<GameObject>::Load(const std::string& path) {
    return Content::LoadPrefab(path);
}

// Returns the shared template, not a copy; Build copies it before changing anything. Null when the
// file is missing or holds any error, and as failures are not cached, a later call reads the file
// again.
GameObject* Content::LoadPrefab(std::string_view path) {
    std::string key(path);
    auto& cache = PrefabCache();
    if (auto it = cache.find(key); it != cache.end()) {
        // An entry whose template is gone falls through and is built anew.
        if (GameObject* g = it->second.Get()) return g;
    }
    fs::path file;
    json doc;
    if (!LoadDocument(path, "template", file, doc)) return nullptr;
    std::vector<ContentError> errors;
    GameObject* root = BuildTemplate(doc, file.string(), World::Current().TemplateScene(), errors);
    if (!errors.empty()) {
        for (auto& e : errors)
            Log::Error("{}", e.ToString());
        // One error rejects the whole template, so what was built so far must not stay behind in
        // the template scene.
        if (root) World::Current().DestroyImmediate(root);
        return nullptr;
    }
    // A template without a name takes that of its file: "Prefabs/Ball" becomes "Ball". No errors
    // means there is a root, so it needs no check.
    if (auto it = doc.find("name"); it == doc.end()) root->Name = fs::path(key).filename().string();
    cache[key] = Ref<GameObject>(root);
    return root;
}

// On errors the objects that could be built stay in `scene`. False therefore does not mean it is
// empty, and clearing it is up to the caller.
bool Content::ReadScene(std::string_view path, Scene& scene) {
    fs::path file;
    json doc;
    if (!LoadDocument(path, "scene", file, doc)) return false;
    std::vector<ContentError> errors;
    BuildScene(doc, file.string(), scene, errors);
    for (auto& e : errors)
        Log::Error("{}", e.ToString());
    return errors.empty();
}

namespace {

// A skeleton must parse, and every sprite its skins show must load.
void ValidateSkeleton(const std::string& text, const std::string& path, const std::string& file,
                      std::vector<ContentError>& errors) {
    std::string error;
    // Null when the text cannot be read, with the reason in `error`.
    auto data = SkeletonData::Parse(text, path, error);
    if (!data) {
        errors.push_back({file, 0, "", "not a valid skeleton: " + error});
        return;
    }
    for (const SkinData& skin : data->Skins)
        for (const auto& [slot, attachments] : skin.Attachments)
            for (const auto& [name, attachment] : attachments) {
                // Resolving loads the sprite, so this finds a wrong path without drawing the
                // skeleton. The error names skin, slot and attachment to lead to the entry.
                if (AssetRef<Sprite>(attachment.Sprite).Resolve()) continue;
                errors.push_back(
                    {file, 0, "skins." + skin.Name + "." + data->Slots[slot].Name + "." + name + ".sprite",
                     "unresolved reference '" + attachment.Sprite + "'"});
            }
}

} // namespace

// Goes through the folder and appends to `errors`; a bad file does not keep the others from being
// checked.
void Content::ValidateAll(std::vector<ContentError>& errors) {
    std::error_code ec;
    if (!fs::is_directory(Root(), ec)) {
        errors.push_back({Root().string(), 0, "", "content folder missing"});
        return;
    }
    std::string captured;
    for (auto& entry : fs::recursive_directory_iterator(Root(), ec)) {
        if (!entry.is_regular_file()) continue;
        const fs::path ext = entry.path().extension();
        fs::path rel = fs::relative(entry.path(), Root());
        // Rebuilds the name content uses: "Prefabs/Ball.json" becomes "Prefabs/Ball", with forward
        // slashes on every platform.
        std::string path = (rel.parent_path() / rel.stem()).generic_string();
        // Pictures are decoded only when drawn: here every one is decoded, so a broken one
        // shows now and not in the middle of a match.
        if (ext == ".svg" || ext == ".png") {
            Sprite::Validate(path, errors);
            continue;
        }
        if (ext != ".json") continue;
        std::string text;
        json doc;
        ReadFile(entry.path(), text);
        if (!ParseJson(text, entry.path().string(), doc, errors)) continue;
        std::string top = rel.begin()->string();
        // A "$type" decides before the folder does, so a data file may lie anywhere.
        if (doc.is_object() && doc.contains("$type")) {
            auto name = doc["$type"].is_string() ? doc["$type"].get<std::string>() : std::string();
            auto it = DataValidators().find(name);
            if (it == DataValidators().end())
                errors.push_back({entry.path().string(), 0, "$type", "unknown data type '" + name + "'"});
            else
                it->second(path, errors);
        } else if (top == "Scenes") {
            // The scratch scene ends with this block and takes the checked objects with it.
            // Templates the document uses are still loaded through LoadPrefab and stay cached.
            Scene scratch(path, Scene::Kind::Templates);
            BuildScene(doc, entry.path().string(), scratch, errors);
        } else if (top == "Prefabs") {
            Scene scratch(path, Scene::Kind::Templates);
            // The components' own rules are checked after BuildTemplate has bound the references,
            // as a rule may depend on them.
            if (GameObject* root = BuildTemplate(doc, entry.path().string(), scratch, errors))
                CheckTemplate(*root, entry.path().string(), errors);
        } else if (top == "Skeletons") {
            ValidateSkeleton(text, path, entry.path().string(), errors);
        } else {
            // Other JSON (sprite settings beside their pictures) is read by its own loader.
            continue;
        }
    }
}

} // namespace engine

#pragma once
// A reference by content path ("Prefabs/Enemy/Small01", "Sprites/Ship/ship01") to a loaded
// asset. The asset type says how it is loaded: AssetLoader<T>::Load(path) returns the cached
// asset or null (and logs which path was missing).
#include <string>

namespace engine {

class AssetRefBase {
public:
    std::string Path;
    virtual ~AssetRefBase() = default;
    // Loads what Path names; false when it is missing or broken.
    virtual bool Resolve() = 0;
    // Whether Path names an object template (built on first use when a scene defers them).
    virtual bool IsTemplate() const { return false; }
    bool IsSet() const { return !Path.empty(); }
};

template <class T> struct AssetLoader; // specialised per asset type: static T* Load(const std::string&)

class GameObject;
// Object templates ("Prefabs/...") come from the content reader's template store.
template <> struct AssetLoader<GameObject> { static GameObject* Load(const std::string& path); };

template <class T> class AssetRef : public AssetRefBase {
public:
    AssetRef() = default;
    explicit AssetRef(std::string path) { Path = std::move(path); }
    T* Get() const {
        if (!_ptr && !Path.empty()) _ptr = AssetLoader<T>::Load(Path);
        return _ptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Resolve() override {
        _ptr = Path.empty() ? nullptr : AssetLoader<T>::Load(Path);
        return _ptr != nullptr;
    }
    // Points at an asset made in code (tests, generated content).
    void Set(T* asset, std::string path = {}) {
        _ptr = asset;
        Path = std::move(path);
    }

    bool IsTemplate() const override;

private:
    mutable T* _ptr = nullptr;
};

template <class T> bool AssetRef<T>::IsTemplate() const {
    return false;
}
template <> inline bool AssetRef<GameObject>::IsTemplate() const {
    return true;
}

} // namespace engine

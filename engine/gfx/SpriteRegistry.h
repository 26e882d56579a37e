// Name -> sprite lookup with lazily-run generators. A picture is drawn the
// first time someone asks for it and cached, so registering hundreds of
// generated pictures costs nothing at start-up.
#pragma once

#include <condition_variable>
#include <functional>
#include <set>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Sprite.h"

namespace engine {

class SpriteRegistry {
public:
    // Receives the full requested name; returns nothing when it cannot make it.
    using Generator = std::function<std::optional<Sprite>(std::string_view name)>;

    // Generator for exactly one name (listed by Names()).
    void Register(std::string name, Generator gen);
    // Generator for every name starting with prefix (not listed by Names(),
    // since the set is open). The longest matching prefix wins.
    void RegisterPrefix(std::string prefix, Generator gen);
    // Pictures made ahead of time, asked before the generator of an exactly
    // registered name; a miss (nothing returned) falls back to the generator.
    // An empty store switches this off.
    using Store = std::function<std::optional<Sprite>(std::string_view name)>;
    void SetStore(Store store);
    // Makes a picture ahead from the store, on any thread, and caches it (a
    // picture already made is left as it is). Its bitmap, for a caller that
    // holds it until it is shown; null when the store lacks the name or it
    // is being made elsewhere. A Find of it meanwhile waits for it rather
    // than making it twice.
    std::shared_ptr<const Bitmap> Prepare(std::string_view name);
    // A ready-made sprite; replaces any earlier one of that name.
    const Sprite* Add(Sprite sprite);

    // The sprite, generating it on first use; nullptr for an unknown name or
    // a generator that failed (the failure is remembered, not retried).
    const Sprite* Find(std::string_view name);
    // True when Find would try to produce the name (without generating).
    bool Has(std::string_view name) const;
    bool IsCached(std::string_view name) const;

    // Every exactly registered or added name, sorted.
    std::vector<std::string> Names() const;
    // Drops generated pictures (generators stay); pointers from Find die.
    void ClearCache();
    // Drops every generator, picture and the store.
    void Clear();
    // Drops the generated pictures nothing else holds (no image or renderer
    // keeps a copy); they are made again when next asked for. With
    // onlyUntouched, a picture looked up since the previous call stays too
    // (a skeleton finds its parts every frame without holding them). Returns
    // how many went.
    size_t ReleaseUnused(bool onlyUntouched = false);
    // The cached picture of that name, without generating it; nullptr when
    // it is not made.
    const Sprite* Cached(std::string_view name) const;
    size_t CachedCount() const;
    // Bytes of pixels the cached pictures hold (a bitmap shared by several
    // sprites counted once).
    size_t CachedBytes() const;

    // The registry the game uses.
    static SpriteRegistry& Global();

private:
    const Generator* GeneratorFor(std::string_view name) const;

    mutable std::recursive_mutex mutex_;
    std::condition_variable_any prepared_;
    std::set<std::string, std::less<>> preparing_;  // names Prepare is making now
    Store store_;
    std::map<std::string, Generator, std::less<>> exact_;
    std::map<std::string, Generator, std::less<>> prefix_;
    struct Entry {
        std::unique_ptr<Sprite> sprite;  // null = failed
        bool touched = true;             // looked up since the last release
    };
    std::map<std::string, Entry, std::less<>> cache_;
};

}  // namespace engine

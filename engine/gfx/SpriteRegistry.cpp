#include "engine/gfx/SpriteRegistry.h"

#include "engine/core/FreeLater.h"
#include "engine/core/ProcessState.h"
#include "engine/core/UnusedResources.h"

namespace engine {

namespace {
// Pictures this big are freed on FreeLater's thread (a 200 x 200 icon is 160 kB).
constexpr size_t kFreedApartBytes = 128 * 1024;
const ProcessState::Registrar kResetSprites{ProcessState::Stage::Content, [] { SpriteRegistry::Global().Clear(); }};
const UnusedResources::Registrar kSweepSprites{[](UnusedResources::Sweep sweep) {
    return SpriteRegistry::Global().ReleaseUnused(sweep == UnusedResources::Sweep::Idle);
}};
}  // namespace

void SpriteRegistry::Clear() {
    std::lock_guard lock(mutex_);
    exact_.clear();
    prefix_.clear();
    cache_.clear();
    store_ = nullptr;
}

void SpriteRegistry::SetStore(Store store) {
    std::lock_guard lock(mutex_);
    store_ = std::move(store);
}

void SpriteRegistry::Register(std::string name, Generator gen) {
    std::lock_guard lock(mutex_);
    cache_.erase(name);
    exact_[std::move(name)] = std::move(gen);
}

void SpriteRegistry::RegisterPrefix(std::string prefix, Generator gen) {
    std::lock_guard lock(mutex_);
    // Cached failures under this prefix may now succeed.
    for (auto it = cache_.lower_bound(prefix); it != cache_.end() && it->first.starts_with(prefix);)
        it = it->second.sprite ? std::next(it) : cache_.erase(it);
    prefix_[std::move(prefix)] = std::move(gen);
}

const Sprite* SpriteRegistry::Add(Sprite sprite) {
    std::lock_guard lock(mutex_);
    std::string name = sprite.name;
    auto& slot = cache_[name];
    slot.sprite = std::make_unique<Sprite>(std::move(sprite));
    slot.touched = true;
    exact_.try_emplace(name, Generator{});
    return slot.sprite.get();
}

std::shared_ptr<const Bitmap> SpriteRegistry::Prepare(std::string_view name) {
    Store store;
    {
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(name); it != cache_.end() && it->second.sprite) return it->second.sprite->bitmap;
        auto gen = exact_.find(name);
        if (!store_ || gen == exact_.end() || !gen->second || preparing_.contains(name)) return nullptr;
        store = store_;
        preparing_.emplace(name);
    }
    std::optional<Sprite> made = store(name);  // the slow part, with the registry free
    std::lock_guard lock(mutex_);
    preparing_.erase(preparing_.find(name));
    prepared_.notify_all();
    if (!made || !made->bitmap) return nullptr;
    made->name = std::string(name);
    auto [it, inserted] = cache_.try_emplace(std::string(name));
    if (!it->second.sprite) {
        it->second.sprite = std::make_unique<Sprite>(std::move(*made));
        it->second.touched = false;  // made ahead, not yet asked for
    }
    return it->second.sprite->bitmap;
}

const SpriteRegistry::Generator* SpriteRegistry::GeneratorFor(std::string_view name) const {
    if (auto it = exact_.find(name); it != exact_.end() && it->second) return &it->second;
    const Generator* best = nullptr;
    size_t bestLen = 0;
    for (const auto& [p, g] : prefix_)
        if (name.starts_with(p) && p.size() >= bestLen) best = &g, bestLen = p.size();
    return best;
}

const Sprite* SpriteRegistry::Find(std::string_view name) {
    std::unique_lock lock(mutex_);
    // A name being made elsewhere is waited for, not made twice.
    prepared_.wait(lock, [&] { return !preparing_.contains(name); });
    if (auto it = cache_.find(name); it != cache_.end()) {
        it->second.touched = true;
        return it->second.sprite.get();
    }
    const Generator* found = GeneratorFor(name);
    if (!found) return nullptr;
    // Decoding or drawing runs with the registry free, so a worker making
    // another picture ahead is not held up behind it (nor this behind that).
    // Copies, since a Register meanwhile may replace the originals.
    const Generator gen = *found;
    const Store store = store_ && exact_.contains(name) ? store_ : Store{};
    auto marked = preparing_.emplace(name).first;
    lock.unlock();
    std::optional<Sprite> made;
    try {
        if (store) made = store(name);
        if (!made || !made->bitmap) made = gen(name);
    } catch (...) {
        lock.lock();
        preparing_.erase(marked);
        prepared_.notify_all();
        throw;
    }
    std::unique_ptr<Sprite> sprite;
    if (made && made->bitmap) {
        made->name = std::string(name);
        sprite = std::make_unique<Sprite>(std::move(*made));
    }
    lock.lock();
    preparing_.erase(marked);
    prepared_.notify_all();
    auto [it, inserted] = cache_.try_emplace(std::string(name));
    // A picture added under this name meanwhile is newer than the one made here.
    if (inserted || !it->second.sprite) it->second.sprite = std::move(sprite);
    it->second.touched = true;
    return it->second.sprite.get();
}

bool SpriteRegistry::Has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(name); it != cache_.end()) return it->second.sprite != nullptr;
    return GeneratorFor(name) != nullptr;
}

bool SpriteRegistry::IsCached(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(name);
    return it != cache_.end() && it->second.sprite;
}

const Sprite* SpriteRegistry::Cached(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(name);
    return it != cache_.end() ? it->second.sprite.get() : nullptr;
}

std::vector<std::string> SpriteRegistry::Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(exact_.size());
    for (const auto& [n, g] : exact_) out.push_back(n);
    return out;
}

void SpriteRegistry::ClearCache() {
    std::lock_guard lock(mutex_);
    // Added sprites have no generator to bring them back: keep those.
    for (auto it = cache_.begin(); it != cache_.end();) {
        auto gen = exact_.find(it->first);
        bool addedOnly = gen != exact_.end() && !gen->second;
        it = addedOnly ? std::next(it) : cache_.erase(it);
    }
}

size_t SpriteRegistry::ReleaseUnused(bool onlyUntouched) {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        Entry& e = it->second;
        auto gen = exact_.find(it->first);
        bool addedOnly = gen != exact_.end() && !gen->second;
        // Failed names stay remembered; a picture sharing its bitmap stays too.
        bool unused = e.sprite && e.sprite->bitmap && e.sprite->bitmap.use_count() == 1;
        bool keep = addedOnly || !unused || (onlyUntouched && e.touched);
        e.touched = false;
        if (keep) {
            ++it;
        } else {
            // A big picture's pages go back to the system one by one: off this thread.
            if (e.sprite && e.sprite->bitmap->pixels.size() * sizeof(Pixel) >= kFreedApartBytes)
                FreeLater::Hand(std::move(e.sprite->bitmap));
            it = cache_.erase(it);
            ++n;
        }
    }
    return n;
}

size_t SpriteRegistry::CachedCount() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& [k, v] : cache_) n += v.sprite != nullptr;
    return n;
}

size_t SpriteRegistry::CachedBytes() const {
    std::lock_guard lock(mutex_);
    std::set<const Bitmap*> seen;
    size_t bytes = 0;
    for (const auto& [k, v] : cache_)
        if (v.sprite && v.sprite->bitmap && seen.insert(v.sprite->bitmap.get()).second)
            bytes += v.sprite->bitmap->pixels.size() * sizeof(Pixel);
    return bytes;
}

SpriteRegistry& SpriteRegistry::Global() {
    // The freeing thread comes first, so it outlives the registry at exit.
    static const bool freerStarted = (FreeLater::Start(), true);
    (void)freerStarted;
    static SpriteRegistry registry;
    return registry;
}

}  // namespace engine

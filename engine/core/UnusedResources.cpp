#include "engine/core/UnusedResources.h"

#include <atomic>
#include <mutex>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
struct Caches {
    std::mutex mutex;
    std::vector<UnusedResources::Release> releases;
};
Caches& All() {
    static Caches caches;
    return caches;
}
std::atomic<bool> g_trimOwed{false};
}  // namespace

void UnusedResources::Add(Release release) {
    Caches& c = All();
    std::lock_guard lock(c.mutex);
    c.releases.push_back(std::move(release));
}

size_t UnusedResources::Run(Sweep sweep) {
    // The caches run on a copy, outside the lock (a release may register
    // another); the copy keeps its storage between sweeps, so a sweep of the
    // frame loop allocates nothing. A sweep started from inside a release
    // copies afresh.
    thread_local std::vector<Release> kept;
    thread_local bool running = false;
    std::vector<Release> fresh;
    std::vector<Release>& releases = running ? fresh : kept;
    {
        Caches& c = All();
        std::lock_guard lock(c.mutex);
        releases = c.releases;
    }
    const bool outer = !running;
    running = true;
    size_t released = 0;
    for (const Release& r : releases) released += r(sweep);
    if (outer) running = false;
    if (sweep == Sweep::SceneChange) {
        if (released > 0) g_trimOwed = true;
    } else if (released > 0 || g_trimOwed) {
        Trim();
    }
    return released;
}

bool UnusedResources::TrimOwed() { return g_trimOwed; }

void UnusedResources::Trim() {
    g_trimOwed = false;
#if defined(__GLIBC__)
    // Big pictures and clips live in their own mappings and go back at once;
    // the trim returns what smaller ones left in the heap.
    malloc_trim(0);
#endif
}

}  // namespace engine

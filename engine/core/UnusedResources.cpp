#include "engine/core/UnusedResources.h"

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
}  // namespace

void UnusedResources::Add(Release release) {
    Caches& c = All();
    std::lock_guard lock(c.mutex);
    c.releases.push_back(std::move(release));
}

size_t UnusedResources::Run(Sweep sweep) {
    std::vector<Release> releases;
    {
        Caches& c = All();
        std::lock_guard lock(c.mutex);
        releases = c.releases;
    }
    size_t released = 0;
    for (const Release& r : releases) released += r(sweep);
#if defined(__GLIBC__)
    // Big pictures and clips live in their own mappings and go back at once;
    // the trim returns what smaller ones left in the heap.
    if (released > 0) malloc_trim(0);
#endif
    return released;
}

}  // namespace engine

// Big buffers let go inside a frame are destroyed on a thread of their own:
// giving tens of megabytes of pictures back to the system page by page would
// stall the frame that dropped them (a scene change drops a whole scene's).
#pragma once

#include <memory>

namespace engine {

class FreeLater {
public:
    // Starts the thread ahead, so that handing over inside a frame allocates nothing.
    static void Start();
    // Takes an owner of the object; if it was the last, the object is
    // destroyed soon after, off the calling thread (at once, here, when a
    // great many are already waiting).
    static void Hand(std::shared_ptr<const void> item);
    // Until everything handed over so far is destroyed (benchmarks reading the heap, tests).
    static void Wait();
};

}  // namespace engine

// Score tables: any content gives a best record, and a result added afterwards is kept.
#include <cstdlib>

#include "engine/base/ref_counted.h"
#include "engine/scene/node.h"
#include "scoring/high_scores_layer.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeInput("scoreabc.plist", data, size);
    HighScoresLayer::getMaxRecord("abc", true);
    HighScoresLayer::getMaxRecord("abc", false);
    {
        // The block ends this reference to the parent before the pool is drained below.
        engine::RefPtr<engine::Node> parent(engine::Node::create());
        // With true the lowest value is the best, so -1e30 is meant to outrank ordinary results
        // already in the file. The comparison below is exact: the float must come back unchanged.
        HighScoresLayer::insertar(parent.get(), "abc", -1e30f, true, "%.1f", "Best", "", 5, engine::Color3B::WHITE,
                                  engine::Vec2(0, 0));
    }
    if (HighScoresLayer::getMaxRecord("abc", true) != -1e30f) std::abort();
    engine::ReleasePool::drain();
    return 0;
}

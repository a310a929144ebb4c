#pragma once
// Groups a frame's quads into as few draw calls as painter's order allows. Quads wholly outside
// the cull rectangle are dropped. A run of quads (one drawQuads call) joins the last batch of
// its texture and blend mode; with reordering on it may also join an earlier such batch when no
// batch drawn in between overlaps it, since moving it there changes no pixel.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

// The upright box around a quad's corners.
Rect boundsOf(const Quad& quad);

class QuadBatcher {
public:
    // 16-bit indices (all WebGL 1 guarantees) address 65536 vertices.
    static constexpr std::size_t MAX_QUADS_PER_BATCH = 16384;

    struct Batch {
        const Texture* texture = nullptr;
        BlendMode blend = BlendMode::PREMULTIPLIED;
        std::vector<Quad> quads;
        Rect bounds;             // union of `runs`
        std::vector<Rect> runs;  // bounding boxes of the runs in this batch
    };

    void setReordering(bool enabled) { reordering_ = enabled; }
    void setCullRect(const Rect& rect) { cull_ = rect; }
    void add(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count);
    bool references(const Texture* texture) const;
    bool empty() const { return used_ == 0; }
    // Hands the batches over in drawing order and starts afresh (buffers are kept for reuse).
    void drain(const std::function<void(const Batch&)>& draw);

private:
    std::size_t findBatch(const Texture* texture, BlendMode blend, const Rect& run, std::size_t count);
    void append(std::size_t batch, const Quad* quads, std::size_t count, const Rect& run);

    std::vector<Batch> batches_;
    std::size_t used_ = 0;
    Rect cull_;
    bool reordering_ = true;
    std::vector<Quad> visible_;
};

}  // namespace engine

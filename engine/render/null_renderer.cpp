#include "engine/render/renderer.h"

namespace engine {

// Consecutive quads with the same texture and blend mode form one batch, as a real renderer's
// draw call would.
void NullRenderer::drawQuads(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count) {
    if (count == 0) return;
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().blend != blend)
        batches_.push_back(Batch{texture, blend, {}});
    batches_.back().quads.insert(batches_.back().quads.end(), quads, quads + count);
    quadCount_ += count;
}

}  // namespace engine

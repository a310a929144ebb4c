/*
 * Each call to add is culled quad by quad, cut into pieces that fit a batch, and each piece goes
 * to the slot findBatch picks, where append stores it. Slots below used_ are the frame's batches
 * in drawing order; those from used_ on are emptied ones waiting for reuse. drain hands out the
 * live slots and sets used_ back to zero.
 */
#include "engine/render/quad_batcher.h"

#include <algorithm>

namespace engine {

namespace {

// How many batches back a run may travel; bounds the work per run.
constexpr std::size_t LOOKBACK = 32;

// Shared area, not just a shared edge: quads that only touch cover different pixels.
bool overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool overlaps(const QuadBatcher::Batch& batch, const Rect& run) {
    // The union may span gaps: runs at x 0..10 and 90..100 give bounds 0..100, so a run at 40..50
    // passes here yet meets neither.
    if (!overlap(batch.bounds, run)) return false;
    return std::any_of(batch.runs.begin(), batch.runs.end(), [&run](const Rect& r) { return overlap(r, run); });
}

}  // namespace

Rect boundsOf(const Quad& quad) {
    float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
    for (const QuadVertex& v : quad.corners) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void QuadBatcher::add(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count) {
    visible_.clear();
    Rect run;
    for (std::size_t i = 0; i < count; ++i) {
        Rect box = boundsOf(quads[i]);
        if (!overlap(box, cull_)) continue;
        run = visible_.empty() ? box : run.unionWith(box);
        visible_.push_back(quads[i]);
    }
    for (std::size_t done = 0; done < visible_.size();) {
        std::size_t take = std::min(visible_.size() - done, MAX_QUADS_PER_BATCH);
        // 40000 visible quads go as 16384, 16384 and 7232. Each piece carries the whole call's
        // box, which may block a move but never permits a wrong one.
        append(findBatch(texture, blend, run, take), visible_.data() + done, take, run);
        done += take;
    }
}

std::size_t QuadBatcher::findBatch(const Texture* texture, BlendMode blend, const Rect& run, std::size_t count) {
    std::size_t reach = reordering_ ? std::min(used_, LOOKBACK) : std::min<std::size_t>(used_, 1);
    for (std::size_t back = 1; back <= reach; ++back) {
        const Batch& b = batches_[used_ - back];
        // Tested before the overlap: joining puts the run after this batch's own quads, so
        // covering them keeps the order.
        if (b.texture == texture && b.blend == blend && b.quads.size() + count <= MAX_QUADS_PER_BATCH) {
            return used_ - back;
        }
        if (overlaps(b, run)) break;
    }
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& fresh = batches_[used_];
    fresh.texture = texture;
    fresh.blend = blend;
    return used_++;
}

void QuadBatcher::append(std::size_t batch, const Quad* quads, std::size_t count, const Rect& run) {
    Batch& b = batches_[batch];
    // No runs means a new or reused slot, whose bounds may still be an earlier frame's.
    b.bounds = b.runs.empty() ? run : b.bounds.unionWith(run);
    b.runs.push_back(run);
    b.quads.insert(b.quads.end(), quads, quads + count);
}

bool QuadBatcher::references(const Texture* texture) const {
    for (std::size_t i = 0; i < used_; ++i) {
        if (batches_[i].texture == texture) return true;
    }
    return false;
}

void QuadBatcher::drain(const std::function<void(const Batch&)>& draw) {
    for (std::size_t i = 0; i < used_; ++i) {
        draw(batches_[i]);
        batches_[i].quads.clear();
        batches_[i].runs.clear();
    }
    used_ = 0;
}

}  // namespace engine

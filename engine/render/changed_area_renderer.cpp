/*
 * Records a frame's quads and clips instead of drawing them at once, compares the record with that
 * of the frame before, and replays it to the target within the area that differs. Calls run from
 * beginFrame() through the quads and clips to endFrame(), which compares, replays and makes the
 * record the new reference. If nothing differs, the target is not called. endFrame() may instead
 * set again_, so that the frame is recorded a second time.
 */
#include "engine/render/changed_area_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/render/quad_batcher.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// A pixel on each side beyond the runs' boxes, against any doubt at their edges.
constexpr float MARGIN = 1;

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
}

bool isEmpty(const Rect& r) { return r.size.width <= 0 || r.size.height <= 0; }

// The texels the quads sample, a texel wider on each side for linear filtering; all of them
// for a quad that repeats the texture.
Rect sampledTexels(const Texture& texture, const Quad* quads, std::size_t count) {
    const auto width = static_cast<float>(texture.getPixelsWide()), height = static_cast<float>(texture.getPixelsHigh());
    // Reads the first quad without a check, so count must be at least 1; drawQuads() sees to that.
    float u0 = quads[0].corners[0].u, u1 = u0, v0 = quads[0].corners[0].v, v1 = v0;
    for (std::size_t i = 0; i < count; ++i) {
        for (const QuadVertex& corner : quads[i].corners) {
            u0 = std::min(u0, corner.u);
            u1 = std::max(u1, corner.u);
            v0 = std::min(v0, corner.v);
            v1 = std::max(v1, corner.v);
        }
    }
    if (u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1) return Rect(-1, -1, width + 2, height + 2);
    // u from 0.25 to 0.5 on a 256 wide texture covers texels 64 to 128, returned as 63 to 129.
    return Rect(u0 * width - 1, v0 * height - 1, (u1 - u0) * width + 2, (v1 - v0) * height + 2);
}

}  // namespace

void ChangedAreaRenderer::beginFrame(Size framePixels, Color4F clearColor) {
    next_.size = framePixels;
    next_.clear = clearColor;
    next_.runs.clear();
    next_.quads.clear();
    next_.clips.clear();
    next_.textures.clear();
    next_.texturesChanged = false;
}

void ChangedAreaRenderer::noteTexture(const Run& run) {
    if (!run.texture) return;
    for (const Used& used : next_.textures) {
        if (used.texture != run.texture) continue;
        // Replay draws each run with the texture as it is at the end. If it changed after an
        // earlier run was recorded, that run's quads may no longer match it.
        if (used.version != run.version || used.paramsVersion != run.paramsVersion) next_.texturesChanged = true;
        return;
    }
    next_.textures.push_back({run.texture, run.version, run.paramsVersion});
}

void ChangedAreaRenderer::drawQuads(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count) {
    if (count == 0) return;
    Run run;
    run.blend = blend;
    run.texture = texture;
    if (texture) {
        run.version = texture->version();
        run.paramsVersion = texture->paramsVersion();
        run.steadySince = texture->steadySince(sampledTexels(*texture, quads, count));
    }
    run.first = next_.quads.size();
    run.count = count;
    run.clipped = !next_.clips.empty();
    if (run.clipped) run.clip = next_.clips.back();
    noteTexture(run);
    next_.quads.insert(next_.quads.end(), quads, quads + count);
    next_.runs.push_back(run);
}

void ChangedAreaRenderer::pushClip(const Rect& framePixels) {
    Run run;
    run.kind = Kind::PUSH_CLIP;
    run.clip = framePixels;
    next_.runs.push_back(run);
    // The run keeps the rectangle as given, for the target; the stack keeps what is left inside
    // the outer clips. 50..150 pushed inside 0..100 leaves 50..100.
    next_.clips.push_back(next_.clips.empty() ? framePixels : intersection(next_.clips.back(), framePixels));
}

void ChangedAreaRenderer::popClip() {
    Run run;
    run.kind = Kind::POP_CLIP;
    next_.runs.push_back(run);
    if (!next_.clips.empty()) next_.clips.pop_back();
}

// A texture that changed in between still draws the same where none of its changes went. Its
// versions come from one counter for all textures, so a texture made where a freed one was
// cannot pass for it: its texels are steady only since it was made.
bool ChangedAreaRenderer::alike(const Frame& a, const Run& x, const Frame& b, const Run& y) {
    const bool sameClip = x.clip.origin.x == y.clip.origin.x && x.clip.origin.y == y.clip.origin.y &&
                          x.clip.size.width == y.clip.size.width && x.clip.size.height == y.clip.size.height;
    // With x recorded at version 7 and y at 9, texels last changed at 5 are still the same;
    // changed at 8, they are not.
    const bool samePixels = x.version == y.version || y.steadySince <= x.version;
    if (x.kind != y.kind || x.blend != y.blend || x.clipped != y.clipped || !sameClip || x.texture != y.texture ||
        !samePixels || x.paramsVersion != y.paramsVersion || x.count != y.count)
        return false;
    // Clip runs have no quads, so they stop at the count. Comparing bytes can call equal values
    // different, as with 0 and -0, which only costs a redraw.
    return x.count == 0 || std::memcmp(&a.quads[x.first], &b.quads[y.first], x.count * sizeof(Quad)) == 0;
}

// Skips the runs alike at the start and at the end of both frames and boxes in the rest. From A B
// C to A X C, only B and X count.
Rect ChangedAreaRenderer::changedArea() {
    const Rect frame(0, 0, next_.size.width, next_.size.height);
    whole_ = !haveLast_ || last_.size != next_.size || !(last_.clear == next_.clear);
    if (whole_) return frame;
    const std::vector<Run>&before = last_.runs, &after = next_.runs;
    std::size_t start = 0;
    while (start < before.size() && start < after.size() && alike(last_, before[start], next_, after[start])) ++start;
    std::size_t end = 0;  // alike runs at the end, after `start`
    // Stops short of the runs matched from the start, so none is matched twice: from A A to A, the
    // second A counts as removed.
    while (end < before.size() - start && end < after.size() - start &&
           alike(last_, before[before.size() - 1 - end], next_, after[after.size() - 1 - end]))
        ++end;

    bool any = false;
    Rect area;
    const auto cover = [&any, &area](const Frame& frameRuns, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const Run& run = frameRuns.runs[i];
            for (std::size_t q = 0; q < run.count; ++q) {
                Rect box = boundsOf(frameRuns.quads[run.first + q]);
                if (run.clipped) box = intersection(box, run.clip);
                if (isEmpty(box)) continue;
                area = any ? area.unionWith(box) : box;
                any = true;
            }
        }
    };
    // Where the old quads were must be repainted as well as where the new ones are.
    cover(last_, start, before.size() - end);
    cover(next_, start, after.size() - end);
    if (!any) return {};
    // Rounded outward to whole pixels: 10.4..20.2 grows to 9.4..21.2 and then to 9..22.
    const float x0 = std::floor(area.minX() - MARGIN), y0 = std::floor(area.minY() - MARGIN);
    const float x1 = std::ceil(area.maxX() + MARGIN), y1 = std::ceil(area.maxY() + MARGIN);
    const Rect drawn = intersection(Rect(x0, y0, x1 - x0, y1 - y0), frame);
    whole_ = drawn.size == frame.size;
    return whole_ ? frame : drawn;
}

void ChangedAreaRenderer::replay() {
    if (whole_) {
        target_.beginFrame(next_.size, next_.clear);
    } else {
        target_.beginFrameWithin(next_.size, next_.clear, drawn_);
    }
    // All runs are replayed, since unchanged quads may also lie in the area being redrawn.
    for (const Run& run : next_.runs) {
        switch (run.kind) {
        case Kind::QUADS:
            target_.drawQuads(run.texture, run.blend, &next_.quads[run.first], run.count);
            break;
        case Kind::PUSH_CLIP:
            target_.pushClip(run.clip);
            break;
        case Kind::POP_CLIP:
            target_.popClip();
            break;
        }
    }
    target_.endFrame();
}

// A second visit finds the glyphs in place, so its quads and textures agree.
void ChangedAreaRenderer::endFrame() {
    // Not true twice in a row, so a texture that changes on the second visit too cannot hold up
    // the frame for ever.
    again_ = next_.texturesChanged && !again_;
    // last_ stays as it was, so the second visit is still compared with the last frame finished.
    if (again_) return;
    drawn_ = changedArea();
    if (!isEmpty(drawn_)) replay();
    // Only after the replay, which reads next_.
    std::swap(last_, next_);
    haveLast_ = true;
}

}  // namespace engine

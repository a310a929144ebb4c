/*
 * Walks a TrueType font's tables and, on request, single glyph outlines with bounds-checked reads,
 * so damage is found before a rasteriser follows the same offsets. A bounded view of the bytes
 * does the reading: a bad read yields 0 and records the first reason in a shared slot, which the
 * checks test before they rely on what they read. The constructor checks the tables in order,
 * headers first, since the glyph count and location format they give size the later checks.
 * Outline checks then recurse through components, with a second slot for their damage and a cached
 * result per glyph, so one bad glyph does not refuse the font.
 */
#include "engine/render/font_check.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

constexpr std::size_t kLargestFont = std::size_t(64) << 20;  // stb_truetype's offsets are ints
constexpr int kDeepestComponents = 8;                        // levels of composite glyphs within composites
constexpr std::uint64_t kMostOutlinePoints = 1 << 20;        // of one glyph, components included
constexpr int kSmallestEm = 16, kLargestEm = 16384;          // the range fonts may declare

// A part of the font file. A read outside it reads 0 and marks the font (or the outline being
// checked) damaged, so that the checks below can read exactly what the rasteriser reads without
// testing every offset.
class Region {
public:
    Region(const std::uint8_t* data, std::size_t size, const char** problem, const char* name)
        : data_(data), size_(size), problem_(problem), name_(name) {}

    std::size_t size() const { return size_; }
    // The same bytes, with damage found in them marked in `problem`.
    Region reportingTo(const char** problem) const { return Region(data_, size_, problem, name_); }
    // Compares without adding `at` and `count`, so huge values cannot wrap round: with 10 bytes,
    // at 8 and count 4, it tests 4 <= 2 and answers false.
    bool has(std::uint64_t at, std::uint64_t count) const { return at <= size_ && count <= size_ - at; }
    // Marks the font damaged (naming this region) unless [at, at + count) lies inside.
    bool need(std::uint64_t at, std::uint64_t count) const {
        if (has(at, count)) return true;
        // The first problem stays; later failures are often just the result of the zeros read
        // after it.
        if (!*problem_) *problem_ = name_;
        return false;
    }
    // The bytes from `at` to this region's end (empty, and damaged, when `at` is outside).
    Region from(std::uint64_t at) const {
        // An offset equal to the size passes, giving an empty region without damage; a read from
        // that region then marks it.
        if (!need(at, 0)) return Region(data_, 0, problem_, name_);
        return Region(data_ + at, size_ - static_cast<std::size_t>(at), problem_, name_);
    }
    Region part(std::uint64_t at, std::uint64_t count) const {
        if (!need(at, count)) return Region(data_, 0, problem_, name_);
        return Region(data_ + at, static_cast<std::size_t>(count), problem_, name_);
    }
    std::uint8_t u8(std::uint64_t at) const { return need(at, 1) ? data_[at] : 0; }
    std::uint16_t u16(std::uint64_t at) const {
        // Font numbers are big-endian: the bytes 1 and 2 read as 258.
        return need(at, 2) ? static_cast<std::uint16_t>(data_[at] << 8 | data_[at + 1]) : 0;
    }
    std::int16_t s16(std::uint64_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::uint64_t at) const {
        return static_cast<std::uint32_t>(u16(at)) << 16 | u16(at + 2);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    const char** problem_;
    const char* name_;
};

}  // namespace

// Its regions hold pointers to its own two problem slots, so an instance must stay at one address;
// FontCheck keeps it on the heap behind a unique_ptr.
class FontChecker {
public:
    // The bytes are borrowed, not copied. `loca_` and `glyf_` start empty and get their real
    // extent in keepOutlines, once the tables have passed.
    explicit FontChecker(const std::vector<std::uint8_t>& bytes)
        : bytes_(bytes.data()),
          file_(bytes.data(), bytes.size(), &problem_, "the table directory"),
          loca_(bytes.data(), 0, &outlineProblem_, "loca"),
          glyf_(bytes.data(), 0, &outlineProblem_, "glyf") {
        checkTables();
    }

    const char* problem() const { return problem_; }
    // The count is stored before the later checks run, so a refused font must be made to answer 0
    // here.
    int glyphCount() const { return problem_ ? 0 : glyphCount_; }

    // The slot is cleared before each new walk, or an earlier glyph's damage would be blamed on
    // this one. The walk starts at depth 0, where check() settles the glyph as either a point
    // count or kDamaged, so the answer can be read from `known`. The reference stays valid because
    // `outlines_` is not resized after construction.
    const char* outlineProblem(int g) {
        if (problem_ || g < 0 || g >= glyphCount_) return "not a glyph of this font";
        const Outline& known = outlines_[static_cast<std::size_t>(g)];
        if (known.points == kUnknown) {
            outlineProblem_ = nullptr;
            outlinePoints(g, 0);
        }
        return known.points == kDamaged ? damage_.at(g) : nullptr;
    }

private:
    void checkTables() {
        if (file_.size() > kLargestFont) return fail("larger than 64 MB");
        const std::uint32_t version = file_.u32(0);
        if (problem_) return;
        if (version != 0x00010000 && version != 0x74727565)
            return fail("not a TrueType font (collections and CFF outlines are not read)");
        const Region cmap = table("cmap"), head = table("head"), hhea = table("hhea"), hmtx = table("hmtx"),
                     maxp = table("maxp"), loca = table("loca"), glyf = table("glyf");
        // A missing or misplaced table came back as an empty region, so the checks stop before
        // reading from it.
        if (problem_) return;
        checkHeaders(head, hhea, hmtx, maxp);
        if (!problem_) checkCharacterMap(cmap);
        if (!problem_) keepOutlines(loca, glyf);
        // These two tables are optional, and table() refuses the font when its tag is missing, so
        // their presence is asked first.
        if (!problem_ && hasTable("kern")) checkKerning(table("kern"));
        if (!problem_ && hasTable("GPOS")) checkPositioning(table("GPOS"));
    }

    void fail(const char* why) {
        if (!problem_) problem_ = why;
    }

    // The first directory entry with the tag, as stb_truetype finds it; 0 when none.
    std::uint64_t entryOf(const char* tag) const {
        const std::uint16_t count = file_.u16(4);
        for (std::uint32_t i = 0; i < count; ++i) {
            // Entries of 16 bytes follow a 12-byte header, so the third starts at 44. None can
            // start at 0, which leaves 0 free to mean "not found".
            const std::uint64_t entry = 12 + 16 * std::uint64_t(i);
            // The tag is compared through the raw pointer, which has no bounds check of its own,
            // so the entry must be proved inside the file first.
            if (!file_.need(entry, 16)) return 0;
            if (std::memcmp(bytes_ + entry, tag, 4) == 0) return entry;
        }
        return 0;
    }
    bool hasTable(const char* tag) const { return entryOf(tag) != 0; }

    Region table(const char* tag) {
        const std::uint64_t entry = entryOf(tag);
        const std::uint32_t offset = entry ? file_.u32(entry + 8) : 0, length = entry ? file_.u32(entry + 12) : 0;
        if (entry == 0) fail("a table the rasteriser reads is missing");
        // An offset of 0 is refused too, as stb_truetype takes 0 for a missing table. When the tag
        // was not found, both calls to fail() run and the first reason is the one kept.
        if (offset == 0 || !file_.has(offset, length)) {
            fail("a table lies outside the file");
            return Region(bytes_, 0, &problem_, tag);
        }
        return Region(bytes_ + offset, length, &problem_, tag);
    }

    void checkHeaders(const Region& head, const Region& hhea, const Region& hmtx, const Region& maxp) {
        const std::uint16_t em = head.u16(18);
        const std::int16_t locFormat = head.s16(50);
        const std::uint16_t longMetrics = hhea.u16(34);
        hhea.need(4, 6);  // ascent, descent, line gap
        glyphCount_ = maxp.u16(4);
        // Reads outside a table gave 0, so the values are judged only after all of them are known
        // to be real.
        if (problem_) return;
        if (em < kSmallestEm || em > kLargestEm) return fail("units per em out of range");
        if (locFormat != 0 && locFormat != 1) return fail("unknown glyph location format");
        longLoca_ = locFormat == 1;
        if (glyphCount_ == 0) return fail("no glyphs");
        if (longMetrics == 0) return fail("no horizontal metrics");
        // The first `longMetrics` glyphs have 4 bytes each, the rest only a 2-byte side bearing:
        // 100 glyphs with 40 long metrics need 160 + 120 = 280 bytes.
        const std::uint64_t shortMetrics = glyphCount_ > longMetrics ? glyphCount_ - longMetrics : 0;
        hmtx.need(0, 4 * std::uint64_t(longMetrics) + 2 * shortMetrics);
    }

    // --- the character map: the subtable stb_truetype picks (the last Unicode one) ---------
    void checkCharacterMap(const Region& cmap) {
        const std::uint16_t count = cmap.u16(2);
        std::uint64_t chosen = 0;
        for (std::uint32_t i = 0; i < count && !problem_; ++i) {
            const std::uint64_t record = 4 + 8 * std::uint64_t(i);
            const std::uint16_t platform = cmap.u16(record), encoding = cmap.u16(record + 2);
            // There is no break, so a later matching record replaces an earlier one. Offset 0
            // would be the cmap header itself and serves as "none found".
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = cmap.u32(record + 4);
        }
        if (problem_) return;
        if (chosen == 0) return fail("no Unicode character map");
        const Region map = cmap.from(chosen);
        switch (map.u16(0)) {
        case 0: {
            const std::uint16_t bytes = map.u16(2);
            // The stored length includes the 6-byte header; testing it first keeps the subtraction
            // from going negative.
            if (bytes > 6) map.need(6, bytes - 6);
            return;
        }
        case 6: map.need(10, 2 * std::uint64_t(map.u16(8))); return;
        case 4: return checkSegmentMap(map);
        case 12:
        // The group count is a full 32-bit number, so the product is formed in 64 bits, where it
        // cannot wrap.
        case 13: map.need(16, 12 * std::uint64_t(map.u32(12))); return;
        default: return fail("a character map format the rasteriser cannot read");
        }
    }

    // Format 4: the binary search must stay among the segments, and each segment's glyph
    // array inside the subtable.
    void checkSegmentMap(const Region& map) {
        const std::uint32_t segments = map.u16(6) >> 1;
        std::uint32_t range = map.u16(8) >> 1, steps = map.u16(10);
        const std::uint32_t shift = map.u16(12) >> 1;
        if (problem_) return;
        if (segments == 0) return fail("a character map without segments");
        // Adds up the furthest segment the search can step to, taking every step forward. With 39
        // segments, a range of 32, 5 steps and a shift of 7, that is 7 + 16 + 8 + 4 + 2 + 1 = 38,
        // the last segment.
        std::uint64_t reach = shift;
        for (; steps > 0 && range > 0; --steps) reach += (range >>= 1);
        if (shift >= segments || reach >= segments) return fail("a character map whose search leaves its segments");
        // Four arrays of 2 bytes per segment lie here: ends, starts, deltas and range offsets,
        // with 2 padding bytes after the ends. That makes 16 + 8 * segments bytes in all.
        const std::uint64_t ends = 14, starts = 16 + 2 * std::uint64_t(segments), rangeOffsets = 16 + 6 * std::uint64_t(segments);
        map.need(0, 16 + 8 * std::uint64_t(segments));
        for (std::uint32_t item = 0; item < segments && !problem_; ++item) {
            const std::uint16_t end = map.u16(ends + 2 * item), start = map.u16(starts + 2 * item);
            const std::uint16_t offset = map.u16(rangeOffsets + 2 * item);
            // The offset counts from its own place in the array, not from the subtable's start. A
            // segment from 65 to 90 needs 26 glyph indices, 52 bytes; offset 0 means the segment
            // has no glyph array.
            if (offset != 0 && start <= end) map.need(rangeOffsets + 2 * item + offset, 2 * (std::uint64_t(end - start) + 1));
        }
    }

    // --- glyph outlines, each checked the first time it is asked for ------------------------
    void keepOutlines(const Region& loca, const Region& glyf) {
        const std::uint64_t entry = longLoca_ ? 4 : 2;
        // One entry more than there are glyphs, because a glyph's end is the next entry's start. A
        // short table is still marked in `problem_` and refuses the font.
        if (!loca.need(0, (std::uint64_t(glyphCount_) + 1) * entry)) return;
        // From here on, a bad read in either table counts against the glyph being checked and no
        // longer against the font.
        loca_ = loca.reportingTo(&outlineProblem_);
        glyf_ = glyf.reportingTo(&outlineProblem_);
        outlines_.assign(static_cast<std::size_t>(glyphCount_), Outline{});
    }

    // Returns 0 so that a failing walk can report and leave in one statement.
    std::uint64_t broken(const char* why) {
        if (!outlineProblem_) outlineProblem_ = why;
        return 0;
    }

    Region glyphAt(int g) {
        const std::uint64_t entry = longLoca_ ? 4 : 2, at = std::uint64_t(g) * entry;
        // The short format stores half the byte offset: an entry of 50 means byte 100.
        const std::uint64_t start = longLoca_ ? loca_.u32(at) : 2 * std::uint64_t(loca_.u16(at));
        const std::uint64_t end = longLoca_ ? loca_.u32(at + entry) : 2 * std::uint64_t(loca_.u16(at + entry));
        if (end < start) broken("a glyph that ends before it starts");
        // The order is tested before subtracting, since the unsigned difference would wrap to a
        // huge length. Equal offsets give an empty region, a glyph without an outline.
        return end < start ? glyf_.part(0, 0) : glyf_.part(start, end - start);
    }

    // Three marks at the top of the range, far above kMostOutlinePoints, so one comparison with
    // kDamaged tells a mark from a real count.
    static constexpr std::uint32_t kUnknown = ~std::uint32_t(0), kVisiting = kUnknown - 1, kDamaged = kUnknown - 2;
    static constexpr const char* kTooDeep = "composite glyphs nested too deep";

    struct Outline {
        std::uint32_t points = kUnknown;  // with its components; or kVisiting, kDamaged
        int height = 0;                   // levels of components below it
    };

    // Points the rasteriser allocates for glyph `g` with its components, or 0 once damaged (the
    // walk then stops). `height` grows to the levels of components below `g`.
    std::uint64_t outlinePoints(int g, int depth, int* height = nullptr) {
        Outline& known = outlines_[static_cast<std::size_t>(g)];
        // A component already found damaged passes its reason on to the glyph that uses it.
        if (known.points == kDamaged) return broken(damage_.at(g));
        if (known.points == kVisiting) return broken("a composite glyph that contains itself");
        // Stops the recursion itself: an unchecked glyph at depth 9 is refused before it is
        // walked.
        if (known.points == kUnknown && depth > kDeepestComponents) return broken(kTooDeep);
        if (known.points == kUnknown) check(g, depth, known);
        if (known.points >= kDamaged) return 0;
        // A cached glyph is not walked again, so its stored height stands in for the walk: at
        // depth 3 with 6 levels below it, it would reach 9 and is refused.
        if (depth + known.height > kDeepestComponents) return broken(kTooDeep);
        if (height) *height = std::max(*height, known.height + 1);
        return known.points;
    }

    void check(int g, int depth, Outline& known) {
        // Set before the components are walked, so that meeting this glyph again on the way down
        // shows up as a cycle.
        known.points = kVisiting;
        const Region glyph = glyphAt(g);
        std::uint64_t points = 0;
        int height = 0;
        if (glyph.size() > 0 && !outlineProblem_) {
            const std::int16_t contours = glyph.s16(0);
            glyph.need(2, 8);  // the bounding box
            points = contours >= 0 ? simpleOutline(glyph, contours) : compositeOutline(glyph, depth, height);
        }
        // A component used several times is walked once but counted at each use, so nested
        // repetition runs into this limit even when the font data is small.
        if (points > kMostOutlinePoints) broken("a glyph with too many points");
        if (!outlineProblem_) {
            known = {static_cast<std::uint32_t>(points), height};
        } else if (outlineProblem_ == kTooDeep && depth > 0) {
            known.points = kUnknown;  // too deep below the glyph asked for, which may not be below this one
        } else {
            // Later requests, direct or as a component, get this answer and its reason without
            // another walk.
            known.points = kDamaged;
            damage_.emplace(g, outlineProblem_);
        }
    }

    // Contour ends, instructions, then flags and coordinates of every point, all inside the glyph.
    std::uint64_t simpleOutline(const Region& glyph, std::int16_t contours) {
        if (contours == 0) return 0;
        std::uint32_t previous = 0;
        for (int c = 0; c < contours; ++c) {
            const std::uint32_t end = glyph.u16(10 + 2 * std::uint64_t(c));
            // Ends must strictly rise; the point count below is taken from the last one, so it is
            // also the largest, and the count is at most 65536.
            if (c > 0 && end <= previous) return broken("contour ends out of order");
            previous = end;
        }
        const std::uint32_t count = previous + 1;
        const std::uint64_t instructions = 10 + 2 * std::uint64_t(contours);
        // Skips the 2-byte instruction length and the instructions: with 2 contours and 30 bytes
        // of instructions, the flags start at 14 + 2 + 30 = 46.
        std::uint64_t at = instructions + 2 + glyph.u16(instructions);
        std::vector<std::uint8_t> flags(count);
        for (std::uint32_t i = 0; i < count && !outlineProblem_;) {
            const std::uint8_t flag = glyph.u8(at++);
            // Bit 8 says a repeat count follows: a flag with a count of 3 covers 4 points. A run
            // that goes past the last point is cut off there.
            std::uint32_t repeats = (flag & 8) ? glyph.u8(at++) : 0;
            for (flags[i++] = flag; repeats > 0 && i < count; --repeats) flags[i++] = flag;
        }
        // All x coordinates come before the y ones. Each takes 1 byte when short, none when the
        // same as before, and otherwise 2; only their total length matters here.
        for (const std::uint8_t flag : flags) at += (flag & 2) ? 1 : (flag & 16) ? 0 : 2;
        for (const std::uint8_t flag : flags) at += (flag & 4) ? 1 : (flag & 32) ? 0 : 2;
        glyph.need(0, at);
        // A last contour of one off-curve point makes the rasteriser look one point past the end.
        const std::uint32_t lastStart = contours > 1 ? glyph.u16(10 + 2 * std::uint64_t(contours - 2)) + 1 : 0;
        // With contour ends 9 and 10, the last contour starts at 10 and the count is 11, so it is
        // a single point.
        if (lastStart == count - 1 && !(flags[count - 1] & 1)) broken("a last contour of one off-curve point");
        return count + 2 * std::uint64_t(contours);
    }

    // Components placed by offsets (the rasteriser cannot place them by points), each a glyph.
    std::uint64_t compositeOutline(const Region& glyph, int depth, int& height) {
        std::uint64_t at = 10, points = 0;
        // Ends even if the "more" bit is always set: each record moves `at` on by at least 6
        // bytes, and passing the glyph's end marks damage.
        for (bool more = true; more && !outlineProblem_;) {
            const std::uint16_t flags = glyph.u16(at), component = glyph.u16(at + 2);
            at += 4;
            if (!(flags & 2)) return broken("a component placed by points");
            // The record's length depends on its flags: 4 bytes of flags and index, 2 or 4 of
            // offsets, then 0, 2, 4 or 8 of scale. Flags 1, 2 and 8 together give 4 + 4 + 2 = 10.
            at += (flags & 1) ? 4 : 2;
            at += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            glyph.need(0, at);
            // An index past the last glyph is passed over and adds no points.
            if (component < glyphCount_ && !outlineProblem_) points += outlinePoints(component, depth + 1, &height);
            more = flags & 0x20;
        }
        return points;
    }

    // --- kerning -----------------------------------------------------------------------------
    void checkKerning(const Region& kern) {
        // Kerning in another layout is left unread by the rasteriser, so it is no reason to refuse
        // the font.
        if (kern.u16(2) < 1 || kern.u16(8) != 1) return;
        kern.need(18, 6 * std::uint64_t(kern.u16(10)));
    }

    // Coverage indices the table can give (one past the largest), after checking its arrays.
    std::uint32_t coverageReach(const Region& coverage) {
        switch (coverage.u16(0)) {
        case 1: {
            const std::uint16_t count = coverage.u16(2);
            coverage.need(4, 2 * std::uint64_t(count));
            return count;
        }
        case 2: {
            const std::uint16_t ranges = coverage.u16(2);
            std::uint32_t reach = 0;
            for (std::uint32_t r = 0; r < ranges && !problem_; ++r) {
                const std::uint64_t record = 4 + 6 * std::uint64_t(r);
                const std::uint16_t start = coverage.u16(record), end = coverage.u16(record + 2);
                // A range of glyphs 20 to 29 whose first index is 5 gives indices 5 to 14, so the
                // reach is 15.
                if (end >= start) reach = std::max<std::uint32_t>(reach, coverage.u16(record + 4) + (end - start) + 1u);
            }
            return reach;
        }
        // Reach 0 makes checkPairs skip the subtable.
        default: return 0;
        }
    }

    void checkClasses(const Region& classes) {
        switch (classes.u16(0)) {
        case 1: classes.need(6, 2 * std::uint64_t(classes.u16(4))); return;
        case 2: classes.need(4, 6 * std::uint64_t(classes.u16(2))); return;
        default: return;
        }
    }

    // Pair adjustment subtables, the only lookups the rasteriser's kerning reads.
    void checkPositioning(const Region& gpos) {
        if (gpos.u16(0) != 1 || gpos.u16(2) != 0) return;
        // Offsets nest: this one counts from the table's start, a lookup's from the lookup list, a
        // subtable's from its lookup.
        const Region lookups = gpos.from(gpos.u16(8));
        const std::uint16_t lookupCount = lookups.u16(0);
        for (std::uint32_t l = 0; l < lookupCount && !problem_; ++l) {
            const Region lookup = lookups.from(lookups.u16(2 + 2 * std::uint64_t(l)));
            const std::uint16_t type = lookup.u16(0), subtables = lookup.u16(4);
            if (type != 2) continue;
            for (std::uint32_t s = 0; s < subtables && !problem_; ++s) checkPairs(lookup.from(lookup.u16(6 + 2 * std::uint64_t(s))));
        }
    }

    void checkPairs(const Region& pairs) {
        const std::uint16_t format = pairs.u16(0);
        const std::uint32_t reach = coverageReach(pairs.from(pairs.u16(2)));
        // Only pairs that adjust just the first glyph's advance are used for kerning; other value
        // formats are passed over.
        if (reach == 0 || pairs.u16(4) != 4 || pairs.u16(6) != 0) return;
        if (format == 1) {
            const std::uint16_t sets = pairs.u16(8);
            for (std::uint32_t i = 0; i < reach && !problem_; ++i) {
                // Read for each coverage index, even past `sets`, so an offset array that ends too
                // early marks damage; only offsets below `sets` are followed.
                const std::uint16_t offset = pairs.u16(10 + 2 * std::uint64_t(i));
                if (i < sets) {
                    const Region set = pairs.from(offset);
                    set.need(2, 4 * std::uint64_t(set.u16(0)));
                }
            }
        } else if (format == 2) {
            checkClasses(pairs.from(pairs.u16(8)));
            checkClasses(pairs.from(pairs.u16(10)));
            // One 2-byte value for each pair of classes: 10 by 20 classes need 400 bytes after the
            // 16-byte header.
            pairs.need(16, 2 * std::uint64_t(pairs.u16(12)) * pairs.u16(14));
        }
    }

    // Both slots are declared before the regions, so they are already null when the regions take
    // their addresses.
    const char* problem_ = nullptr;         // of the tables: the font is refused
    const char* outlineProblem_ = nullptr;  // of the outline being checked
    const std::uint8_t* bytes_;
    Region file_;
    int glyphCount_ = 0;
    bool longLoca_ = false;
    Region loca_, glyf_;
    std::vector<Outline> outlines_;
    std::unordered_map<int, const char*> damage_;  // why each damaged outline is
};

FontCheck::FontCheck(const std::vector<std::uint8_t>& bytes) : checker_(std::make_unique<FontChecker>(bytes)) {}
// Defined here, where FontChecker is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
FontCheck::~FontCheck() = default;
const char* FontCheck::problem() const { return checker_->problem(); }
int FontCheck::glyphCount() const { return checker_->glyphCount(); }
const char* FontCheck::outlineProblem(int glyph) { return checker_->outlineProblem(glyph); }

}  // namespace engine

// Frame matching: pairs the world transforms, projections, tiles and look-at
// vectors of the current game frame with those of the previous one.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <xxhash.h>

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/frame/interpolation.h"
#include "renderer/frame/workload_queue.h"

namespace VE64 {

namespace {

// Finds, for the current game frame, the partner of each transform, tile and look-at vector in the
// previous one. match() prepares the records and pairs transforms with explicit ids, then pairs
// whole projection groups by how near their matrices are. Inside a group pair, draw calls with
// equal keys propose pairs; world transforms are accepted in order of rising cost, tiles and
// look-at vectors in index order. The used flags in the match record keep a previous item from
// being given away twice across these steps. Velocities written on the way are collected per
// workload slot and uploaded at the end, and the draw-call indices are kept in per-thread scratch
// for the next frame.
constexpr uint32_t kProjectionLimit = 1024;
constexpr uint32_t kDrawCallLimit = 1u << 20;
// The flags sit above the two index fields of a packed entry: the projection index fills bits 0 to
// 9 and the draw call index bits 10 to 29. The limits of 1024 and 1 << 20 keep those fields from
// running into each other or the flags, so a larger limit needs a new layout.
constexpr uint64_t kMatchable = 1ull << 30, kTiles = 1ull << 31, kTileHashes = 1ull << 32;

// One draw call of a group as the draw-call index holds it: its key, its packed
// entry and the fields the pairing reads, copied so that the pairing does not
// reach into the draw calls again.
struct IndexEntry {
    uint64_t key;
    uint64_t packed;
    uint32_t firstTile, tileCount;
    uint32_t lookAt;  // its look-at vector, kNoLookAt without lighting and texture generation
    uint16_t minWorld, maxWorld;
    uint32_t workload;
};
constexpr uint32_t kNoLookAt = 0xFFFFFFFFu;

// The previous group's entries of one key: `count` of them from `start` in the
// key-ordered list, in insertion order; `rank` counts the current entries of
// the key seen so far.
struct KeySlot {
    uint64_t key;
    // `filled` counts the entries already written to the key's run while indexPreviousKeys()
    // distributes them.
    uint32_t start, count, filled, rank;
    // Tells an empty slot from a taken one, as any 64-bit value, zero included, can be a key.
    bool used;
};

// Draw calls of one key pair only with those of the previous frame whose order
// among the key's draw calls is within this distance of their own, so that many
// alike draw calls (particles, tiles of a floor) do not pair every one with
// every other.
constexpr uint32_t kPairWindow = 2;

// The indices are world transforms in matchGroupPair() and positions in the group lists in
// matchProjectionGroups().
struct Candidate {
    uint32_t current, previous;
    float cost;
};

struct UploadMarks {
    bool used[WorkloadQueue::kSlotCount] = {};
    MatchChanges changes[WorkloadQueue::kSlotCount];
    bool empty() const { return std::none_of(std::begin(used), std::end(used), [](bool b) { return b; }); }
    void clear() { *this = UploadMarks{}; }
    // A slot is marked only if something was written, so unchanged workloads cause no upload. The
    // flags are merged because several group pairs can write to the same current workload.
    void mark(uint32_t workload, const MatchChanges& c) {
        if (!c.velocitiesWritten && !c.texcoordVelocitiesWritten) return;
        used[workload & 3] = true;
        changes[workload & 3].velocitiesWritten |= c.velocitiesWritten;
        changes[workload & 3].texcoordVelocitiesWritten |= c.texcoordVelocitiesWritten;
    }
};

// The cost terms of one side's world transforms, each made on first use in a
// group pair; kept with the group's index for the next game frame, where the
// same transforms under the same view-projection are the previous side. The
// terms are held only for the transforms used (groups are many, each with a
// few of the workload's transforms).
class CostTermCache {
public:
    // Every term forgotten; room for `count` transforms.
    void prepare(size_t count) {
        // A new stamp forgets all terms without touching the array. When the counter wraps to 0
        // the old stamps are wiped, since 0 means never made and an ancient stamp could otherwise
        // pass as current.
        if (++stamp_ == 0) {
            std::fill(stamps_.begin(), stamps_.end(), 0u);
            stamp_ = 1;
        }
        terms_.clear();
        reserve(count);
    }
    // Room for `count` transforms, the terms made so far kept.
    void reserve(size_t count) {
        // Only grows. New places get stamp 0, which differs from the live stamp once prepare() has
        // run.
        if (stamps_.size() < count) {
            stamps_.resize(count, 0u);
            places_.resize(count);
        }
    }
    // The cache is keyed by index alone, so callers must pass the same transforms and
    // view-projection until the next prepare(), and an index within the room reserved. The result
    // is returned by value because a later call can move the terms in memory.
    TransformCostTerms of(uint32_t i, const std::vector<Matrix4>& transforms, const Matrix4& viewProj) {
        if (stamps_[i] != stamp_) {
            stamps_[i] = stamp_;
            places_[i] = static_cast<uint32_t>(terms_.size());
            terms_.push_back(transformCostTerms(transforms[i], viewProj));
        }
        return terms_[places_[i]];
    }

    void swap(CostTermCache& other) noexcept {
        terms_.swap(other.terms_);
        stamps_.swap(other.stamps_);
        places_.swap(other.places_);
        // The stamp has to travel with the stamps; otherwise terms would look made or unmade at
        // random.
        std::swap(stamp_, other.stamp_);
    }

private:
    std::vector<TransformCostTerms> terms_;  // in the order they were made
    std::vector<uint32_t> stamps_, places_;  // per transform: made at stamp_, and where
    uint32_t stamp_ = 0;
};

// A group's draw-call index and its transforms' cost terms as one match built
// them, for the next game frame, when the group's record has become the
// previous one and is not built again.
struct BuiltIndex {
    // Only compared, never followed, and set to null once the index has been handed over to a
    // later match.
    const ProjectionGroup* group = nullptr;
    uint64_t buildStamp = 0;
    std::vector<IndexEntry> entries;
    CostTermCache terms;
};

// The workload thread's scratch, kept with its capacity.
struct Scratch {
    // This match's groups, the last match's: the first builtNowCount and
    // builtBeforeCount are in use, the others keep their memory for reuse.
    std::vector<BuiltIndex> builtNow, builtBefore;
    size_t builtNowCount = 0, builtBeforeCount = 0;
    CostTermCache currentTerms, previousTerms;
    std::vector<IndexEntry> currentIndex, previousIndex;  // in insertion order
    std::vector<KeySlot> previousKeys;                   // open addressing over the previous keys
    std::vector<uint32_t> previousByKey;                 // previous entries grouped by key
    // Ordered sets of (current << 32 | previous): appended, then sorted and made unique.
    std::vector<uint64_t> worldPairs, tilePairs, lookAtPairs;
    std::vector<uint32_t> pairCounts;
    std::vector<uint64_t> pairBuffer;
    std::vector<Candidate> candidates;
    std::vector<bool> takenCurrent, takenPrevious;
    std::vector<uint8_t> takenWorld;  // current world transforms paired in cost order
    std::vector<uint64_t> acceptedWorld;
    UploadMarks marks;
    std::vector<BufferUpload> requests;
};
// One per thread: a match on another thread does not find the indices kept here and builds the
// previous side again.
thread_local Scratch scratch;

struct MatchContext {
    WorkloadQueue& queue;
    FrameMatch& current;
    FrameMatch& previous;
    bool& tilesChanged;
    bool& lookAtsChanged;
};

const TransformGroup& groupOf(const DrawData& d, const std::vector<uint32_t>& groups, uint32_t i) {
    // A transform without an entry uses group 0, and a group index past the list uses the default
    // group, so the result is valid for any index.
    const uint32_t g = i < groups.size() ? groups[i] : 0;
    return g < d.transformGroups.size() ? d.transformGroups[g] : kDefaultGroup;
}

// A cost as an unsigned integer of the same order (the two zeros equal, NaN last).
uint32_t costOrder(float cost) {
    if (std::isnan(cost)) return 0xFFFFFFFFu;
    if (cost == 0.0f) cost = 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &cost, sizeof(bits));
    // Negative floats grow in their bits as they fall in value, so they are inverted; the others
    // get the top bit set to lie above them. 1.0 (0x3F800000) becomes 0xBF800000 and -1.0
    // (0xBF800000) becomes 0x407FFFFF, which is smaller.
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// Sorted by ascending cost, equal costs in their order (a stable sort): long
// lists by a radix sort over the costs' order, a byte at a time.
void sortByCost(std::vector<Candidate>& list) {
    if (list.size() < 256) {
        std::stable_sort(list.begin(), list.end(),
                         [](const Candidate& a, const Candidate& b) { return costOrder(a.cost) < costOrder(b.cost); });
        return;
    }
    // Kept between calls for their capacity, one set per thread.
    thread_local std::vector<Candidate> buffer;
    thread_local std::vector<uint32_t> orders, orderBuffer;
    orders.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) orders[i] = costOrder(list[i].cost);
    buffer.resize(list.size());
    orderBuffer.resize(list.size());
    for (uint32_t shift = 0; shift < 32; shift += 8) {
        uint32_t counts[257] = {};
        // Counted one place up, so that after the running sum counts[b] is where byte b starts.
        // Bytes 2, 0, 2 give starts 0 for byte 0 and 1 for byte 2.
        for (const uint32_t o : orders) ++counts[((o >> shift) & 0xFF) + 1];
        for (int i = 1; i < 257; ++i) counts[i] += counts[i - 1];
        for (size_t i = 0; i < list.size(); ++i) {
            // Elements are placed in their present order, which keeps the order made by the lower
            // bytes and leaves equal costs as they came.
            const uint32_t to = counts[(orders[i] >> shift) & 0xFF]++;
            buffer[to] = list[i];
            orderBuffer[to] = orders[i];
        }
        // Swapped on each pass, so the caller's list holds the result after the last one; the
        // orders have to move along with the candidates.
        list.swap(buffer);
        orders.swap(orderBuffer);
    }
}

uint32_t lookAtIndexOf(const DrawData& d, const DrawCall& call) {
    // Both bits must be set. The call's first vertex then stands for the whole call.
    if ((call.geometryMode & 0x60000u) != 0x60000u || call.faceStart >= d.faceIndices.size()) return kNoLookAt;
    const uint32_t vertex = d.faceIndices[call.faceStart];
    if (vertex >= d.lookAtIndices.size()) return kNoLookAt;
    // The low two bits are not part of the index: a stored 13 gives look-at 3.
    return d.lookAtIndices[vertex] >> 2;
}

// Appends one entry per draw call. Entries keep projection and draw call order, and collectPairs()
// depends on it, because it ranks the calls of a key by their place in the list.
void indexDrawCalls(uint32_t f, uint32_t workloadIndex, const Workload& workload, const Projection& projection,
                    std::vector<IndexEntry>& index) {
    static cvlog::Limiter projectionLimit(1), drawCallLimit(1);
    if (f >= kProjectionLimit) {
        if (projectionLimit.allow())
            cvlog::log(cvlog::Renderer, "Frame matching: only the first %u projections of a group are matched",
                       kProjectionLimit);
        return;
    }
    const DrawData& d = workload.drawData;
    const uint32_t count = static_cast<uint32_t>(projection.drawCalls.size());
    if (count > kDrawCallLimit && drawCallLimit.allow())
        cvlog::log(cvlog::Renderer, "Frame matching: only the first %u draw calls of a projection are matched",
                   kDrawCallLimit);
    for (uint32_t c = 0; c < std::min(count, kDrawCallLimit); ++c) {
        const DrawCall& call = projection.drawCalls[c];
        uint32_t h = 0;
        bool matchable = false, tiles = false, tileHashes = false;
        // Both ends are included. The 32-bit counter can pass a last index of 65535 without
        // wrapping to 0. A call whose minimum lies above its maximum gets hash 0 and no flags.
        for (uint32_t i = call.minWorldTransform; i <= call.maxWorldTransform; ++i) {
            const TransformGroup& g = groupOf(d, d.worldTransformGroups, i);
            // The order of the ids counts: 5 then 7 gives 7 ^ 165 = 162, while 7 then 5 gives 5 ^
            // 231 = 226. Calls that use the same ids in another order therefore get different
            // keys.
            h = static_cast<uint32_t>(g.id) ^ (h * 33u);
            // One such transform is enough to flag the call; pairEntries() checks each transform
            // again. Id 0 does not qualify, and ids with matchByDrawCall 0 are paired by id in
            // match().
            matchable = matchable || g.id == -1 || (g.id != 0 && g.matchByDrawCall == 1);
            tiles = tiles || g.tileMode != 0;
            tileHashes = tileHashes || g.tileMode == 2;
        }
        // Projection 3 and draw call 5 give 3 + 5 * 1024 = 5123 below the flags.
        const uint64_t packed = uint64_t{f} | (uint64_t{c} << 10) | (matchable ? kMatchable : 0) |
                                (tiles ? kTiles : 0) | (tileHashes ? kTileHashes : 0);
        index.push_back({drawCallKey(call, h), packed, call.firstTile, call.tileCount, lookAtIndexOf(d, call),
                         call.minWorldTransform, call.maxWorldTransform, workloadIndex});
    }
}

// Groups the previous entries by key, each key's entries in insertion order.
void indexPreviousKeys(Scratch& s) {
    const std::vector<IndexEntry>& previous = s.previousIndex;
    // A power of two, so that a mask can replace the modulo, and at least twice the entries, so
    // that a free slot ends each probe. 20 entries get 64 slots.
    size_t capacity = 16;
    while (capacity < 2 * previous.size()) capacity *= 2;
    s.previousKeys.assign(capacity, KeySlot{});
    s.previousByKey.resize(previous.size());
    const size_t mask = capacity - 1;
    // Gives the slot that holds the key, or the free slot where it belongs.
    const auto find = [&](uint64_t key) -> KeySlot& {
        size_t i = size_t(key) & mask;
        while (s.previousKeys[i].used && s.previousKeys[i].key != key) i = (i + 1) & mask;
        return s.previousKeys[i];
    };
    for (const IndexEntry& e : previous) {
        KeySlot& slot = find(e.key);
        slot.used = true;
        slot.key = e.key;
        ++slot.count;
    }
    uint32_t start = 0;
    // Each run starts where the one before it ends: counts of 2, 0 and 3 give starts 0, 2 and 2.
    for (KeySlot& slot : s.previousKeys) {
        slot.start = start;
        start += slot.count;
    }
    // Going through the entries in order a second time is what keeps each run in insertion order.
    for (uint32_t j = 0; j < previous.size(); ++j) {
        KeySlot& slot = find(previous[j].key);
        s.previousByKey[slot.start + slot.filled++] = j;
    }
}

// Needs indexPreviousKeys() first, as the mask comes from the table's size. Returns null when no
// previous draw call has the key; the probe ends at the first free slot.
KeySlot* previousKey(Scratch& s, uint64_t key) {
    const size_t mask = s.previousKeys.size() - 1;
    for (size_t i = size_t(key) & mask; s.previousKeys[i].used; i = (i + 1) & mask)
        if (s.previousKeys[i].key == key) return &s.previousKeys[i];
    return nullptr;
}

// The current index is in the high half, so plain integer order sorts by current index and then by
// previous index.
uint64_t pairOf(uint32_t current, uint32_t previous) { return uint64_t{current} << 32 | previous; }

// Only proposes pairs. Duplicates are allowed, because sortPairs() removes them, and whether an
// item is already taken is checked later.
void pairEntries(WorkloadQueue& queue, const IndexEntry& e, const IndexEntry& ep, Scratch& s) {
    const DrawData& a = queue.slot(e.workload).drawData;
    const DrawData& b = queue.slot(ep.workload).drawData;
    const int32_t span = int32_t(e.maxWorld) - int32_t(e.minWorld);
    const int32_t spanP = int32_t(ep.maxWorld) - int32_t(ep.minWorld);
    // Transforms correspond by their offset from the call's first one, which makes sense only for
    // ranges of equal length. The signed span lets an inverted range be rejected.
    if ((e.packed & kMatchable) && (ep.packed & kMatchable) && span == spanP && span >= 0) {
        for (int32_t o = 0; o <= span; ++o) {
            const uint32_t ci = e.minWorld + uint32_t(o), pi = ep.minWorld + uint32_t(o);
            if (ci >= a.worldTransforms.size() || pi >= b.worldTransforms.size()) continue;
            const TransformGroup& gc = groupOf(a, a.worldTransformGroups, ci);
            const TransformGroup& gp = groupOf(b, b.worldTransformGroups, pi);
            // The flags say only that some transform of the call qualifies, so the id and the mode
            // are checked for each one; ids matched outside draw calls were handled before.
            if (gc.id == gp.id && (gc.id == -1 || (gc.id != 0 && gc.matchByDrawCall == 1)))
                s.worldPairs.push_back(pairOf(ci, pi));
        }
    }
    if (e.tileCount == ep.tileCount && e.tileCount != 0 && (e.packed & kTiles) && (ep.packed & kTiles)) {
        // Hashes are compared only when both calls ask for it. Otherwise tiles pair by position
        // alone, and matchTiles() still rejects those whose formats or sizes differ.
        const bool hashes = (e.packed & kTileHashes) && (ep.packed & kTileHashes);
        for (uint32_t o = 0; o < e.tileCount; ++o) {
            const uint32_t ct = e.firstTile + o, pt = ep.firstTile + o;
            if (hashes) {
                if (ct >= a.callTileStates.size() || pt >= b.callTileStates.size()) continue;
                if (a.callTileStates[ct].hash != b.callTileStates[pt].hash) continue;
            }
            s.tilePairs.push_back(pairOf(ct, pt));
        }
    }
    if (e.lookAt != kNoLookAt && ep.lookAt != kNoLookAt) s.lookAtPairs.push_back(pairOf(e.lookAt, ep.lookAt));
}

// A pair list made an ordered set: grouped by current index with a counting
// sort when the indices are dense, each group then sorted by previous index.
void sortPairs(std::vector<uint64_t>& pairs, Scratch& s) {
    uint64_t highest = 0;
    for (const uint64_t pair : pairs) highest = std::max(highest, pair >> 32);
    // The counting sort needs a counter for each index up to the highest, so it is used only when
    // that table stays in proportion to the list: 64 pairs allow a highest index of 1280. Short or
    // sparse lists are sorted directly.
    if (pairs.size() < 64 || highest > 4 * pairs.size() + 1024) {
        std::sort(pairs.begin(), pairs.end());
    } else {
        // One extra place, since counts are stored one up and become start positions after the
        // running sum.
        s.pairCounts.assign(size_t(highest) + 2, 0u);
        for (const uint64_t pair : pairs) ++s.pairCounts[size_t(pair >> 32) + 1];
        for (size_t i = 1; i < s.pairCounts.size(); ++i) s.pairCounts[i] += s.pairCounts[i - 1];
        s.pairBuffer.resize(pairs.size());
        for (const uint64_t pair : pairs) s.pairBuffer[s.pairCounts[size_t(pair >> 32)]++] = pair;
        pairs.swap(s.pairBuffer);
        for (auto run = pairs.begin(); run != pairs.end();) {
            auto end = run + 1;
            while (end != pairs.end() && (*end >> 32) == (*run >> 32)) ++end;
            for (auto i = run + 1; i < end; ++i)  // runs are short: an insertion sort
                for (auto j = i; j != run && *j < *(j - 1); --j) std::iter_swap(j, j - 1);
            run = end;
        }
    }
    // unique() drops only neighbouring duplicates, so the list has to be sorted by now.
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

// Every current draw call with the previous ones of its key near its own order.
void collectPairs(WorkloadQueue& queue, Scratch& s) {
    indexPreviousKeys(s);
    for (const IndexEntry& e : s.currentIndex) {
        KeySlot* slot = previousKey(s, e.key);
        if (slot == nullptr) continue;
        // The rank rises with each current call of the key, paired or not, and is the position
        // looked for among the previous calls.
        const uint32_t rank = slot->rank++;
        // Rank 5 looks at previous calls 3 to 7 and rank 1 at 0 to 3, cut off at the count. With 3
        // previous calls, rank 5 gives an empty range.
        const uint32_t first = rank > kPairWindow ? rank - kPairWindow : 0;
        const uint32_t end = std::min(slot->count, rank + kPairWindow + 1);
        for (uint32_t j = first; j < end; ++j) pairEntries(queue, e, s.previousIndex[s.previousByKey[slot->start + j]], s);
    }
    // The sorted order also settles who wins later: matchTiles() and matchLookAts() take the first
    // usable pair, so lower current indices, then lower previous ones, come first.
    for (auto* pairs : {&s.worldPairs, &s.tilePairs, &s.lookAtPairs}) sortPairs(*pairs, s);
}

// Rounded to the nearest integer, halves away from zero.
int64_t roundAway(float v) {
    // Written as a negation so that NaN takes this path too and is not cast below.
    if (!(std::fabs(v) < 1e15f)) return std::lround(v);
    const float whole = float(int64_t(v));
    const float fraction = v - whole;  // exact
    // 2.5 gives 3 and -2.5 gives -3. Looking at the fraction avoids adding 0.5 first, which would
    // round 0.49999997 up to 1.
    return int64_t(whole) + (fraction >= 0.5f ? 1 : fraction <= -0.5f ? -1 : 0);
}

// Whether a and b, rounded, are congruent modulo 4 * period (equal without a period).
bool roundedCongruent(float a, float b, int32_t period) {
    const int64_t x = roundAway(a), y = roundAway(b);
    if (x == y) return true;
    // With a period of 32 the modulus is 128, so 130 and 2 are congruent. A period of 0 has to
    // return before the remainder, which would divide by zero.
    const int64_t d = x - y, m = 4 * int64_t{period};
    if (m == 0) return false;
    // The common case in 32 bits: a 64-bit division costs several times more.
    if (d >= INT32_MIN && d <= INT32_MAX && m >= INT32_MIN && m <= INT32_MAX) return int32_t(d) % int32_t(m) == 0;
    return d % m == 0;
}

// Pairs tiles of equal format and wrapping, and works out where each edge was one frame ago. The
// step learned per coordinate is carried from record to record, so a scroll that wraps keeps its
// direction.
void matchTiles(Workload& wc, const Workload& wp, WorkloadMatch& mc, const WorkloadMatch* mp, Scratch& s,
                bool& tilesChanged) {
    const DrawData& a = wc.drawData;
    const DrawData& b = wp.drawData;
    for (const uint64_t pair : s.tilePairs) {
        const uint32_t ct = uint32_t(pair >> 32), pt = uint32_t(pair);
        if (ct >= a.rdpTiles.size() || ct >= mc.tileMatches.size() || pt >= b.rdpTiles.size() ||
            pt >= mc.usedPrevTiles.size())
            continue;
        // The first acceptable pair wins on both sides; it may also come from an earlier group
        // pair that shares this workload.
        if (mc.tileMatches[ct].matched || mc.usedPrevTiles[pt]) continue;
        const RDPTile& k = a.rdpTiles[ct];
        const RDPTile& l = b.rdpTiles[pt];
        if (k.fmt != l.fmt || k.siz != l.siz || k.stride != l.stride || k.masks != l.masks || k.maskt != l.maskt ||
            k.cms != l.cms || k.cmt != l.cmt || !(k.shifts == l.shifts) || !(k.shiftt == l.shiftt))
            continue;
        TileMatch& t = mc.tileMatches[ct];
        // Of the prior record only the step outlives this update.
        if (mp != nullptr && pt < mp->tileMatches.size())
            std::memcpy(t.step, mp->tileMatches[pt].step, sizeof(t.step));
        // The coordinates alternate between the s and t axes, so the low bit of the index picks
        // the clamp and mask.
        const float kc[4] = {k.uls, k.ult, k.lrs, k.lrt};
        const float lc[4] = {l.uls, l.ult, l.lrs, l.lrt};
        bool changed = false;
        for (int i = 0; i < 4; ++i) {
            const bool sAxis = (i & 1) == 0;
            const int32_t clamp = sAxis ? k.cms : k.cmt;
            const int32_t mask = sAxis ? k.masks : k.maskt;
            // Consistent means that the old position plus the known step lands on the new one, up
            // to wrapping. With mask 32, old 126, step 4 and new 2, the sum 130 differs from 2 by
            // 128, so the step stays 4.
            const bool consistent = clamp == 0 && roundedCongruent(kc[i], lc[i] + t.step[i], mask);
            // Derived from the step and not from the old tile: in the same example it is 2 - 4 =
            // -2, just before the new position, and not 126. It has to come before the step is
            // updated, as it uses the carried one; a newly learned step serves the next match.
            t.previous[i] = kc[i] - t.step[i];
            const float n = kc[i] - lc[i];
            // A new step is accepted only below half of the wrapping distance, 64 for a mask of
            // 32. Larger jumps keep the old step, and with a mask of 0 no step is learned.
            if (!consistent && std::fabs(n) < 2.0f * float(mask)) t.step[i] = n;
            if (n != 0.0f) changed = true;
        }
        t.matched = true;
        mc.usedPrevTiles[pt] = true;
        if (changed) tilesChanged = true;
    }
}

void matchLookAts(const Workload& wc, const Workload& wp, WorkloadMatch& mc, Scratch& s, bool& lookAtsChanged) {
    const DrawData& a = wc.drawData;
    const DrawData& b = wp.drawData;
    for (const uint64_t pair : s.lookAtPairs) {
        const uint32_t lc = uint32_t(pair >> 32), lp = uint32_t(pair);
        if (lc >= a.rspLookAts.size() || lc >= mc.lookAtMatches.size() || lp >= b.rspLookAts.size() ||
            lp >= mc.usedPrevLookAts.size())
            continue;
        // As with tiles, each look-at vector is paired at most once on either side, and the first
        // pair in index order wins.
        if (mc.lookAtMatches[lc].matched || mc.usedPrevLookAts[lp]) continue;
        LookAtMatch& m = mc.lookAtMatches[lc];
        for (int i = 0; i < 3; ++i) {
            m.deltaX[i] = a.rspLookAts[lc].x[i] - b.rspLookAts[lp].x[i];
            m.deltaY[i] = a.rspLookAts[lc].y[i] - b.rspLookAts[lp].y[i];
        }
        m.deltaX[3] = m.deltaY[3] = 0.0f;
        m.matched = true;
        mc.usedPrevLookAts[lp] = true;
        lookAtsChanged = true;
    }
}

// Null when the previous record was not matched itself, or not for this workload. Callers then
// skip the carried decisions and steps and start without history.
const WorkloadMatch* priorMatch(const FrameMatch& previous, uint32_t workload) {
    if (!previous.matched || workload >= previous.workloadMatches.size()) return nullptr;
    const WorkloadMatch& m = previous.workloadMatches[workload];
    return m.matched ? &m : nullptr;
}

void matchGroupPair(MatchContext& context, const ProjectionGroup& c, const ProjectionGroup& p, Scratch& s) {
    if (c.empty() || p.empty()) return;
    WorkloadQueue& queue = context.queue;
    const uint32_t wcIndex = c.front().workload & 3, wpIndex = p.front().workload & 3;
    if (wcIndex >= context.current.workloadMatches.size()) return;
    Workload& wc = queue.slot(wcIndex);
    const Workload& wp = queue.slot(wpIndex);
    WorkloadMatch& mc = context.current.workloadMatches[wcIndex];
    const WorkloadMatch* mp = priorMatch(context.previous, wpIndex);
    s.currentIndex.clear();
    s.previousIndex.clear();
    s.worldPairs.clear();
    s.tilePairs.clear();
    s.lookAtPairs.clear();

    // Phase 0: projection transforms, and the current index.
    std::vector<TransformInterpolation>& r = mc.projectionInterpolations;
    // The projection transform that was decided first; later members of the group copy its record,
    // as build() puts only projections with nearly equal matrices together. -1 means none has been
    // decided yet.
    int64_t g = -1;
    for (uint32_t f = 0; f < c.size(); ++f) {
        const Projection& projection = projectionOf(queue, c[f]);
        indexDrawCalls(f, c[f].workload, queue.slot(c[f].workload), projection, s.currentIndex);
        const uint32_t t = projection.transformsIndex;
        if (t >= r.size()) continue;
        if (g >= 0) {
            r[t] = r[size_t(g)];
            continue;
        }
        // Members pair by position, so one past the end of the previous group has no partner.
        if (f >= p.size()) continue;
        g = t;
        // Another group pair has already decided this transform. It still serves as the source for
        // the remaining members, because g is set.
        if (r[t].matched) continue;
        const Projection& previousProjection = projectionOf(queue, p[f]);
        const uint32_t tp = previousProjection.transformsIndex;
        const DrawData& dc = queue.slot(c[f].workload).drawData;
        const DrawData& dp = queue.slot(p[f].workload).drawData;
        const TransformGroup& gc = groupOf(dc, dc.viewProjTransformGroups, t);
        const TransformGroup& gp = groupOf(dp, dp.viewProjTransformGroups, tp);
        uint8_t decompose = gc.decompose, position = gc.positionMode, rotation = gc.rotationMode,
                scale = gc.scaleMode, skew = gc.skewMode;
        // Id -1 is accepted without comparing ids and is blended plainly: all four modes are
        // forced to 1 and decomposition is off. Id 0 is never matched, and other ids must be equal
        // on both sides.
        if (gc.id == -1) {
            r[t].matched = true;
            decompose = 0, position = rotation = scale = skew = 1;
        } else if (gc.id == 0) {
            r[t].matched = false;
        } else {
            r[t].matched = gc.id == gp.id;
        }
        if (r[t].matched && t < dc.viewTransforms.size() && tp < dp.viewTransforms.size()) {
            // Has to precede the updates, which build on the copied delta and slot. It does not
            // touch `matched`, so the choice made above stands.
            if (mp != nullptr && tp < mp->projectionInterpolations.size())
                r[t].copyDecisions(mp->projectionInterpolations[tp]);
            const Matrix4& vc = dc.viewTransforms[t];
            const Matrix4& vp = dp.viewTransforms[tp];
            r[t].updatePosition(vp, vc, position);
            r[t].updateRotation(vp, vc, rotation, scale, skew);
            r[t].updateDecomposition(vc, decompose);
            r[t].prevIndex = tp;
        } else {
            r[t].matched = false;
            r[t].reset();
            // Cleared so that the next member tries for itself and does not copy a record that was
            // reset.
            g = -1;
        }
    }
    // The previous group's index as the last match built it, when its record
    // has not been built again since.
    const auto beforeEnd = s.builtBefore.begin() + std::ptrdiff_t(s.builtBeforeCount);
    const auto before = std::find_if(s.builtBefore.begin(), beforeEnd, [&](const BuiltIndex& b) {
        // The address alone is not enough, because a rebuilt record can hold another group at the
        // same place; the stamp proves that the contents are the ones indexed.
        return b.group == &p && b.buildStamp == context.previous.buildStamp;
    });
    const DrawData& dc = wc.drawData;
    const DrawData& dp = wp.drawData;
    s.currentTerms.prepare(dc.worldTransforms.size());
    if (before != beforeEnd) {
        // The terms were made when this group was the current side, with the view-projection of
        // its first member, which is the one used for it again below.
        s.previousIndex.swap(before->entries);
        s.previousTerms.swap(before->terms);
        // reserve() and not prepare(), which would forget the terms just taken over.
        s.previousTerms.reserve(dp.worldTransforms.size());
        // The entry now holds leftover scratch data, so it must not be found a second time.
        before->group = nullptr;
    } else {
        s.previousTerms.prepare(dp.worldTransforms.size());
        for (uint32_t f = 0; f < p.size(); ++f)
            indexDrawCalls(f, p[f].workload, queue.slot(p[f].workload), projectionOf(queue, p[f]), s.previousIndex);
    }

    // Phase 1: pairs through draw calls that look alike.
    collectPairs(queue, s);

    // Phase 2: world transforms, least moved first.
    static const Matrix4 identity = Matrix4::identity();
    // The first member's view-projection stands for the whole group on either side.
    const uint32_t tc = projectionOf(queue, c.front()).transformsIndex;
    const uint32_t tp = projectionOf(queue, p.front()).transformsIndex;
    const Matrix4& vpc = tc < dc.viewProjTransforms.size() ? dc.viewProjTransforms[tc] : identity;
    const Matrix4& vpp = tp < dp.viewProjTransforms.size() ? dp.viewProjTransforms[tp] : identity;
    s.candidates.clear();
    // Pairs whose transforms are already paired (by id) can never be taken:
    // left out before their cost is made.
    for (const uint64_t pair : s.worldPairs) {
        const uint32_t ci = uint32_t(pair >> 32), pi = uint32_t(pair);
        if (ci >= dc.worldTransforms.size() || pi >= dp.worldTransforms.size()) continue;
        if (ci >= mc.worldInterpolations.size() || pi >= mc.usedPrevWorld.size()) continue;
        if (mc.worldInterpolations[ci].matched || mc.usedPrevWorld[pi]) continue;
        const TransformInterpolation* prior =
            mp != nullptr && pi < mp->worldInterpolations.size() ? &mp->worldInterpolations[pi] : nullptr;
        const TransformMatchCost cost = transformMatchCost(s.currentTerms.of(ci, dc.worldTransforms, vpc),
                                                           s.previousTerms.of(pi, dp.worldTransforms, vpp), prior);
        if (!cost.valid) continue;
        float sum = 0.0f;
        // A term that is NaN, infinite or FLT_MAX fails the comparison and adds nothing, so the
        // sum is not spoiled by it.
        for (float term : {cost.position, cost.rotation, cost.screen})
            if (term < FLT_MAX) sum += term;
        s.candidates.push_back({ci, pi, sum});
    }
    // Equal costs stay in pair order, so ties go to the lower current index and then to the lower
    // previous one.
    sortByCost(s.candidates);
    // The pairs taken in cost order, then recorded in the current transforms'
    // order: each touches only its own two transforms, so the order of the
    // recording does not change what it writes, and its records are reached
    // one after another.
    s.takenWorld.assign(mc.worldInterpolations.size(), 0);
    s.acceptedWorld.clear();
    for (const Candidate& k : s.candidates) {
        // The cheapest pair wins. With A-1 at 1, B-1 at 2 and B-2 at 5, A takes 1, B-1 is dropped,
        // and B gets 2.
        if (s.takenWorld[k.current] || mc.usedPrevWorld[k.previous]) continue;
        s.takenWorld[k.current] = 1;
        mc.usedPrevWorld[k.previous] = true;
        s.acceptedWorld.push_back(pairOf(k.current, k.previous));
    }
    sortPairs(s.acceptedWorld, s);
    MatchChanges changes;
    for (const uint64_t pair : s.acceptedWorld)
        matchTransformPair(wc, wp, mc, mp, uint32_t(pair >> 32), uint32_t(pair), changes);
    s.marks.mark(wcIndex, changes);

    matchTiles(wc, wp, mc, mp, s, context.tilesChanged);
    matchLookAts(wc, wp, mc, s, context.lookAtsChanged);

    // Storage is reused by count, so the vectors inside the entries keep their capacity between
    // matches.
    if (s.builtNowCount == s.builtNow.size()) s.builtNow.emplace_back();
    BuiltIndex& now = s.builtNow[s.builtNowCount++];
    now.group = &c;
    now.buildStamp = context.current.buildStamp;
    // The index and its terms are handed over for the next frame, so the scratch ones hold old
    // storage from here on and must be cleared or prepared before use.
    now.entries.swap(s.currentIndex);
    now.terms.swap(s.currentTerms);
}

// Compares each current group with each previous one by the distance of view and projection
// matrices, and takes the nearest pairs first. The cost has no upper limit, so even distant
// cameras are paired while groups remain on both sides. Where the numbers differ, the surplus
// groups stay without a partner.
void matchProjectionGroups(MatchContext& context, const std::vector<ProjectionGroup>& c,
                           const std::vector<ProjectionGroup>& p, Scratch& s) {
    WorkloadQueue& queue = context.queue;
    static const Matrix4 identity = Matrix4::identity();
    const auto entry = [&](const ProjectionGroup& group, bool view) -> const Matrix4& {
        const DrawData& d = queue.slot(group.front().workload).drawData;
        const uint32_t t = projectionOf(queue, group.front()).transformsIndex;
        const std::vector<Matrix4>& list = view ? d.viewTransforms : d.projTransforms;
        return t < list.size() ? list[t] : identity;
    };
    // A list of its own, since matchGroupPair() clears and refills the scratch candidates while
    // this one is being walked.
    std::vector<Candidate> candidates;
    for (uint32_t a = 0; a < c.size(); ++a) {
        if (c[a].empty()) continue;
        for (uint32_t b = 0; b < p.size(); ++b) {
            if (p[b].empty()) continue;
            const float cost = matrixL1Distance(entry(c[a], true), entry(p[b], true)) +
                               matrixL1Distance(entry(c[a], false), entry(p[b], false));
            candidates.push_back({a, b, cost});
        }
    }
    s.takenCurrent.assign(c.size(), false);
    s.takenPrevious.assign(p.size(), false);
    sortByCost(candidates);
    for (const Candidate& k : candidates) {
        if (s.takenCurrent[k.current]) continue;
        if (s.takenPrevious[k.previous]) continue;
        matchGroupPair(context, c[k.current], p[k.previous], s);
        s.takenCurrent[k.current] = s.takenPrevious[k.previous] = true;
    }
}

}  // namespace

uint64_t drawCallKey(const DrawCall& call, uint32_t idHash) {
    // Seven equal words leave no padding, so the hash depends on the values alone. The 64-bit
    // combine value is split into its two halves, and the id hash keeps calls with other transform
    // groups apart.
    const uint32_t words[7] = {static_cast<uint32_t>(call.combine), static_cast<uint32_t>(call.combine >> 32),
                               call.otherModeL(),  call.otherModeH(), call.geometryMode, call.triangleCount, idHash};
    return XXH3_64bits(words, sizeof(words));
}

// Sorts the transforms by how they may be matched. Id -1, and ids that ask for draw-call matching,
// go into neither list and are left to matchGroupPair().
void indexTransformIds(Workload& workload) {
    workload.groupIdTransforms.clear();
    workload.idlessTransforms.clear();
    const DrawData& d = workload.drawData;
    for (uint32_t i = 0; i < d.worldTransforms.size(); ++i) {
        const TransformGroup& g = groupOf(d, d.worldTransformGroups, i);
        if (g.id == -1) continue;
        if (g.id == 0) {
            workload.idlessTransforms.push_back(i);
        } else if (g.matchByDrawCall == 0) {
            workload.groupIdTransforms.emplace(g.id, i);
        }
    }
}

// Everything about one transform that does not depend on its partner, so that a transform compared
// with many others needs it only once.
TransformCostTerms transformCostTerms(const Matrix4& m, const Matrix4& vp) {
    TransformCostTerms t;
    t.determinant = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
                    m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
                    m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
    for (int i = 0; i < 3; ++i) t.translation[i] = m.m[3][i];
    // Unit rows take the scale out, so that the rotation cost compares directions only.
    const Matrix3x4 n = normalizeRows(upperMat3(m));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t.rows[i][j] = n.m[i][j];
    float out[4];
    for (int j = 0; j < 4; ++j) {
        out[j] = 0.0f;
        // Row 3 is where the transform's origin lands, so this projects that one point to the
        // screen.
        for (int k = 0; k < 4; ++k) out[j] += m.m[3][k] * vp.m[k][j];
    }
    // With w near zero the division is skipped and the undivided values are used, which avoids
    // infinite coordinates.
    if (std::fabs(out[3]) >= 1e-6f)
        for (int j = 0; j < 3; ++j) out[j] /= out[3];
    for (int j = 0; j < 3; ++j) t.screen[j] = out[j];
    return t;
}

TransformMatchCost transformMatchCost(const TransformCostTerms& c, const TransformCostTerms& p,
                                      const TransformInterpolation* prior) {
    TransformMatchCost r;
    // Determinants of opposite sign mean that one side is mirrored, and the pair is given up
    // before `valid` is set. A determinant of zero passes.
    if (c.determinant * p.determinant < 0.0f) return r;
    float d[3];
    for (int i = 0; i < 3; ++i)
        d[i] = c.translation[i] - (p.translation[i] + (prior != nullptr ? prior->translationDelta[i] : 0.0f));
    r.position = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    r.rotation = 0.0f;
    for (int i = 0; i < 3; ++i)
        r.rotation += 1.0f - (c.rows[i][0] * p.rows[i][0] + c.rows[i][1] * p.rows[i][1] + c.rows[i][2] * p.rows[i][2]);
    const float e[3] = {c.screen[0] - p.screen[0], c.screen[1] - p.screen[1], c.screen[2] - p.screen[2]};
    r.screen = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    r.valid = true;
    return r;
}

TransformMatchCost transformMatchCost(const Matrix4& c, const Matrix4& vpc, const Matrix4& p, const Matrix4& vpp,
                                      const TransformInterpolation* prior) {
    return transformMatchCost(transformCostTerms(c, vpc), transformCostTerms(p, vpp), prior);
}

// Runs in a fixed order: records are sized, transforms with ids paired, and only then the groups,
// which work on what is left. It needs build() to have filled this record.
void FrameMatch::match(RenderWorker* worker, WorkloadQueue& queue, FrameMatch& previous, BufferUploader* uploader,
                       bool& uploadsSubmitted, bool& tilesChanged, bool& lookAtsChanged) {
    Scratch& s = scratch;
    tilesChanged = lookAtsChanged = false;
    matched = true;
    s.marks.clear();
    if (workloadMatches.size() < WorkloadQueue::kSlotCount) workloadMatches.resize(WorkloadQueue::kSlotCount);

    // Workloads pair by their position in the two frames. When the counts differ, the surplus
    // current ones get no match here.
    for (size_t i = 0; i < workloadIndices.size() && i < previous.workloadIndices.size(); ++i) {
        const uint32_t w = workloadIndices[i] & 3, p = previous.workloadIndices[i] & 3;
        Workload& wc = queue.slot(w);
        const Workload& wp = queue.slot(p);
        WorkloadMatch& m = workloadMatches[w];
        m.prevWorkload = p;
        m.matched = true;
        // Sized by the current workload and set to defaults, so results of an earlier run do not
        // linger. The used flags further down are sized by the previous workload, as they are
        // indexed by its items.
        m.projectionInterpolations.assign(wc.drawData.viewProjTransforms.size(), TransformInterpolation{});
        m.worldInterpolations.assign(wc.drawData.worldTransforms.size(), TransformInterpolation{});
        m.tileMatches.assign(wc.drawData.rdpTiles.size(), TileMatch{});
        m.lookAtMatches.assign(wc.drawData.rspLookAts.size(), LookAtMatch{});
        m.usedPrevWorld.assign(wp.drawData.worldTransforms.size(), false);
        m.usedPrevTiles.assign(wp.drawData.rdpTiles.size(), false);
        m.usedPrevLookAts.assign(wp.drawData.rspLookAts.size(), false);
        // Only the current side is indexed here. The previous workload's lists must already be
        // filled, as they are when it was the current side of an earlier match.
        indexTransformIds(wc);
        const WorkloadMatch* prior = priorMatch(previous, p);

        MatchChanges changes;
        auto ic = wc.groupIdTransforms.begin();
        auto ip = wp.groupIdTransforms.begin();
        // Both lists are walked together in id order, the smaller id moving on. Ids 3, 5, 9
        // against 3, 7, 9 pair 3 and 9, and skip 5 and 7.
        while (ic != wc.groupIdTransforms.end() && ip != wp.groupIdTransforms.end()) {
            if (ic->first < ip->first) {
                ++ic;
            } else if (ip->first < ic->first) {
                ++ip;
            } else {
                matchTransformPair(wc, wp, m, prior, ic->second, ip->second, changes);
                ++ic, ++ip;
            }
        }
        s.marks.mark(w, changes);
        // Transforms with id 0 take no part in any pairing, so their records are left unmatched
        // with all blending off.
        for (uint32_t t : wc.idlessTransforms) {
            if (t >= m.worldInterpolations.size()) continue;
            m.worldInterpolations[t].reset();
            m.worldInterpolations[t].matched = false;
        }
    }

    // What the last match built becomes the previous side. This has to happen before the groups
    // are matched, since matchGroupPair() searches the one list and fills the other.
    s.builtBefore.swap(s.builtNow);
    s.builtBeforeCount = s.builtNowCount;
    s.builtNowCount = 0;
    MatchContext context{queue, *this, previous, tilesChanged, lookAtsChanged};
    // Perspective groups pair only with perspective ones, and orthographic ones with orthographic
    // ones.
    matchProjectionGroups(context, perspectiveGroups, previous.perspectiveGroups, s);
    matchProjectionGroups(context, orthographicGroups, previous.orthographicGroups, s);

    uploadsSubmitted = false;
    if (s.marks.empty() || uploader == nullptr || worker == nullptr) return;
    s.requests.clear();
    const uint32_t r32f = static_cast<uint32_t>(rhi::RenderFormat::R32_FLOAT);
    for (uint32_t w = 0; w < WorkloadQueue::kSlotCount; ++w) {
        if (!s.marks.used[w]) continue;
        Workload& workload = queue.slot(w);
        const auto request = [&](const VertexArray<float>& array, uint32_t buffer) {
            BufferUpload u;
            // The request points into the workload's array, so the array must not be resized
            // before the upload has read it. The full array is sent, even if a single transform
            // changed.
            u.data = array.data();
            u.start = 0;
            u.end = array.size();
            u.stride = 4;
            u.bufferFlags = rhi::RenderBufferFlag::FORMATTED;
            u.viewFormats = {r32f};
            u.target = &workload.drawBuffers[buffer];
            s.requests.push_back(std::move(u));
        };
        // Position velocities go to draw buffer 1 and texture coordinate velocities to draw buffer
        // 3.
        if (s.marks.changes[w].velocitiesWritten) request(workload.drawData.velFloats, 1);
        if (s.marks.changes[w].texcoordVelocitiesWritten) request(workload.drawData.tcVelFloats, 3);
    }
    uploader->submit(worker, s.requests);
    uploadsSubmitted = true;
}

}  // namespace VE64

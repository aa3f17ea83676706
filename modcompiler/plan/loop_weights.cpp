#include "modcompiler/plan/loop_weights.h"

#include <algorithm>

namespace N64Vuderu {

namespace {

// The loop depth of each node of a graph of up to two successors a node (`n` for
// none; node 0 is the entry).
void loop_depths(const std::vector<std::array<uint32_t, 2>>& successors, std::vector<uint32_t>& depth) {
    const size_t n = successors.size();
    // Kept between calls (planning weighs every function with a loop).
    thread_local std::vector<uint32_t> first_in, from, region, index, low, part, stack, members, pending;
    thread_local std::vector<uint8_t> cut, on_stack;
    thread_local std::vector<std::pair<uint32_t, uint8_t>> calls;
    thread_local std::vector<std::pair<size_t, size_t>> work;  // regions to split: ranges of `pending`
    depth.assign(n, 0);
    // The ways in, for finding where a loop is entered.
    first_in.assign(n + 1, 0);
    from.resize(2 * n);
    for (size_t i = 0; i < n; ++i)
        for (size_t s : successors[i])
            if (s < n) ++first_in[s + 1];
    for (size_t i = 0; i < n; ++i) first_in[i + 1] += first_in[i];
    members.assign(first_in.begin(), first_in.end() - 1);  // where each node's ways in go
    for (size_t i = 0; i < n; ++i)
        for (size_t s : successors[i])
            if (s < n) from[members[s]++] = static_cast<uint32_t>(i);
    // The loops are the strongly connected parts of the code reached from the entry:
    // each adds a level to its nodes. Its heads (where it is entered from
    // outside, or the entry) then lose the edges from within, and the loops inside
    // it are the parts that remain connected. A cycle entered at two places (a loop
    // whose first pass starts in its middle) is one loop so.
    constexpr uint32_t kNone = ~0u;
    region.assign(n, 0);  // the first region: what the entry reaches
    index.assign(n, kNone);
    low.assign(n, 0);
    part.assign(n, kNone);
    cut.assign(n, 0);
    on_stack.assign(n, 0);
    stack.clear();
    calls.clear();
    pending.assign(1, 0);
    work.assign(1, {0, 1});
    uint32_t regions = 1, counter = 0, parts = 0;
    while (!work.empty()) {
        const auto [begin, end] = work.back();
        work.pop_back();
        const uint32_t id = region[pending[begin]];
        const auto inside = [&](size_t s) { return s < n && region[s] == id && !cut[s]; };
        for (size_t r = begin; r < end; ++r) {
            const uint32_t root = pending[r];
            if (region[root] != id || index[root] != kNone) continue;
            calls.emplace_back(root, 0);
            index[root] = low[root] = counter++;
            stack.push_back(root);
            on_stack[root] = 1;
            while (!calls.empty()) {
                const uint32_t at = calls.back().first;
                const uint8_t next = calls.back().second;
                if (next < 2) {
                    ++calls.back().second;
                    const size_t s = successors[at][next];
                    if (!inside(s)) continue;
                    if (index[s] == kNone) {
                        index[s] = low[s] = counter++;
                        stack.push_back(static_cast<uint32_t>(s));
                        on_stack[s] = 1;
                        calls.emplace_back(static_cast<uint32_t>(s), 0);
                    } else if (on_stack[s]) {
                        low[at] = std::min(low[at], index[s]);
                    }
                    continue;
                }
                calls.pop_back();
                if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[at]);
                if (low[at] != index[at]) continue;
                // `at` closes a strongly connected part: it is a loop when it holds a cycle.
                members.clear();
                uint32_t x;
                do {
                    x = stack.back();
                    stack.pop_back();
                    on_stack[x] = 0;
                    part[x] = parts;
                    members.push_back(x);
                } while (x != at);
                const uint32_t me = parts++;
                const bool cycle =
                    members.size() > 1 || (inside(at) && (successors[at][0] == at || successors[at][1] == at));
                if (!cycle) continue;
                bool headed = false;
                for (uint32_t m : members) {
                    ++depth[m];
                    region[m] = regions;
                    index[m] = kNone;
                    bool head = m == 0;
                    for (uint32_t k = first_in[m]; k < first_in[m + 1] && !head; ++k) head = part[from[k]] != me;
                    if (head) cut[m] = 1, headed = true;
                }
                // Every loop has a head (it is reached), so this only keeps the splitting finite.
                if (!headed) cut[members.back()] = 1;
                ++regions;
                work.emplace_back(pending.size(), pending.size() + members.size());
                pending.insert(pending.end(), members.begin(), members.end());
            }
        }
    }
}

}  // namespace

std::vector<uint64_t> loop_weights(const std::vector<std::array<size_t, 2>>& successors) {
    const size_t n = successors.size();
    if (n == 0) return {};
    // The loops of the blocks: runs of instructions entered only at their first one
    // and left only at their last one.
    thread_local std::vector<uint32_t> ways_in, block, depth;
    thread_local std::vector<std::array<uint32_t, 2>> block_successors;
    ways_in.assign(n, 0);
    for (const auto& s : successors)
        for (size_t t : s)
            if (t < n) ++ways_in[t];
    block.resize(n);
    uint32_t blocks = 0;
    for (size_t i = 0; i < n; ++i) {
        const bool joined = i > 0 && ways_in[i] == 1 && successors[i - 1][0] == i && successors[i - 1][1] >= n;
        block[i] = joined ? block[i - 1] : blocks++;
    }
    block_successors.assign(blocks, {blocks, blocks});
    for (size_t i = 0; i < n; ++i)
        if (i + 1 == n || block[i + 1] != block[i])
            for (size_t k = 0; k < 2; ++k)
                if (successors[i][k] < n) block_successors[block[i]][k] = block[successors[i][k]];
    loop_depths(block_successors, depth);
    std::vector<uint64_t> weights(n);
    for (size_t i = 0; i < n; ++i) weights[i] = uint64_t{1} << (3 * std::min(depth[block[i]], kLoopLevels));
    return weights;
}

std::vector<uint64_t> range_weights(const std::vector<std::pair<uint32_t, uint32_t>>& ranges, size_t n) {
    std::vector<uint32_t> depth(n, 0);
    for (const auto& [first, last] : ranges)
        for (size_t k = first; k <= last && k < n; ++k) ++depth[k];
    std::vector<uint64_t> weights(n);
    for (size_t k = 0; k < n; ++k) weights[k] = uint64_t{1} << (3 * std::min(depth[k], kRangeLevels));
    return weights;
}

}  // namespace N64Vuderu

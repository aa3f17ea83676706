/* Shortest paths on a 32 x 32 grid with weights from a generator: Dijkstra's
   algorithm over a binary heap of (distance, node), from a corner; the result
   folds the distances. */
// cv-call: prog_dijkstra 1
// cv-bench: prog_dijkstra 8
typedef unsigned int u32;

#define SIDE 32
#define NODES (SIDE * SIDE)

static u32 weight[NODES];
static u32 dist[NODES];
// Room for 4,096 entries. A push needs a strict drop in a node's distance, so a node is expanded
// once, and the grid's 4 * 32 * 31 = 3,968 directed moves plus the start still fit.
static u32 heap_dist[4 * NODES], heap_node[4 * NODES];
static int heap_size;

static void push(u32 d, u32 node) {
    int i = heap_size++;
    while (i > 0) {
        const int parent = (i - 1) / 2;
        if (heap_dist[parent] <= d) break;
        heap_dist[i] = heap_dist[parent];
        heap_node[i] = heap_node[parent];
        i = parent;
    }
    heap_dist[i] = d;
    heap_node[i] = node;
}

static void pop(u32* d, u32* node) {
    *d = heap_dist[0];
    *node = heap_node[0];
    // The last entry is lifted out and sifted down from the root. The heap must not be empty; with
    // one entry left, the size becomes 0 and the entry is just written back to slot 0.
    const u32 ld = heap_dist[--heap_size], ln = heap_node[heap_size];
    int i = 0;
    for (;;) {
        int child = 2 * i + 1;
        if (child >= heap_size) break;
        if (child + 1 < heap_size && heap_dist[child + 1] < heap_dist[child]) ++child;
        if (heap_dist[child] >= ld) break;
        heap_dist[i] = heap_dist[child];
        heap_node[i] = heap_node[child];
        i = child;
    }
    heap_dist[i] = ld;
    heap_node[i] = ln;
}

static void relax(u32 d, u32 to) {
    // The cost belongs to the node being entered, so the start's own weight is not part of any
    // distance.
    const u32 nd = d + weight[to];
    if (nd < dist[to]) {
        dist[to] = nd;
        push(nd, to);
    }
}

u32 prog_dijkstra(u32 scale) {
    u32 s = 5, h = 5381;
    for (u32 round = 0; round < scale; ++round) {
        for (int i = 0; i < NODES; ++i) {
            s = s * 1103515245u + 12345u;
            weight[i] = 1 + ((s >> 16) & 63);
            dist[i] = 0xFFFFFFFFu;
        }
        heap_size = 0;
        dist[0] = 0;
        push(0, 0);
        while (heap_size > 0) {
            u32 d, node;
            pop(&d, &node);
            // push leaves older entries of a node in place; one that no longer matches dist is
            // dropped here instead of being expanded.
            if (d != dist[node]) continue;
            const u32 x = node % SIDE, y = node / SIDE;
            if (x > 0) relax(d, node - 1);
            // Without the column test, node 31 would step to 32, the start of the next row.
            if (x + 1 < SIDE) relax(d, node + 1);
            if (y > 0) relax(d, node - SIDE);
            if (y + 1 < SIDE) relax(d, node + SIDE);
        }
        for (int i = 0; i < NODES; i += 3) h = (h * 33u) ^ dist[i];
    }
    return h;
}

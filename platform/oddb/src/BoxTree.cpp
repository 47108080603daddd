// The R-tree of plan boxes: packing, insertion with node cuts, removal.
#include "BoxTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace oddb {

namespace {

// The nearest float at or below (above) a double; infinities stand for
// what floats cannot hold, and a NaN for nothing (it meets nothing).
float floatBelow(double v) {
    // The cast rounds to the nearest float, which may lie above v; then one step down puts it
    // below. For 0.1 the cast gives about 0.1000000015, so the result is 0.0999999940, while
    // floatAbove(0.1) keeps the cast value. The comparison is in double, where a float converts
    // exactly.
    float f = (float)v;
    if ((double)f > v) f = std::nextafter(f, -std::numeric_limits<float>::infinity());
    return f;
}

float floatAbove(double v) {
    float f = (float)v;
    if ((double)f < v) f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

// Widening before the sum keeps the addition of two floats from rounding or overflowing in float.
double centre(const PlanBox& b, int axis) {
    return axis == 0 ? ((double)b.minX + b.maxX) * 0.5 : ((double)b.minY + b.maxY) * 0.5;
}

}  // namespace

PlanBox PlanBox::around(double minX, double minY, double maxX, double maxY) {
    return {floatBelow(minX), floatBelow(minY), floatAbove(maxX), floatAbove(maxY)};
}

void PlanBox::add(const PlanBox& o) {
    minX = std::min(minX, o.minX);
    minY = std::min(minY, o.minY);
    maxX = std::max(maxX, o.maxX);
    maxY = std::max(maxY, o.maxY);
}

void BoxTree::clear() {
    m_nodes.clear();
    m_free.clear();
    m_leafOf.clear();
    m_root = kNone;
    m_size = 0;
    m_removals = 0;
}

// emplace_back may move all of m_nodes, so a Node reference taken before this call must not be
// used after it; callers hold numbers and look the node up again. A reused node is reset first, so
// its old parent and count do not carry over.
std::uint32_t BoxTree::newNode(bool leaf) {
    std::uint32_t n;
    if (!m_free.empty()) {
        n = m_free.back();
        m_free.pop_back();
        m_nodes[n] = Node();
    } else {
        n = (std::uint32_t)m_nodes.size();
        m_nodes.emplace_back();
    }
    m_nodes[n].leaf = leaf;
    return n;
}

// The node keeps its place in m_nodes, so the numbers of the other nodes stay valid.
void BoxTree::freeNode(std::uint32_t node) {
    m_nodes[node].count = 0;
    m_free.push_back(node);
}

// Sort-tile-recursive packing: the boxes sorted across into vertical
// slices, each slice sorted up and cut into full nodes; then the same for
// the nodes, level by level, up to one root.
void BoxTree::build(std::vector<std::pair<Item, PlanBox>> items) {
    clear();
    Item highest = 0;
    for (const auto& it : items) highest = std::max(highest, it.first);
    // The table is indexed by item number, so its length follows the highest number and not the
    // count: items 3 and 900 alone take 901 places.
    m_leafOf.assign(items.empty() ? 0 : (size_t)highest + 1, kNone);
    std::vector<Entry> level;
    level.reserve(items.size());
    for (const auto& it : items) {
        if (m_leafOf[it.first] != kNone) continue;  // an item given twice counts once
        // The 0 only marks the item as seen; adopt writes the real leaf once the entry is placed.
        // Of two boxes for one item the first is kept.
        m_leafOf[it.first] = 0;
        level.push_back({it.second, it.first});
    }
    // The input is given back before the nodes are allocated, which keeps the peak memory down.
    items.clear();
    items.shrink_to_fit();
    m_size = level.size();
    if (level.empty()) return;
    m_nodes.reserve(level.size() / (kMax - 1) + level.size() / (kMax * (kMax - 1)) + 8);
    bool leaf = true;
    for (;;) {
        // With 1000 entries: 63 nodes, 8 slices, and 8 * 16 = 128 entries a slice, the last slice
        // holding 104. perSlice is a multiple of kMax, so the cuts below, made every kMax entries,
        // fall on slice edges and no node spans two slices.
        size_t nodes = (level.size() + kMax - 1) / kMax;
        size_t slices = (size_t)std::ceil(std::sqrt((double)nodes));
        size_t perSlice = ((nodes + slices - 1) / slices) * kMax;
        std::sort(level.begin(), level.end(),
                  [](const Entry& a, const Entry& b) { return centre(a.box, 0) < centre(b.box, 0); });
        for (size_t s = 0; s < level.size(); s += perSlice) {
            auto end = level.begin() + (std::ptrdiff_t)std::min(level.size(), s + perSlice);
            std::sort(level.begin() + (std::ptrdiff_t)s, end,
                      [](const Entry& a, const Entry& b) { return centre(a.box, 1) < centre(b.box, 1); });
        }
        std::vector<Entry> above;
        above.reserve(nodes);
        for (size_t i = 0; i < level.size(); i += kMax) {
            std::uint32_t n = newNode(leaf);
            size_t end = std::min(level.size(), i + kMax);
            for (size_t k = i; k < end; ++k) {
                Node& node = m_nodes[n];
                node.entries[node.count++] = level[k];
                adopt(n, level[k]);
            }
            above.push_back({boxOf(n), n});
        }
        // Only the bottom pass makes leaves; from here on the refs are node numbers. 1000 items
        // give 63 leaves, then 4 nodes, then the root.
        leaf = false;
        if (above.size() == 1) {
            m_root = above[0].ref;
            return;
        }
        level.swap(above);
    }
}

// Keeps the link back from an entry to its node: the item's leaf, or the child's parent. It must
// be called whenever an entry lands in another node, since remove, growUp and shrinkUp climb by
// these links.
void BoxTree::adopt(std::uint32_t node, const Entry& entry) {
    if (m_nodes[node].leaf) m_leafOf[entry.ref] = node;
    else m_nodes[entry.ref].parent = node;
}

// The node must have at least one entry, as the first box is taken without a test.
PlanBox BoxTree::boxOf(std::uint32_t node) const {
    const Node& n = m_nodes[node];
    PlanBox b = n.entries[0].box;
    for (int i = 1; i < n.count; ++i) b.add(n.entries[i].box);
    return b;
}

// Serves items in a leaf as well as children of a node. Callers use the result as an index without
// testing for -1, so they depend on adopt having kept the links right.
int BoxTree::slotIn(std::uint32_t parent, std::uint32_t child) const {
    const Node& p = m_nodes[parent];
    for (int i = 0; i < p.count; ++i)
        if (p.entries[i].ref == child) return i;
    return -1;
}

// The entry whose box grows least to take the box in (of two, the smaller).
std::uint32_t BoxTree::chooseLeaf(const PlanBox& box) const {
    // Needs a root, which insert makes first. An entry of 10 x 10 that would become 10 x 12 grows
    // by 20, one of 2 x 2 that would become 2 x 5 grows by 6, so the second is taken.
    std::uint32_t n = m_root;
    while (!m_nodes[n].leaf) {
        const Node& node = m_nodes[n];
        int best = 0;
        double bestGrowth = 0, bestArea = 0;
        for (int i = 0; i < node.count; ++i) {
            PlanBox grown = node.entries[i].box;
            double area = grown.area();
            grown.add(box);
            double growth = grown.area() - area;
            if (i == 0 || growth < bestGrowth || (growth == bestGrowth && area < bestArea)) {
                best = i;
                bestGrowth = growth;
                bestArea = area;
            }
        }
        n = node.entries[best].ref;
    }
    return n;
}

void BoxTree::growUp(std::uint32_t node, const PlanBox& box) {
    while (node != m_root) {
        std::uint32_t parent = m_nodes[node].parent;
        Entry& e = m_nodes[parent].entries[slotIn(parent, node)];
        // Every box higher up already holds this one, so the climb can end here.
        if (e.box.holds(box)) return;
        e.box.add(box);
        node = parent;
    }
}

void BoxTree::shrinkUp(std::uint32_t node) {
    while (node != m_root) {
        std::uint32_t parent = m_nodes[node].parent;
        Entry& e = m_nodes[parent].entries[slotIn(parent, node)];
        PlanBox tight = boxOf(node);
        // An unchanged box leaves nothing to change above it. Exact comparison works because the
        // edges are copied by min and max, never computed.
        if (tight.minX == e.box.minX && tight.minY == e.box.minY && tight.maxX == e.box.maxX &&
            tight.maxY == e.box.maxY)
            return;
        e.box = tight;
        node = parent;
    }
}

void BoxTree::insertEntry(std::uint32_t node, const Entry& entry) {
    if (m_nodes[node].count < kMax) {
        Node& n = m_nodes[node];
        n.entries[n.count++] = entry;
        adopt(node, entry);
        growUp(node, entry.box);
        return;
    }
    // A full node: its entries and the new one, sorted along the way their
    // centres spread most, half each to the node and a new sibling.
    Entry all[kMax + 1];
    // The entries are copied aside because the node's own array is refilled below while they are
    // being dealt out.
    std::copy(m_nodes[node].entries, m_nodes[node].entries + kMax, all);
    all[kMax] = entry;
    double lo[2] = {centre(all[0].box, 0), centre(all[0].box, 1)}, hi[2] = {lo[0], lo[1]};
    for (const Entry& e : all)
        for (int a = 0; a < 2; ++a) {
            lo[a] = std::min(lo[a], centre(e.box, a));
            hi[a] = std::max(hi[a], centre(e.box, a));
        }
    int axis = hi[0] - lo[0] >= hi[1] - lo[1] ? 0 : 1;
    std::sort(all, all + kMax + 1,
              [axis](const Entry& a, const Entry& b) { return centre(a.box, axis) < centre(b.box, axis); });
    // Read before newNode, which may move the nodes. The sibling must be of the same kind, or
    // adopt would read the refs wrongly.
    const bool leaf = m_nodes[node].leaf;
    std::uint32_t sibling = newNode(leaf);
    // Of 17 entries, 8 stay and 9 go to the sibling.
    const int half = (kMax + 1) / 2;
    m_nodes[node].count = 0;
    for (int i = 0; i < kMax + 1; ++i) {
        std::uint32_t to = i < half ? node : sibling;
        Node& n = m_nodes[to];
        n.entries[n.count++] = all[i];
        adopt(to, all[i]);
    }
    // The tree gains height only here, at the top, so all leaves stay at the same depth.
    if (node == m_root) {
        std::uint32_t root = newNode(false);
        m_root = root;
        for (std::uint32_t child : {node, sibling}) {
            Entry e{boxOf(child), child};
            Node& r = m_nodes[root];
            r.entries[r.count++] = e;
            m_nodes[child].parent = root;
        }
        return;
    }
    std::uint32_t parent = m_nodes[node].parent;
    // The node's recorded box becomes that of the entries it kept, which may include the new one,
    // hence growUp from the parent. The sibling is not reachable from the root until the last call
    // hangs it in the parent, which may be full and be cut in its turn.
    PlanBox kept = boxOf(node);
    m_nodes[parent].entries[slotIn(parent, node)].box = kept;
    growUp(parent, kept);
    insertEntry(parent, Entry{boxOf(sibling), sibling});
}

void BoxTree::insert(Item item, const PlanBox& box) {
    // This must come first: remove may clear the whole tree, when the item was the last one, or
    // pack it again, so the table's length and the root are looked at only afterwards.
    if (contains(item)) remove(item);
    // Doubling keeps rising item numbers from resizing each time: with 100 places, item 100 makes
    // it 200, item 5000 makes it 5001.
    if (item >= m_leafOf.size()) m_leafOf.resize(std::max<size_t>((size_t)item + 1, m_leafOf.size() * 2), kNone);
    if (m_root == kNone) m_root = newNode(true);
    insertEntry(chooseLeaf(box), Entry{box, item});
    ++m_size;
}

void BoxTree::remove(Item item) {
    if (!contains(item)) return;
    std::uint32_t leaf = m_leafOf[item];
    m_leafOf[item] = kNone;
    --m_size;
    Node& n = m_nodes[leaf];
    int slot = slotIn(leaf, item);
    // The last entry fills the gap, as order within a node means nothing. It stays in the same
    // leaf, so its place in m_leafOf still holds.
    n.entries[slot] = n.entries[n.count - 1];
    --n.count;
    // Empty nodes go; others may stay under-full, as the packing below
    // takes care of a tree that has lost too much.
    std::uint32_t node = leaf;
    while (node != m_root && m_nodes[node].count == 0) {
        std::uint32_t parent = m_nodes[node].parent;
        Node& p = m_nodes[parent];
        int s = slotIn(parent, node);
        p.entries[s] = p.entries[p.count - 1];
        --p.count;
        freeNode(node);
        node = parent;
    }
    // The node is now the lowest one left on the path, and the boxes above it may be too wide.
    // Only a root can be empty here, and boxOf must not see it.
    if (m_nodes[node].count > 0) shrinkUp(node);
    // A root with one child only adds a step to every search, so the child takes its place,
    // repeatedly if need be.
    while (!m_nodes[m_root].leaf && m_nodes[m_root].count == 1) {
        std::uint32_t only = m_nodes[m_root].entries[0].ref;
        freeNode(m_root);
        m_root = only;
        m_nodes[only].parent = kNone;
    }
    if (m_size == 0) {
        clear();
        return;
    }
    // Moves through insert count too. The floor of 1024 spares small trees frequent packing. From
    // 5000 items with nothing but removals, it happens at the 2501st, when 2499 are left.
    if (++m_removals > std::max<size_t>(1024, m_size)) {
        std::vector<std::pair<Item, PlanBox>> items;
        items.reserve(m_size);
        for (const Node& node2 : m_nodes)
            if (node2.leaf)
                for (int i = 0; i < node2.count; ++i) items.push_back({node2.entries[i].ref, node2.entries[i].box});
        // Freed nodes hold no entries (count 0), so only live items are taken.
        size_t width = m_leafOf.size();
        build(std::move(items));
        // build cuts the table to the highest item left; the old length is restored so that higher
        // numbers coming back need no new growth.
        if (m_leafOf.size() < width) m_leafOf.resize(width, kNone);
    }
}

bool BoxTree::consistentUnder(std::uint32_t node, const PlanBox* box, size_t& items) const {
    const Node& n = m_nodes[node];
    if (n.count == 0 && node != m_root) return false;
    for (int i = 0; i < n.count; ++i) {
        const Entry& e = n.entries[i];
        // Holding is enough, equality is not asked: a cut may leave boxes higher up wider than
        // needed.
        if (box && !box->holds(e.box)) return false;
        if (n.leaf) {
            if (e.ref >= m_leafOf.size() || m_leafOf[e.ref] != node) return false;
            ++items;
            continue;
        }
        if (m_nodes[e.ref].parent != node) return false;
        if (!consistentUnder(e.ref, &e.box, items)) return false;
    }
    return true;
}

bool BoxTree::isConsistent() const {
    if (m_root == kNone) return m_size == 0;
    size_t items = 0;
    if (!consistentUnder(m_root, nullptr, items)) return false;
    // The walk checks the table for each item in the tree; this count finds table entries whose
    // item the tree does not have.
    size_t marked = 0;
    for (std::uint32_t l : m_leafOf)
        if (l != kNone) ++marked;
    return items == m_size && marked == m_size;
}

}  // namespace oddb

// BoxTree: an R-tree of boxes in the plan, each standing for an item by
// its number (an entity's place in its block). A search visits the items
// whose boxes meet a box, and costs the items it meets and the few nodes
// above them, not the whole set. Items come and go one by one (a node that
// fills up is cut in two along the way its boxes spread most), or all at
// once, packed by sorting (the first search of a drawing just read).
//
// Boxes are kept in floats, each widened to the nearest floats outside the
// box of doubles it stands for, so that the tree is a quarter of the size
// and never misses a box that the doubles meet: the tree finds candidates,
// and its callers test them exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace oddb {

struct PlanBox {
    float minX, minY, maxX, maxY;

    // The smallest box of floats that holds the box of doubles.
    static PlanBox around(double minX, double minY, double maxX, double maxY);
    // Edges that touch count as meeting.
    bool meets(const PlanBox& o) const { return minX <= o.maxX && maxX >= o.minX && minY <= o.maxY && maxY >= o.minY; }
    bool holds(const PlanBox& o) const { return minX <= o.minX && minY <= o.minY && maxX >= o.maxX && maxY >= o.maxY; }
    void add(const PlanBox& o);
    double area() const { return ((double)maxX - minX) * ((double)maxY - minY); }
};

class BoxTree {
public:
    using Item = std::uint32_t;

    // Replaces the contents with the items given, packed.
    void build(std::vector<std::pair<Item, PlanBox>> items);
    // Puts the item in (or moves it, when it is in already).
    void insert(Item item, const PlanBox& box);
    // Takes the item out; nothing when it is not in.
    void remove(Item item);
    bool contains(Item item) const { return item < m_leafOf.size() && m_leafOf[item] != kNone; }
    size_t size() const { return m_size; }
    void clear();

    // Calls visit(item) for every item whose box meets the box, in no
    // particular order.
    template <class Visit>
    void search(const PlanBox& box, Visit&& visit) const {
        if (m_root != kNone) searchUnder(m_root, box, visit);
    }

    // The tree's own check for the tests: every entry's box holds what lies
    // under it, every item is found where the tree says it is.
    bool isConsistent() const;

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr int kMax = 16;         // entries a node holds
    struct Entry {
        PlanBox box;
        std::uint32_t ref;                  // an item in a leaf, else a node
    };
    struct Node {
        std::uint32_t parent = kNone;
        std::uint16_t count = 0;
        bool leaf = true;
        Entry entries[kMax];
    };

    std::uint32_t newNode(bool leaf);
    void freeNode(std::uint32_t node);
    std::uint32_t chooseLeaf(const PlanBox& box) const;
    // Puts an entry into a node of its level, cutting the node when full.
    void insertEntry(std::uint32_t node, const Entry& entry);
    void adopt(std::uint32_t node, const Entry& entry);
    PlanBox boxOf(std::uint32_t node) const;
    int slotIn(std::uint32_t parent, std::uint32_t child) const;
    // Widens the boxes above the node to hold box.
    void growUp(std::uint32_t node, const PlanBox& box);
    // Shrinks the boxes above the node to what lies under them.
    void shrinkUp(std::uint32_t node);
    template <class Visit>
    void searchUnder(std::uint32_t node, const PlanBox& box, Visit& visit) const {
        const Node& n = m_nodes[node];
        for (int i = 0; i < n.count; ++i) {
            if (!n.entries[i].box.meets(box)) continue;
            if (n.leaf) visit(n.entries[i].ref);
            else searchUnder(n.entries[i].ref, box, visit);
        }
    }
    bool consistentUnder(std::uint32_t node, const PlanBox* box, size_t& items) const;

    std::vector<Node> m_nodes;              // nodes by number; freed ones reused
    std::vector<std::uint32_t> m_free;      // numbers of freed nodes
    std::vector<std::uint32_t> m_leafOf;    // item -> its leaf, kNone when not in
    std::uint32_t m_root = kNone;
    size_t m_size = 0;                      // items in
    size_t m_removals = 0;                  // since the last packing: past the size, the tree is packed again
};

}  // namespace oddb

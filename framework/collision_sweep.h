// The collision pass over the registered colliders: the shape tests, the view
// test, the push-out from walls, and the sweep that applies them to all pairs.
//
// The pass has the results of a plain sweep over every pair of the list in
// list order (pairs (i, j), i < j): hits, the pairs-tested count, and each
// push-out applied at the moment its pair comes up, so that a body pushed by
// one wall meets later walls at its new position. `CollisionSweep::Run` gets
// there without visiting every pair:
// - Only walls push, and only colliders on a layer that is neither wall nor
//   exempt are pushed. Colliders whose position storage overlaps such a
//   collider's are the movers; every other collider keeps its position for
//   the whole pass, so its view test and its pairs with other such colliders
//   do not depend on the order of the sweep.
// - A mover meets its partners in list order, so its position over the pass
//   is a list of steps, each begun by one push. The movers sharing one
//   position storage are stepped together, in the order of their pairs.
// - Pairs of still colliders are found through a grid over the view; the
//   pairs-tested count comes from counts of colliders in view per layer.
// - Should a wall share storage with a collider that can be pushed, the walls
//   themselves would move; the pass then runs the plain sweep instead.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/collider.h"
#include "platform/simple_math.h"

// A collider as the shape tests see it: shape, centre and half extents.
struct ColliderBody {
    ColliderShape shape = kShapeBox;
    float x = 0.0f;
    float y = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
};

ColliderBody BodyOf(const CCollider& collider);
// Box/box, circle/circle and circle/box (either order); other shapes never overlap.
bool BodiesOverlap(const ColliderBody& a, const ColliderBody& b);
// Within the view widened by the body's half size, truncated to whole units.
bool BodyInView(const ColliderBody& body, Float2 camera);
// Where `other`'s centre goes when pushed out of the wall's box (unchanged in
// the corner regions and at the wall's exact centre).
Float2 PushedOutOfWall(const ColliderBody& wall, const ColliderBody& other);
// Corridor floor, door sensors and the gate neither push nor are pushed.
bool IsPushExempt(std::uint32_t layer);

class CollisionSweep {
public:
    // The pass; returns the number of pairs that reached the shape test.
    int Run(const std::vector<CCollider*>& colliders, Float2 camera);
    // The plain all-pairs sweep.
    static int RunAllPairs(const std::vector<CCollider*>& colliders, Float2 camera);

private:
    struct Entry {
        CCollider* collider = nullptr;
        int index = 0;  // place in the list
        std::uint32_t layer = 0;
        ColliderShape shape = kShapeBox;
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
        const float* position = nullptr;
        bool pushable = false;
        int group = -1;  // mover group, -1 for a collider that keeps its position
        int slot = -1;   // place among the movers
        // Still colliders only: position read once, bounds for the grid.
        float x = 0.0f;
        float y = 0.0f;
        bool large = false;
        int stamp = 0;  // last grid query that visited it
    };
    struct Bounds {
        float minX, minY, maxX, maxY;
    };
    struct Step {
        std::int64_t after;  // the step holds for pairs later than this one
        float x;
        float y;
    };
    struct LayerList {
        std::uint32_t layer;
        std::vector<int> indices;  // list indices of still colliders in view
    };

    void Collect(const std::vector<CCollider*>& colliders);
    bool FindMovers();
    void CollectStillInView(Float2 camera);
    void BuildGrid(Float2 camera);
    template <class Visit>
    void ForEachStillNear(const ColliderBody& body, Visit&& visit);
    std::int64_t StillPairs();
    void StepGroup(const std::vector<int>& members, Float2 camera);
    std::int64_t MoverAgainstStill(int mover, Float2 camera);
    std::int64_t MoverPairs(Float2 camera);

    std::int64_t PairTime(int i, int j) const;
    int FirstPartnerAfter(int index, std::int64_t time) const;
    static int CountInRange(const std::vector<int>& sorted, int lo, int hi);
    int FindLayer(std::uint32_t layer) const;
    void CellRange(const ColliderBody& body, int& x0, int& y0, int& x1, int& y1) const;
    ColliderBody StillBody(const Entry& e) const;
    ColliderBody MoverBody(const Entry& e, float x, float y) const;
    Float2 MoverPositionAt(int mover, std::int64_t time) const;

    int listSize = 0;
    std::vector<Entry> entries;           // enabled colliders with a layer, in list order
    std::vector<int> movers;              // entry ids
    std::vector<std::vector<int>> groups;  // entry ids per shared position storage
    std::vector<std::vector<Step>> steps;  // per mover slot
    std::vector<int> stillInView;         // entry ids
    std::vector<int> stillInViewIndices;  // their list indices
    std::vector<LayerList> layers;
    int layerCount = 0;

    // Grid over the view of the still colliders in view of a usual size.
    float gridX = 0.0f;
    float gridY = 0.0f;
    int gridW = 0;
    int gridH = 0;
    std::vector<int> cellStart;
    std::vector<int> cellItems;
    std::vector<int> largeStill;  // entry ids too large for the grid
    int queryStamp = 0;

    // Scratch for the mover search.
    std::vector<std::uintptr_t> rangeStart;
    std::vector<std::uintptr_t> rangeEnd;
    std::vector<int> rangeParent;
    std::vector<int> rangeGroup;
};

/*
 * Finds the overlapping colliders of one pass and pushes them out of walls, with the outcome of
 * visiting every pair in list order but without testing each one. Run splits the colliders into
 * movers, whose position a push can change, and still ones, which go into a grid. It first replays
 * the pushes of each mover group and records the positions as steps, then sets the hits from those
 * steps. Each pair has a time, its rank in list order, which tells the step it belongs to. Where a
 * wall itself could move, RunAllPairs does the plain double loop instead.
 */
#include "framework/collision_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr float kCellSize = 64.0f;
// Colliders whose half extents exceed this are checked against everything in
// view instead of going into the grid.
constexpr float kLargeExtent = 128.0f;
// The grid covers the view widened by what a collider of a usual size can
// reach beyond it.
constexpr float kGridMargin = 2.0f * kLargeExtent + kCellSize;
// Later than every pair time, so the first wall found always beats it.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

bool IsTestedShape(ColliderShape shape) { return shape == kShapeBox || shape == kShapeCircle; }

// Tests the centre against the box grown by the radius, then rounds off the corners. With a box of
// half extents 10 at the origin and a circle of radius 5 at (14, 14), the grown box reaches 15 and
// lets it pass, but the corner is 4 away on both axes and 32 is not below 25, so there is no
// overlap.
bool CircleOverlapsBox(const ColliderBody& circle, const ColliderBody& box) {
    const float cx = circle.x;
    const float cy = circle.y;
    const float r = circle.halfWidth;
    const float left = box.x - box.halfWidth;
    const float right = box.x + box.halfWidth;
    const float bottom = box.y - box.halfHeight;
    const float top = box.y + box.halfHeight;
    if (!(left - r < cx && cx < right + r && bottom - r < cy && cy < top + r)) return false;
    const auto cornerWithin = [&](float cornerX, float cornerY) {
        const float dx = cx - cornerX;
        const float dy = cy - cornerY;
        return dx * dx + dy * dy < r * r;
    };
    // Beside the box, only a centre above or below it has a corner as its nearest point; level
    // with the box, the grown bounds have already decided.
    const auto sideRegion = [&](float sideX) {
        if (cy > top) return cornerWithin(sideX, top);
        if (cy < bottom) return cornerWithin(sideX, bottom);
        return true;
    };
    if (cx < left) return sideRegion(left);
    if (cx > right) return sideRegion(right);
    return true;
}

// Half extents the shape tests can reach, whatever the signs of the sizes.
Float2 ReachOf(const ColliderBody& body) {
    if (body.shape == kShapeCircle) {
        const float r = std::fabs(body.halfWidth);
        return {r, r};
    }
    return {std::fabs(body.halfWidth), std::fabs(body.halfHeight)};
}

// Written as a negation so that a NaN size counts as large and is never given grid cells. Exactly
// 128 is still not large.
bool IsLarge(const ColliderBody& body) {
    const Float2 reach = ReachOf(body);
    return !(reach.x <= kLargeExtent && reach.y <= kLargeExtent);
}

}  // namespace

ColliderBody BodyOf(const CCollider& collider) {
    const Float2 position = collider.GetPosition();
    const Float2 size = collider.GetSize();
    return {collider.GetShape(), position.x, position.y, size.x, size.y};
}

// The comparisons are strict, so touching is no overlap: two boxes of half width 16 at x 0 and 32
// meet at 16 and do not hit. A shape that is neither box nor circle overlaps nothing.
bool BodiesOverlap(const ColliderBody& a, const ColliderBody& b) {
    if (a.shape == kShapeBox && b.shape == kShapeBox) {
        return b.x + b.halfWidth > a.x - a.halfWidth && a.x + a.halfWidth > b.x - b.halfWidth &&
               a.y + a.halfHeight > b.y - b.halfHeight && b.y + b.halfHeight > a.y - a.halfHeight;
    }
    if (a.shape == kShapeCircle && b.shape == kShapeCircle) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy) < a.halfWidth + b.halfWidth;
    }
    if (a.shape == kShapeCircle && b.shape == kShapeBox) return CircleOverlapsBox(a, b);
    if (a.shape == kShapeBox && b.shape == kShapeCircle) return CircleOverlapsBox(b, a);
    return false;
}

// Sizes are cut to whole units first: a half width of 16.9 reaches 656 from the camera, and a body
// at exactly that distance is out of view.
bool BodyInView(const ColliderBody& body, Float2 camera) {
    return std::fabs(body.x - camera.x) < 640.0f + std::trunc(body.halfWidth) &&
           std::fabs(body.y - camera.y) < 360.0f + std::trunc(body.halfHeight);
}

// Picks the side by the other's centre, not by the depth of the overlap. A centre within the
// wall's width goes up or down: for a wall at the origin with half extents 100 and 20, a body at
// (50, 25) with half height 16 ends at y 36. A centre outside the width but level with the wall
// goes sideways. One diagonally off a corner stays where it is, as does one exactly on the wall's
// centre.
Float2 PushedOutOfWall(const ColliderBody& wall, const ColliderBody& other) {
    const float left = wall.x - wall.halfWidth;
    const float right = wall.x + wall.halfWidth;
    const float bottom = wall.y - wall.halfHeight;
    const float top = wall.y + wall.halfHeight;
    Float2 result{other.x, other.y};
    const bool withinX = left <= other.x && other.x <= right;
    bool trySideways = !withinX;
    if (withinX) {
        if (other.y > wall.y) {
            result.y = top + other.halfHeight;
        } else if (other.y < wall.y) {
            result.y = bottom - other.halfHeight;
        } else {
            // Level with the wall's centre there is no nearer edge above or below, so the sideways
            // rule decides.
            trySideways = true;
        }
    }
    if (trySideways && bottom <= other.y && other.y <= top) {
        if (other.x < wall.x) result.x = left - other.halfWidth;
        if (other.x > wall.x) result.x = right + other.halfWidth;
    }
    return result;
}

// Compares whole values, not bits, so a layer that combines one of these with another bit is not
// exempt.
bool IsPushExempt(std::uint32_t layer) {
    return layer == kLayerCorridor || layer == kLayerGate || layer == kLayerDoorSensor;
}

namespace {

// Layer 0 would pass here, but Collect drops it before asking.
bool IsPushable(std::uint32_t layer) { return layer != kLayerWall && !IsPushExempt(layer); }

// One tested pair: hits both ways, then the push-out if a wall is involved.
void ResolvePair(CCollider& a, CCollider& b) {
    // Hits are set before any push, and for exempt layers too; exemption only stops the movement.
    a.AddHits(b.GetLayer());
    b.AddHits(a.GetLayer());
    if (IsPushExempt(a.GetLayer()) || IsPushExempt(b.GetLayer())) return;
    // At most one of the two is a wall, because pairs on the same layer are never resolved.
    if (a.GetLayer() == kLayerWall) {
        const Float2 to = PushedOutOfWall(BodyOf(a), BodyOf(b));
        b.SetPosition(to.x, to.y);
    } else if (b.GetLayer() == kLayerWall) {
        const Float2 to = PushedOutOfWall(BodyOf(b), BodyOf(a));
        a.SetPosition(to.x, to.y);
    }
}

void AddHitsBothWays(CCollider& a, CCollider& b) {
    a.AddHits(b.GetLayer());
    b.AddHits(a.GetLayer());
}

}  // namespace

// The reference order: pairs (i, j) with i below j, row by row, each push taking effect before the
// next pair is looked at. The faster path in Run has to reproduce this order, so a change to the
// rules here must be made there too.
int CollisionSweep::RunAllPairs(const std::vector<CCollider*>& colliders, Float2 camera) {
    int tested = 0;
    const std::size_t count = colliders.size();
    for (std::size_t i = 0; i < count; ++i) {
        CCollider* a = colliders[i];
        if (!a->IsEnabled() || a->GetLayer() == 0) continue;
        for (std::size_t j = i + 1; j < count; ++j) {
            CCollider* b = colliders[j];
            if (b->GetLayer() == 0 || b == a || !b->IsEnabled()) continue;
            // Both bodies are read afresh for each pair, since an earlier pair may have pushed
            // either of them, even out of view.
            if (!BodyInView(BodyOf(*a), camera) || !BodyInView(BodyOf(*b), camera)) continue;
            if (a->GetLayer() == b->GetLayer()) continue;
            // Counted before the overlap test and whatever the shapes, so the count in Run must
            // include untested shapes as well.
            ++tested;
            if (BodiesOverlap(BodyOf(*a), BodyOf(*b))) ResolvePair(*a, *b);
        }
    }
    return tested;
}

// The order of the calls matters: FindMovers sets the groups that CollectStillInView skips,
// BuildGrid places what that call gathered, and StepGroup queries the grid and fills the steps
// that the last two stages read.
int CollisionSweep::Run(const std::vector<CCollider*>& colliders, Float2 camera) {
    listSize = static_cast<int>(colliders.size());
    Collect(colliders);
    // Nothing has been pushed or hit yet at this point, so the plain sweep starts from an
    // untouched state.
    if (!FindMovers()) return RunAllPairs(colliders, camera);
    CollectStillInView(camera);
    BuildGrid(camera);

    // Groups can be stepped one after another in any order: they share no position, and only still
    // walls push them.
    for (const std::vector<int>& members : groups) StepGroup(members, camera);

    std::int64_t tested = StillPairs();
    for (std::size_t slot = 0; slot < movers.size(); ++slot) {
        tested += MoverAgainstStill(static_cast<int>(slot), camera);
    }
    tested += MoverPairs(camera);
    return static_cast<int>(tested);
}

// Three numbers identify a collider from here on: its id is the place in entries, its index the
// place in the caller's list, and its slot the place among the movers. Skipped colliders leave
// gaps in the indices, which does no harm because only their order counts.
void CollisionSweep::Collect(const std::vector<CCollider*>& colliders) {
    entries.clear();
    for (int i = 0; i < listSize; ++i) {
        CCollider* c = colliders[static_cast<std::size_t>(i)];
        if (!c->IsEnabled() || c->GetLayer() == 0) continue;
        Entry e;
        e.collider = c;
        e.index = i;
        e.layer = c->GetLayer();
        e.shape = c->GetShape();
        const Float2 size = c->GetSize();
        e.halfWidth = size.x;
        e.halfHeight = size.y;
        e.position = c->GetPositionPtr();
        e.pushable = IsPushable(e.layer);
        entries.push_back(e);
    }
}

// Movers are the colliders whose position storage overlaps that of a collider
// the walls may push. Overlapping storages are joined into one group.
bool CollisionSweep::FindMovers() {
    movers.clear();
    groups.clear();
    rangeStart.clear();
    rangeEnd.clear();

    std::vector<std::uintptr_t>& starts = rangeStart;
    for (const Entry& e : entries) {
        // Without a position pointer a push writes nothing, so such a collider counts as still.
        if (e.pushable && e.position != nullptr) starts.push_back(reinterpret_cast<std::uintptr_t>(e.position));
    }
    if (starts.empty()) return true;
    std::sort(starts.begin(), starts.end());

    // Merge the pushable storages into disjoint sorted ranges.
    constexpr std::uintptr_t kSpan = 2 * sizeof(float);
    std::vector<std::uintptr_t> mergedStart;
    mergedStart.reserve(starts.size());
    for (std::uintptr_t s : starts) {
        // Storages that share bytes become one range. With 4-byte floats, starts at 100 and 104
        // merge into 100 to 112, while a start at 112 only touches that and opens a new range.
        if (!rangeEnd.empty() && s < rangeEnd.back()) {
            rangeEnd.back() = std::max(rangeEnd.back(), s + kSpan);
        } else {
            mergedStart.push_back(s);
            rangeEnd.push_back(s + kSpan);
        }
    }
    rangeStart = std::move(mergedStart);

    const int rangeCount = static_cast<int>(rangeStart.size());
    rangeParent.resize(static_cast<std::size_t>(rangeCount));
    std::iota(rangeParent.begin(), rangeParent.end(), 0);
    // Follows the parents to the root of a joined set and shortens the chain on the way, so later
    // lookups take fewer steps.
    const auto find = [&](int r) {
        while (rangeParent[static_cast<std::size_t>(r)] != r) {
            r = rangeParent[static_cast<std::size_t>(r)] =
                rangeParent[static_cast<std::size_t>(rangeParent[static_cast<std::size_t>(r)])];
        }
        return r;
    };

    // Looks at every collider, not just pushable ones: a sensor that shares its owner's position
    // moves along when the owner is pushed. One whose storage touches two ranges ties them
    // together, as a start at 108 does with the ranges 100 to 112 and 112 to 120.
    for (Entry& e : entries) {
        if (e.position == nullptr) continue;
        const auto s = reinterpret_cast<std::uintptr_t>(e.position);
        const std::uintptr_t t = s + kSpan;
        // First range that ends after s; ranges are disjoint, so ends are sorted.
        auto it = std::upper_bound(rangeEnd.begin(), rangeEnd.end(), s);
        int first = -1;
        for (auto r = static_cast<int>(it - rangeEnd.begin()); r < rangeCount && rangeStart[static_cast<std::size_t>(r)] < t; ++r) {
            if (first < 0) {
                first = r;
            } else {
                rangeParent[static_cast<std::size_t>(find(r))] = find(first);
            }
        }
        e.group = first;  // a range for now, a group below
    }

    // Turns the joined ranges into group numbers, handed out in the order the entries first reach
    // them; -1 marks a root without a number yet.
    rangeGroup.assign(static_cast<std::size_t>(rangeCount), -1);
    for (int id = 0; id < static_cast<int>(entries.size()); ++id) {
        Entry& e = entries[static_cast<std::size_t>(id)];
        if (e.group < 0) continue;
        // Stepping relies on walls that stay put, and the mover pairs are handled without pushes;
        // a moving wall would break both.
        if (e.layer == kLayerWall) return false;  // a wall that may move: plain sweep
        const int root = find(e.group);
        int& group = rangeGroup[static_cast<std::size_t>(root)];
        if (group < 0) {
            group = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        e.group = group;
        e.slot = static_cast<int>(movers.size());
        groups[static_cast<std::size_t>(group)].push_back(id);
        movers.push_back(id);
    }
    // Only grows, so the step lists keep their memory between passes; StepGroup empties each one
    // before use.
    if (steps.size() < movers.size()) steps.resize(movers.size());
    return true;
}

int CollisionSweep::FindLayer(std::uint32_t layer) const {
    // Bounded by layerCount, because the vector may still hold records of an earlier pass beyond
    // it.
    for (int i = 0; i < layerCount; ++i) {
        if (layers[static_cast<std::size_t>(i)].layer == layer) return i;
    }
    return -1;
}

ColliderBody CollisionSweep::StillBody(const Entry& e) const { return {e.shape, e.x, e.y, e.halfWidth, e.halfHeight}; }

ColliderBody CollisionSweep::MoverBody(const Entry& e, float x, float y) const {
    return {e.shape, x, y, e.halfWidth, e.halfHeight};
}

// Reads each still position once, which is enough because nothing moves it during the pass.
// Entries are visited in list order, so both index lists come out ascending, as CountInRange
// requires.
void CollisionSweep::CollectStillInView(Float2 camera) {
    stillInView.clear();
    stillInViewIndices.clear();
    layerCount = 0;
    for (int id = 0; id < static_cast<int>(entries.size()); ++id) {
        Entry& e = entries[static_cast<std::size_t>(id)];
        if (e.group >= 0) continue;
        const Float2 position = e.collider->GetPosition();
        e.x = position.x;
        e.y = position.y;
        // Goes together with the reset of queryStamp in BuildGrid: the first query uses 1, so no
        // entry looks visited beforehand.
        e.stamp = 0;
        const ColliderBody body = StillBody(e);
        if (!BodyInView(body, camera)) continue;
        e.large = IsLarge(body);
        stillInView.push_back(id);
        stillInViewIndices.push_back(e.index);

        int layer = FindLayer(e.layer);
        if (layer < 0) {
            if (layerCount == static_cast<int>(layers.size())) layers.emplace_back();
            layer = layerCount++;
            layers[static_cast<std::size_t>(layer)].layer = e.layer;
            layers[static_cast<std::size_t>(layer)].indices.clear();
        }
        layers[static_cast<std::size_t>(layer)].indices.push_back(e.index);
    }
}

// Packs the cells into one array: the items of cell c lie from cellStart[c] up to, but not
// including, cellStart[c + 1]. The margin of 320 on each side gives 30 columns and 22 rows, with
// the origin 960 left of the camera.
void CollisionSweep::BuildGrid(Float2 camera) {
    gridX = camera.x - 640.0f - kGridMargin;
    gridY = camera.y - 360.0f - kGridMargin;
    gridW = static_cast<int>(std::ceil((1280.0f + 2.0f * kGridMargin) / kCellSize));
    gridH = static_cast<int>(std::ceil((720.0f + 2.0f * kGridMargin) / kCellSize));
    largeStill.clear();
    cellStart.assign(static_cast<std::size_t>(gridW * gridH + 1), 0);
    queryStamp = 0;

    // Two passes over the colliders: count per cell, then place.
    for (int pass = 0; pass < 2; ++pass) {
        for (int id : stillInView) {
            const Entry& e = entries[static_cast<std::size_t>(id)];
            if (!IsTestedShape(e.shape)) continue;
            if (e.large) {
                if (pass == 0) largeStill.push_back(id);
                continue;
            }
            int x0, y0, x1, y1;
            CellRange(StillBody(e), x0, y0, x1, y1);
            for (int cy = y0; cy <= y1; ++cy) {
                for (int cx = x0; cx <= x1; ++cx) {
                    const auto cell = static_cast<std::size_t>(cy * gridW + cx);
                    if (pass == 0) {
                        // Counting one place further on lets the running sum yield starts. Cells
                        // holding 2, 0 and 1 items are stored as 0, 2, 0, 1 and become 0, 2, 2, 3.
                        ++cellStart[cell + 1];
                    } else {
                        cellItems[static_cast<std::size_t>(cellStart[cell]++)] = id;
                    }
                }
            }
        }
        if (pass == 0) {
            std::partial_sum(cellStart.begin(), cellStart.end(), cellStart.begin());
            cellItems.resize(static_cast<std::size_t>(cellStart.back()));
        } else {
            // Placing advanced each start to the next cell's; shift back.
            for (std::size_t c = cellStart.size() - 1; c > 0; --c) cellStart[c] = cellStart[c - 1];
            cellStart[0] = 0;
        }
    }
}

// The cells a body's reach covers, widened a little so that rounding in the
// shape tests can never make a pair overlap that the grid kept apart.
void CollisionSweep::CellRange(const ColliderBody& body, int& x0, int& y0, int& x1, int& y1) const {
    // With the camera at x 0, a box of half extents 16 at the origin spans about -17 to 17
    // including the slack, which falls in columns 14 and 15.
    const Float2 reach = ReachOf(body);
    const float slack = 1.0f + 1e-5f * (std::fabs(body.x) + std::fabs(body.y) + reach.x + reach.y);
    const auto cell = [](float v, float origin, int count) {
        const float f = (v - origin) / kCellSize;
        // Whatever lies beyond the grid, or is NaN, is clamped to a border cell instead of
        // dropped, so two bodies that overlap outside the grid still share a cell. The negated
        // test is what catches NaN before the cast to int.
        if (!(f >= 0.0f)) return 0;
        if (f >= static_cast<float>(count)) return count - 1;
        return static_cast<int>(f);
    };
    x0 = cell(body.x - reach.x - slack, gridX, gridW);
    x1 = cell(body.x + reach.x + slack, gridX, gridW);
    y0 = cell(body.y - reach.y - slack, gridY, gridH);
    y1 = cell(body.y + reach.y + slack, gridY, gridH);
}

// Every still collider in view that could overlap the body, each once.
template <class Visit>
void CollisionSweep::ForEachStillNear(const ColliderBody& body, Visit&& visit) {
    // A large body would cover many cells, so it goes through the whole still list, where the
    // large still ones are found too.
    if (IsLarge(body)) {
        for (int id : stillInView) {
            if (IsTestedShape(entries[static_cast<std::size_t>(id)].shape)) visit(id);
        }
        return;
    }
    // A collider lies in every cell it covers; the stamp of the current query keeps it from being
    // visited again. The visitor must therefore not start a query of its own, which would
    // overwrite the stamps. Visits follow the cells, not the list, so callers may not depend on
    // their order.
    ++queryStamp;
    int x0, y0, x1, y1;
    CellRange(body, x0, y0, x1, y1);
    for (int cy = y0; cy <= y1; ++cy) {
        for (int cx = x0; cx <= x1; ++cx) {
            const auto c = static_cast<std::size_t>(cy * gridW + cx);
            for (int k = cellStart[c]; k < cellStart[c + 1]; ++k) {
                const int id = cellItems[static_cast<std::size_t>(k)];
                Entry& e = entries[static_cast<std::size_t>(id)];
                if (e.stamp == queryStamp) continue;
                e.stamp = queryStamp;
                visit(id);
            }
        }
    }
    for (int id : largeStill) visit(id);
}

// The rank of a pair in the double loop of RunAllPairs, the same whichever way round it is given.
// In a list of 10, pair (2, 5) has time 25 and comes before (3, 4) with 34. It is 64 bits wide
// because 50,000 colliders would already exceed 32 bits.
std::int64_t CollisionSweep::PairTime(int i, int j) const {
    const int lo = std::min(i, j);
    const int hi = std::max(i, j);
    return static_cast<std::int64_t>(lo) * listSize + hi;
}

// The partners of one collider come up in list order, so the first one whose
// pair is later than `time` is found by bisection.
int CollisionSweep::FirstPartnerAfter(int index, std::int64_t time) const {
    // In a list of 10, collider 5 meets partners 2 and 3 at times 25 and 35, so the first partner
    // after 25 is 3. When no partner is later, the result is listSize.
    int lo = 0;
    int hi = listSize;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (PairTime(mid, index) > time) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

// Counts the values from lo up to, but not including, hi; the list must be ascending.
int CollisionSweep::CountInRange(const std::vector<int>& sorted, int lo, int hi) {
    if (lo >= hi) return 0;
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), lo);
    const auto last = std::lower_bound(first, sorted.end(), hi);
    return static_cast<int>(last - first);
}

// The count comes from arithmetic rather than from visits: all pairs minus those within one layer.
// Five colliders split 3 and 2 give 10 - 3 - 1 = 6. The grid is needed only for the hits.
std::int64_t CollisionSweep::StillPairs() {
    const auto pairsOf = [](std::int64_t n) { return n * (n - 1) / 2; };
    std::int64_t tested = pairsOf(static_cast<std::int64_t>(stillInView.size()));
    for (int i = 0; i < layerCount; ++i) {
        tested -= pairsOf(static_cast<std::int64_t>(layers[static_cast<std::size_t>(i)].indices.size()));
    }

    for (int id : stillInView) {
        const Entry& a = entries[static_cast<std::size_t>(id)];
        if (!IsTestedShape(a.shape)) continue;
        const ColliderBody bodyA = StillBody(a);
        ForEachStillNear(bodyA, [&](int other) {
            const Entry& b = entries[static_cast<std::size_t>(other)];
            // Each pair turns up from both sides; keeping only the higher partner handles it once
            // and also leaves out the collider itself.
            if (b.index <= a.index || b.layer == a.layer) return;
            if (BodiesOverlap(bodyA, StillBody(b))) AddHitsBothWays(*a.collider, *b.collider);
        });
    }
    return tested;
}

// Steps the movers of one position storage through the pass: the next push is
// the earliest pair, over all members, of a member in view with a wall it
// overlaps at the current position; nothing else moves them.
void CollisionSweep::StepGroup(const std::vector<int>& members, Float2 camera) {
    // Before every pair time, as those start at 0, so the first step covers the pass from its
    // beginning.
    std::int64_t now = -1;
    const auto recordPositions = [&]() {
        for (int id : members) {
            const Entry& e = entries[static_cast<std::size_t>(id)];
            const Float2 p = e.collider->GetPosition();
            // All members are recorded at each push, pushed or not, because they share storage and
            // any of them may have moved.
            steps[static_cast<std::size_t>(e.slot)].push_back({now, p.x, p.y});
        }
    };
    for (int id : members) steps[static_cast<std::size_t>(entries[static_cast<std::size_t>(id)].slot)].clear();
    recordPositions();

    for (;;) {
        std::int64_t best = kNever;
        int pushedId = -1;
        int wallId = -1;
        for (int id : members) {
            const Entry& m = entries[static_cast<std::size_t>(id)];
            // An untested shape overlaps nothing, so no wall can push it; it moves only along with
            // its group.
            if (!m.pushable || !IsTestedShape(m.shape)) continue;
            const Float2 p = m.collider->GetPosition();
            const ColliderBody body = MoverBody(m, p.x, p.y);
            if (!BodyInView(body, camera)) continue;
            ForEachStillNear(body, [&](int other) {
                const Entry& w = entries[static_cast<std::size_t>(other)];
                if (w.layer != kLayerWall) return;
                const std::int64_t time = PairTime(w.index, m.index);
                // Pairs up to now are over and cannot push again, even if the new position
                // overlaps their wall. Among the later ones the smallest time wins, which makes
                // the order of the visits irrelevant.
                if (time <= now || time >= best) return;
                if (BodiesOverlap(body, StillBody(w))) {
                    best = time;
                    pushedId = id;
                    wallId = other;
                }
            });
        }
        if (pushedId < 0) break;
        const Entry& m = entries[static_cast<std::size_t>(pushedId)];
        const Float2 p = m.collider->GetPosition();
        const Float2 to = PushedOutOfWall(StillBody(entries[static_cast<std::size_t>(wallId)]), MoverBody(m, p.x, p.y));
        // Moves the real owner at once; the next round reads the position back through the
        // colliders. Hits are not set here but later, from the steps.
        m.collider->SetPosition(to.x, to.y);
        // Each push moves the time strictly forward through a finite number of pairs, so the loop
        // ends.
        now = best;
        recordPositions();
    }
}

// The pairs of one mover with the still colliders, step by step: within a
// step the mover stands still, and its partners of that step are a range of
// list indices.
std::int64_t CollisionSweep::MoverAgainstStill(int slot, Float2 camera) {
    const Entry& m = entries[static_cast<std::size_t>(movers[static_cast<std::size_t>(slot)])];
    const std::vector<Step>& path = steps[static_cast<std::size_t>(slot)];
    // Stays -1 when no still collider in view shares the mover's layer; then nothing has to be
    // subtracted.
    const int sameLayer = FindLayer(m.layer);
    std::int64_t tested = 0;
    for (std::size_t k = 0; k < path.size(); ++k) {
        const ColliderBody body = MoverBody(m, path[k].x, path[k].y);
        // A mover may be out of view in one step and back in the next, so only this step is
        // skipped.
        if (!BodyInView(body, camera)) continue;
        // In a list of 10, mover 5 pushed at time 25 meets partners 0 to 2 at its old position and
        // 3 to 9 at the new one. The wall that pushed it, index 2, belongs to the old position,
        // where the overlap was found.
        const int lo = FirstPartnerAfter(m.index, path[k].after);
        const int hi = k + 1 < path.size() ? FirstPartnerAfter(m.index, path[k + 1].after) : listSize;
        tested += CountInRange(stillInViewIndices, lo, hi);
        if (sameLayer >= 0) tested -= CountInRange(layers[static_cast<std::size_t>(sameLayer)].indices, lo, hi);
        if (!IsTestedShape(m.shape)) continue;
        ForEachStillNear(body, [&](int other) {
            const Entry& s = entries[static_cast<std::size_t>(other)];
            if (s.layer == m.layer || s.index < lo || s.index >= hi) return;
            if (BodiesOverlap(body, StillBody(s))) AddHitsBothWays(*m.collider, *s.collider);
        });
    }
    return tested;
}

Float2 CollisionSweep::MoverPositionAt(int slot, std::int64_t time) const {
    const std::vector<Step>& path = steps[static_cast<std::size_t>(slot)];
    // A step holds only for pairs later than its push, so the pair that caused the push still sees
    // the position before it.
    std::size_t k = path.size() - 1;
    while (path[k].after >= time) --k;  // the first step starts before every pair
    return {path[k].x, path[k].y};
}

// Movers against movers: no wall among them, so no pushes; each pair sees both
// at their positions of its moment.
std::int64_t CollisionSweep::MoverPairs(Float2 camera) {
    std::int64_t tested = 0;
    const int count = static_cast<int>(movers.size());
    for (int i = 0; i < count; ++i) {
        const Entry& a = entries[static_cast<std::size_t>(movers[static_cast<std::size_t>(i)])];
        for (int j = i + 1; j < count; ++j) {
            const Entry& b = entries[static_cast<std::size_t>(movers[static_cast<std::size_t>(j)])];
            if (a.layer == b.layer) continue;
            const std::int64_t time = PairTime(a.index, b.index);
            const Float2 pa = MoverPositionAt(i, time);
            const Float2 pb = MoverPositionAt(j, time);
            const ColliderBody bodyA = MoverBody(a, pa.x, pa.y);
            const ColliderBody bodyB = MoverBody(b, pb.x, pb.y);
            // Visibility is judged at the positions of the pair's moment too, not at the final
            // ones.
            if (!BodyInView(bodyA, camera) || !BodyInView(bodyB, camera)) continue;
            ++tested;
            if (BodiesOverlap(bodyA, bodyB)) AddHitsBothWays(*a.collider, *b.collider);
        }
    }
    return tested;
}

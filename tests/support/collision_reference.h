// The collision pass exactly as the game defines it: a plain sweep over all
// pairs of the list, in list order, with the rejects, the view test, the shape
// tests and the push-out from walls written out one by one. Tests and the
// benchmark hold the real pass against it; it shares no code with the pass.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/collider.h"
#include "platform/simple_math.h"

namespace reference {

inline bool InView(const CCollider& c, Float2 camera) {
    const Float2 p = c.GetPosition();
    const Float2 s = c.GetSize();
    const int w = static_cast<int>(s.x);
    const int h = static_cast<int>(s.y);
    return std::fabs(p.x - camera.x) < 640.0f + static_cast<float>(w) &&
           std::fabs(p.y - camera.y) < 360.0f + static_cast<float>(h);
}

inline bool CircleBox(const CCollider& circle, const CCollider& box) {
    const float cx = circle.GetPosition().x;
    const float cy = circle.GetPosition().y;
    const float r = circle.GetSize().x;
    const float bx = box.GetPosition().x;
    const float by = box.GetPosition().y;
    const float w = box.GetSize().x;
    const float h = box.GetSize().y;
    const float left = bx - w;
    const float right = bx + w;
    const float bottom = by - h;
    const float top = by + h;
    if (!(left - r < cx && cx < right + r)) return false;
    if (!(bottom - r < cy && cy < top + r)) return false;
    if (cx < left) {
        if (cy > top) return (cx - left) * (cx - left) + (cy - top) * (cy - top) < r * r;
        if (cy < bottom) return (cx - left) * (cx - left) + (cy - bottom) * (cy - bottom) < r * r;
        return true;
    }
    if (cx > right) {
        if (cy > top) return (cx - right) * (cx - right) + (cy - top) * (cy - top) < r * r;
        if (cy < bottom) return (cx - right) * (cx - right) + (cy - bottom) * (cy - bottom) < r * r;
        return true;
    }
    return true;
}

inline bool Overlap(const CCollider& a, const CCollider& b) {
    const Float2 pa = a.GetPosition();
    const Float2 pb = b.GetPosition();
    const Float2 sa = a.GetSize();
    const Float2 sb = b.GetSize();
    if (a.GetShape() == 0 && b.GetShape() == 0) {
        return pb.x + sb.x > pa.x - sa.x && pa.x + sa.x > pb.x - sb.x && pa.y + sa.y > pb.y - sb.y &&
               pb.y + sb.y > pa.y - sa.y;
    }
    if (a.GetShape() == 1 && b.GetShape() == 1) {
        const float dx = pa.x - pb.x;
        const float dy = pa.y - pb.y;
        return std::sqrt(dx * dx + dy * dy) < sa.x + sb.x;
    }
    if (a.GetShape() == 1 && b.GetShape() == 0) return CircleBox(a, b);
    if (a.GetShape() == 0 && b.GetShape() == 1) return CircleBox(b, a);
    return false;
}

inline void PushOut(const CCollider& wall, CCollider& other) {
    const Float2 wp = wall.GetPosition();
    const Float2 ws = wall.GetSize();
    const float left = wp.x - ws.x;
    const float right = wp.x + ws.x;
    const float bottom = wp.y - ws.y;
    const float top = wp.y + ws.y;
    Float2 o = other.GetPosition();
    const Float2 os = other.GetSize();
    bool step3 = true;
    if (left <= o.x && o.x <= right) {
        step3 = false;
        if (o.y > wp.y) {
            o.y = top + os.y;
        } else if (o.y < wp.y) {
            o.y = bottom - os.y;
        } else {
            step3 = true;
        }
    }
    if (step3 && bottom <= o.y && o.y <= top) {
        if (o.x < wp.x) o.x = left - os.x;
        if (o.x > wp.x) o.x = right + os.x;
    }
    other.SetPosition(o.x, o.y);
}

// One push-out as it happened: list indices of the wall and the pushed collider.
struct Push {
    int wall;
    int other;
    bool operator==(const Push&) const = default;
};

// The pass; returns the pairs tested. `pushes`, when given, receives every
// push-out in the order the sweep applied it.
inline int Sweep(const std::vector<CCollider*>& list, Float2 camera, std::vector<Push>* pushes = nullptr) {
    constexpr std::uint32_t kWall = 0x800;
    const auto exempt = [](std::uint32_t layer) { return layer == 0x1000 || layer == 0x8000 || layer == 0x4000; };
    int tested = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        CCollider* a = list[i];
        if (!a->IsEnabled() || a->GetLayer() == 0) continue;
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            CCollider* b = list[j];
            if (b->GetLayer() == 0) continue;
            if (b == a) continue;
            if (!b->IsEnabled()) continue;
            if (!InView(*a, camera) || !InView(*b, camera)) continue;
            if (a->GetLayer() == b->GetLayer()) continue;
            ++tested;
            if (!Overlap(*a, *b)) continue;
            a->AddHits(b->GetLayer());
            b->AddHits(a->GetLayer());
            if (exempt(a->GetLayer()) || exempt(b->GetLayer())) continue;
            if (a->GetLayer() == kWall) {
                PushOut(*a, *b);
                if (pushes) pushes->push_back({static_cast<int>(i), static_cast<int>(j)});
            } else if (b->GetLayer() == kWall) {
                PushOut(*b, *a);
                if (pushes) pushes->push_back({static_cast<int>(j), static_cast<int>(i)});
            }
        }
    }
    return tested;
}

}  // namespace reference

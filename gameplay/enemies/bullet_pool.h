// Enemies keep their bullets in fixed arrays and fire the first inactive one;
// a full pool fires nothing.
#pragma once

#include <array>
#include <cstddef>

template <typename Bullet, std::size_t N>
Bullet* FirstFreeBullet(std::array<Bullet, N>& pool) {
    for (Bullet& bullet : pool) {
        if (!bullet.IsActive()) return &bullet;
    }
    return nullptr;
}

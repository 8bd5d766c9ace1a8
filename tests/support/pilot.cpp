/*
 * Turns one look at the game into one set of held keys and a cursor position, once for each call
 * of Fly. Fly first rebuilds the cell maps and the lists of enemy bullets and bombs, because the
 * path search, sight lines and dodges read them as members. The decisions then fill a local Press,
 * with movement and shooting chosen separately, and Apply sends it and keeps it as `last`. The
 * next call compares against `last` to let keys go between presses. Velocities are differences
 * between two calls, so Fly has to run once a frame for them to be in units per frame.
 */
#include "tests/support/pilot.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "framework/collision_manager.h"
#include "gameplay/enemies/walking_enemy.h"
#include "gameplay/floor/grid_pos.h"
#include "gameplay/game_scene.h"
#include "gameplay/items/heal_item.h"
#include "platform/testing.h"
#include "platform/win_types.h"

namespace test_support {

namespace pt = platform::testing;

namespace {

constexpr float kCell = static_cast<float>(kCellSize);
constexpr float kPlayerRadius = 25.0f;
constexpr float kBulletRadius = 8.0f;
// ReadMovers tells a bomb from other enemy colliders by exactly this size, so the two must stay
// equal.
constexpr float kBombRadius = 21.0f;
// How far ahead bullets are followed, and the margin kept from them.
constexpr int kLookAhead = 8;
// With both radii this makes a hit anything nearer than 25 + 8 + 5 = 38 units.
constexpr float kBulletMargin = 5.0f;
// A dodge moves 11 frames at 15 units.
constexpr float kDodgeLength = 165.0f;
// Counted after the frame that starts the dodge, so the direction keys are held for 13 frames in
// all.
constexpr int kDodgeFrames = 12;
// An armed bomb blasts 49 units around it.
constexpr float kBombKeepAway = 49.0f + kPlayerRadius + 45.0f;
// Shoot what is this near and on screen; walk closer to enemies beyond it.
constexpr float kFightRange = 380.0f;
constexpr float kBulletSpeed = 10.0f;

// Cell centres lie on multiples of kCell, so rounding picks the nearest one. World y grows upward
// and rows grow downward, hence the minus. The result may lie outside the grid; check InGrid
// before indexing with it.
Cell CellOf(Float2 world) {
    return {static_cast<int>(std::lround(world.x / kCell)), static_cast<int>(std::lround(-world.y / kCell))};
}

Float2 CentreOf(Cell c) { return {kCell * static_cast<float>(c.x), -kCell * static_cast<float>(c.y)}; }

bool InGrid(Cell c) { return c.x >= 0 && c.y >= 0 && c.x < kGridSize && c.y < kGridSize; }

float Length(Float2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Float2 Minus(Float2 a, Float2 b) { return {a.x - b.x, a.y - b.y}; }

// The limits stay 20 short of 640 and 360, the middle of the window that Apply aims from.
bool OnScreen(Float2 player, Float2 p) {
    return std::fabs(p.x - player.x) < 620.0f && std::fabs(p.y - player.y) < 340.0f;
}

// The interior of an area's room, less a ring of `margin` cells.
std::vector<Cell> RoomCells(const AreaData& area, int margin) {
    std::vector<Cell> cells;
    // The outermost ring is left out even with margin 0. With roomX 10, roomW 12 and margin 2, x
    // runs from 13 to 18. A room too small for the margin gives an empty list, which PathTo
    // answers with an empty path.
    for (int y = area.roomY + 1 + margin; y < area.roomY + area.roomH - 1 - margin; ++y) {
        for (int x = area.roomX + 1 + margin; x < area.roomX + area.roomW - 1 - margin; ++x) cells.push_back({x, y});
    }
    return cells;
}

// Gives -1 outside every room. Fly uses the result as a position in GetAreas, so an area's index
// must match its place there.
int RoomOf(const CMapManager& map) {
    for (const AreaData& area : map.GetAreas()) {
        if (map.IsPlayerInRoom(area.index)) return area.index;
    }
    return -1;
}

}  // namespace

void Pilot::ReadFloor(const CMapManager& map) {
    walkable.assign(kGridSize * kGridSize, 0);
    corridor.assign(kGridSize * kGridSize, 0);
    const TileGrid& grid = map.GetGrid();
    for (int y = 0; y < kGridSize; ++y) {
        for (int x = 0; x < kGridSize; ++x) {
            const TileCode code = grid[y][x].code;
            walkable[y * kGridSize + x] = code == kTileRoomFloor || code == kTileCorridor;
            corridor[y * kGridSize + x] = code == kTileCorridor;
        }
    }
    // Doors come after the grid, since a locked one has to override the floor code beneath it.
    for (const auto& door : map.GetDoors()) {
        const Cell c = CellOf(door->GetPosition());
        if (InGrid(c) && !door->IsUnlocked()) walkable[c.y * kGridSize + c.x] = 0;
    }
}

bool Pilot::Walkable(Cell c) const { return InGrid(c) && walkable[c.y * kGridSize + c.x] != 0; }

bool Pilot::IsCorridor(Cell c) const { return InGrid(c) && corridor[c.y * kGridSize + c.x] != 0; }

// Every step costs the same, so the first goal taken from the queue is a nearest one. The start
// cell is not tested for being walkable, so a player whose centre rounds onto a wall cell can
// still find a way out. From (3, 2) to (5, 2) over open floor the path is (3, 2), (4, 2), (5, 2).
std::vector<Cell> Pilot::PathTo(Cell from, const std::vector<Cell>& goals) const {
    if (goals.empty() || !InGrid(from)) return {};
    std::vector<std::uint8_t> isGoal(kGridSize * kGridSize, 0);
    for (const Cell& g : goals) {
        if (InGrid(g)) isGoal[g.y * kGridSize + g.x] = 1;
    }
    // -2 marks a cell not reached yet and -1 the start; other values are the index of the cell
    // before it.
    std::vector<int> cameFrom(kGridSize * kGridSize, -2);
    std::deque<Cell> open{from};
    cameFrom[from.y * kGridSize + from.x] = -1;
    const Cell steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!open.empty()) {
        const Cell c = open.front();
        open.pop_front();
        // Tested on leaving the queue, so a start that is itself a goal gives a path of one cell.
        if (isGoal[c.y * kGridSize + c.x]) {
            std::vector<Cell> path;
            for (int at = c.y * kGridSize + c.x; at != -1; at = cameFrom[at]) {
                path.push_back({at % kGridSize, at / kGridSize});
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (const Cell& s : steps) {
            const Cell n{c.x + s.x, c.y + s.y};
            if (!Walkable(n) || cameFrom[n.y * kGridSize + n.x] != -2) continue;
            cameFrom[n.y * kGridSize + n.x] = c.y * kGridSize + c.x;
            open.push_back(n);
        }
    }
    return {};
}

// Bullets fly through nothing but walkable cells, and they are 8 units
// round: the line of sight is three lines, the bullet's middle and its sides.
bool Pilot::LineOfSight(Float2 from, Float2 to) const {
    const Float2 d = Minus(to, from);
    const float length = Length(d);
    // Too short to have a usable direction; this also keeps the division below away from zero.
    if (length < 1.0f) return true;
    const Float2 side{-d.y / length * (kBulletRadius + 2.0f), d.x / length * (kBulletRadius + 2.0f)};
    // Keeps the samples at most 8 units apart: a length of 100 gives 13 steps of about 7.7 units,
    // with both ends tested.
    const int samples = static_cast<int>(length / 8.0f) + 1;
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        const Float2 p{from.x + d.x * t, from.y + d.y * t};
        for (float s : {-1.0f, 0.0f, 1.0f}) {
            if (!Walkable(CellOf({p.x + side.x * s, p.y + side.y * s}))) return false;
        }
    }
    return true;
}

void Pilot::ReadMovers() {
    bullets.clear();
    bombs.clear();
    // Filled afresh each frame, so colliders that are gone or disabled drop out. The pointers
    // serve only as keys here and are not followed in later frames.
    std::map<const CCollider*, Float2> seen;
    for (const CCollider* c : CCollisionManager::GetInstance()->GetColliders()) {
        if (!c->IsEnabled()) continue;
        const bool bullet = c->GetLayer() == kLayerEnemyBullet;
        const bool bomb = c->GetLayer() == kLayerEnemy && c->GetSize().x == kBombRadius;
        if (!bullet && !bomb) continue;
        // A collider seen for the first time keeps zero velocity, which FramesToHit takes for a
        // bullet just fired and ArmedBombNear for a bomb at rest.
        Mover m{c, c->GetPosition(), {0.0f, 0.0f}};
        if (auto it = lastPositions.find(c); it != lastPositions.end()) m.velocity = Minus(m.position, it->second);
        // A bullet fired again from the same slot jumps; its first frame has no velocity yet.
        if (Length(m.velocity) > 20.0f) m.velocity = {0.0f, 0.0f};
        seen[c] = m.position;
        (bullet ? bullets : bombs).push_back(m);
    }
    lastPositions = std::move(seen);
}

// Steps each bullet ahead in a straight line against a player who stands still. A bullet 70 units
// away coming straight on at 5 a frame is 40 away at step 6 and 35 at step 7, so the answer is 7.
// The velocity is written only when a hit is found.
std::optional<int> Pilot::FramesToHit(Float2 player, Float2* bulletVelocity) const {
    std::optional<int> soonest;
    for (const Mover& b : bullets) {
        Float2 v = b.velocity;
        // Just fired: assume it comes straight at the player at the usual speed.
        if (Length(v) < 0.1f) {
            const Float2 toPlayer = Minus(player, b.position);
            const float d = Length(toPlayer);
            // Nearer than 1 unit there is no direction to take, and beyond 300 a resting bullet is
            // ignored.
            if (d < 1.0f || d > 300.0f) continue;
            v = {toPlayer.x / d * 5.0f, toPlayer.y / d * 5.0f};
        }
        for (int t = 1; t <= kLookAhead; ++t) {
            const Float2 p{b.position.x + v.x * static_cast<float>(t), b.position.y + v.y * static_cast<float>(t)};
            if (Length(Minus(p, player)) < kPlayerRadius + kBulletRadius + kBulletMargin) {
                if (!soonest || t < *soonest) {
                    soonest = t;
                    if (bulletVelocity) *bulletVelocity = v;
                }
                break;
            }
        }
    }
    return soonest;
}

// A bomb that has stopped moving counts as armed. The distance is 49 + 25 + 45 = 119 units, and
// the first match is returned, not the nearest.
std::optional<Float2> Pilot::ArmedBombNear(Float2 player) const {
    for (const Mover& b : bombs) {
        if (Length(b.velocity) < 0.01f && Length(Minus(b.position, player)) < kBombKeepAway) return b.position;
    }
    return std::nullopt;
}

std::optional<Float2> Pilot::ChooseTarget(const GameScene& game, Float2 player) const {
    // A bomb near the player first: shot down far enough away it hurts nobody.
    std::optional<Float2> best;
    // Bombs qualify between 119 and 300 units; nearer ones are left for ArmedBombNear to flee from
    // if they are at rest.
    float bestDistance = 300.0f;
    for (const Mover& b : bombs) {
        const float d = Length(Minus(b.position, player));
        if (d < bestDistance && d > kBombKeepAway && LineOfSight(player, b.position)) {
            best = b.position;
            bestDistance = d;
        }
    }
    // A bomb found above wins even over a closer enemy.
    if (best) return best;
    bestDistance = 1e9f;
    for (const auto& enemy : game.GetMap().GetEnemies()) {
        if (!enemy->IsAlive()) continue;
        Float2 p = enemy->GetPosition();
        if (!OnScreen(player, p)) continue;
        const float d = Length(Minus(p, player));
        // The cheap distance test goes first, so sight lines are traced only for enemies that
        // could become the nearest.
        if (d >= bestDistance || !LineOfSight(player, p)) continue;
        // Aim where a walker will be when the bullet gets there.
        if (const auto* walker = dynamic_cast<const CWalkingEnemy*>(enemy.get())) {
            // A walker 200 units off needs 20 frames of bullet flight; at 2 units a frame the aim
            // moves 40 units ahead of it. Distance and sight are still judged from where it stands
            // now.
            const float t = d / kBulletSpeed;
            p = {p.x + walker->GetVelocity().x * t, p.y + walker->GetVelocity().y * t};
        }
        best = p;
        bestDistance = d;
    }
    return best;
}

// Goal sets in order of preference; the first reachable one is walked to.
std::vector<std::vector<Cell>> Pilot::Goals(const GameScene& game, Float2 player) const {
    const CMapManager& map = game.GetMap();
    const CPlayer& me = game.GetPlayer();
    std::vector<std::vector<Cell>> goals;
    const int room = RoomOf(map);

    if (mode != Mode::GiveUp) {
        std::vector<Cell> enemiesHere;
        for (const auto& enemy : map.GetEnemies()) {
            if (enemy->IsAlive() && enemy->GetRoomIndex() == room) enemiesHere.push_back(CellOf(enemy->GetPosition()));
        }
        // Empty sets may be pushed freely, since PathTo finds no path for them and Fly goes on to
        // the next.
        goals.push_back(enemiesHere);

        std::vector<Cell> heals;
        std::vector<Cell> pickUps;
        // Below 60 percent in whole numbers: 59 of 100 HP is hurt, 60 is not.
        const bool hurt = me.GetHP() * 10 < me.GetMaxHP() * 6;
        for (const auto& item : map.GetItems()) {
            if (!item->IsAlive() || !item->IsEnabled()) continue;
            const bool heal = dynamic_cast<const CHealItem*>(item.get()) != nullptr;
            const Cell c = CellOf(item->GetPosition());
            // A near heal item is fetched without being hurt, but only when at least 50 HP are
            // missing.
            const bool near = Length(Minus(item->GetPosition(), player)) < 6.0f * kCell;
            if (!heal) pickUps.push_back(c);
            else if (hurt || (near && me.GetHP() + 50 <= me.GetMaxHP())) heals.push_back(c);
        }
        goals.push_back(heals);
        goals.push_back(pickUps);
    }

    for (const AreaData& area : map.GetAreas()) {
        if (area.livingEnemies > 0) {
            // Aims two cells deeper than the room's inner edge, so the walk does not end in the
            // doorway. Only the first area with living enemies is offered.
            goals.push_back(RoomCells(area, 2));
            break;
        }
    }
    // Last, so the gate is walked to only when no goal above can be reached.
    if (mode != Mode::GiveUp) goals.push_back({CellOf(map.GetGate().GetPosition())});
    return goals;
}

// Works on each axis alone, so two keys can be down for a diagonal. Without the dead band the
// player would tremble back and forth across the cell's centre.
void Pilot::Steer(Press& press, Float2 player, Cell next) const {
    const Float2 d = Minus(CentreOf(next), player);
    constexpr float kDeadBand = 3.0f;
    press.right = d.x > kDeadBand;
    press.left = d.x < -kDeadBand;
    press.up = d.y > kDeadBand;
    press.down = d.y < -kDeadBand;
}

// Sideways to the bullet, toward the side with room to land.
void Pilot::StartDodge(Press& press, Float2 player, Float2 bulletVelocity) {
    // The lower bound keeps the division finite for a bullet without velocity.
    const float speed = std::max(Length(bulletVelocity), 0.001f);
    // The two perpendiculars: for a bullet flying straight down, (0, -5), they are right (1, 0)
    // and left (-1, 0).
    const Float2 sides[2] = {{-bulletVelocity.y / speed, bulletVelocity.x / speed},
                             {bulletVelocity.y / speed, -bulletVelocity.x / speed}};
    const Float2* chosen = nullptr;
    for (const Float2& side : sides) {
        bool clear = true;
        // Looks every half cell as far as the dodge's 165 units plus the player's radius of 25. A
        // corridor cell counts as blocked too.
        for (float s = kCell / 2.0f; s <= kDodgeLength + kPlayerRadius; s += kCell / 2.0f) {
            const Cell c = CellOf({player.x + side.x * s, player.y + side.y * s});
            if (!Walkable(c) || IsCorridor(c)) clear = false;
        }
        if (clear) {
            chosen = &side;
            break;
        }
    }
    // With no clear side `press` stays untouched, and Fly sees from press.avoid that no dodge
    // began.
    if (chosen == nullptr) return;
    Press keys;
    // 0.38 is about the sine of 22.5 degrees, which splits the circle into eight equal sectors:
    // (0.95, 0.31) presses right alone, (0.9, 0.44) right and up.
    keys.right = chosen->x > 0.38f;
    keys.left = chosen->x < -0.38f;
    keys.up = chosen->y > 0.38f;
    keys.down = chosen->y < -0.38f;
    // Kept so that Fly can hold the same keys while dodgeFrames runs down.
    dodgeKeys = keys;
    dodgeFrames = kDodgeFrames;
    press.WalkAs(keys);
    press.avoid = true;
    ++dodges;
}

void Pilot::FleeFrom(Press& press, Float2 player, Float2 danger) const {
    Float2 away = Minus(player, danger);
    const float d = std::max(Length(away), 0.001f);
    away = {away.x / d, away.y / d};
    // The first of the eight directions nearest to straight away that is open.
    Cell best = CellOf(player);
    // Scores are cosines from -1 to 1, so any walkable neighbour beats this start, even one toward
    // the danger. With none, the player only steers to the centre of its own cell.
    float bestScore = -2.0f;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            const Cell c{CellOf(player).x + dx, CellOf(player).y + dy};
            if (!Walkable(c)) continue;
            const Float2 dir = Minus(CentreOf(c), player);
            const float len = std::max(Length(dir), 0.001f);
            const float score = (dir.x * away.x + dir.y * away.y) / len;
            if (score > bestScore) {
                bestScore = score;
                best = c;
            }
        }
    }
    Steer(press, player, best);
}

void Pilot::Shoot(Press& press, const GameScene& game, Float2 player, Float2 target) {
    press.aim = Minus(target, player);
    const CWeapon& gun = game.GetPlayer().GetWeapon();
    switch (static_cast<WeaponKind>(gun.GetEquipped().barrelKind)) {
        case WeaponKind::Assult:
        case WeaponKind::EnergyAssult:
            press.shot = true;
            break;
        case WeaponKind::Sniper:
            // Charge, then let go.
            press.shot = !(last.shot && gun.GetCharge() >= 30);
            break;
        default:
            // Fires on the press: let go every other frame.
            press.shot = !last.shot;
            break;
    }
}

// On a corridor that runs straight on for a while, Space slides along it.
bool Pilot::SlideAhead(Press& press, Float2 player, const std::vector<Cell>& path) const {
    // Needs six steps ahead, and Space up in the last frame so that this counts as a new press.
    if (path.size() < 7 || last.avoid) return false;
    const Cell step{path[1].x - path[0].x, path[1].y - path[0].y};
    for (std::size_t i = 1; i < 7; ++i) {
        if (path[i].x - path[i - 1].x != step.x || path[i].y - path[i - 1].y != step.y) return false;
        if (!IsCorridor(path[i])) return false;
    }
    // Lined up with the corridor, or the walls would stop the slide at once.
    const Float2 offset = Minus(player, CentreOf(path[0]));
    if ((step.x != 0 && std::fabs(offset.y) > 3.0f) || (step.y != 0 && std::fabs(offset.x) > 3.0f)) return false;
    press.right = step.x > 0;
    press.left = step.x < 0;
    // Steps are in rows, which grow downward, so a negative y is up here, the reverse of Steer.
    press.up = step.y < 0;
    press.down = step.y > 0;
    press.avoid = true;
    return true;
}

// Runs after the walking keys are chosen and may replace them. After 40 frames in a row of wanting
// to move but covering less than half a unit, one direction is held for the next 15 calls,
// whatever the path says.
void Pilot::Unstick(Press& press, Float2 player, bool wantsToMove) {
    if (unstickFrames > 0) {
        --unstickFrames;
        press.WalkAs(unstickKeys);
        return;
    }
    const bool still = Length(Minus(player, lastPosition)) < 0.5f;
    stuckFrames = (wantsToMove && still) ? stuckFrames + 1 : 0;
    if (stuckFrames < 40) return;
    stuckFrames = 0;
    unstickFrames = 15;
    // A fixed seed makes the wandering repeat from run to run. The direction comes from bits 16
    // and 17, as the lowest bits of such a generator repeat quickly. From 12345 the first value is
    // 3554416254, which shifts to 54236 and gives 0, up.
    wander = wander * 1103515245u + 12345u;
    const int direction = static_cast<int>((wander >> 16) % 4);
    unstickKeys = Press{};
    unstickKeys.up = direction == 0;
    unstickKeys.down = direction == 1;
    unstickKeys.left = direction == 2;
    unstickKeys.right = direction == 3;
    intent = "unstick";
}

void Pilot::Fly(const GameScene& game) {
    const CMapManager& map = game.GetMap();
    const CPlayer& me = game.GetPlayer();
    const Float2 player = me.GetPosition();
    ReadFloor(map);
    ReadMovers();
    Press press;
    // Without a target the cursor stays where it last pointed.
    press.aim = last.aim;

    if (!me.IsAlive() || (map.IsGameClear() && mode != Mode::WalkOn)) {
        intent = "done";
        // The empty press lets go of every key, so nothing stays held after the end.
        Apply(press);
        return;
    }

    std::vector<Cell> path;
    for (const std::vector<Cell>& goal : Goals(game, player)) {
        path = PathTo(CellOf(player), goal);
        if (!path.empty()) break;
    }
    // path[0] is the cell the player is in, so the step is path[1]; on the goal, or without a
    // path, it is the player's own cell.
    const Cell next = path.size() > 1 ? path[1] : (path.empty() ? CellOf(player) : path[0]);

    if (mode == Mode::GiveUp) {
        // Into the room, then nothing at all.
        if (RoomOf(map) < 0 || map.GetAreas()[RoomOf(map)].livingEnemies == 0) {
            Steer(press, player, next);
            intent = "walk in to give up";
        } else {
            intent = "given up";
        }
        Apply(press);
        return;
    }

    const std::optional<Float2> target = ChooseTarget(game, player);
    // Comes before the movement choice, so the pilot can shoot while it dodges, flees or walks.
    if (target) Shoot(press, game, player, *target);

    Float2 bulletVelocity;
    const std::optional<int> hit = FramesToHit(player, &bulletVelocity);
    const std::optional<Float2> bomb = ArmedBombNear(player);
    bool moved = false;

    // A dodge under way comes before all else, since other direction keys would bend it.
    if (dodgeFrames > 0) {
        --dodgeFrames;
        press.WalkAs(dodgeKeys);
        intent = "dodging";
        moved = true;
    } else if (bomb) {
        FleeFrom(press, player, *bomb);
        intent = "away from a bomb";
        moved = true;
    } else if (hit && *hit >= 2 && !me.IsSliding() && !me.IsOnCorridor() && !last.avoid) {
        // These keys are read by the next frame, so a hit one frame away is too late to dodge.
        // last.avoid makes sure Space was up before.
        StartDodge(press, player, bulletVelocity);
        moved = press.avoid;
        if (moved) intent = "dodge";
    }

    if (!moved) {
        // Fights from inside a room; in a corridor or a doorway it walks on in.
        const bool closeEnough = target && Length(Minus(*target, player)) < kFightRange && !me.IsOnCorridor();
        if (me.IsSliding()) {
            // The slide carries on by itself; crossing keys would push it sideways.
            intent = "sliding";
        } else if (closeEnough) {
            intent = "fight";
        } else if (!path.empty()) {
            if (!target && me.IsOnCorridor() && SlideAhead(press, player, path)) {
                ++slides;
                intent = "slide";
            } else {
                Steer(press, player, next);
                intent = "walk";
            }
        }
        // In a fight no direction key is down, so standing still does not count as being stuck.
        Unstick(press, player, press.up || press.down || press.left || press.right);
    }

    // Reload an emptied magazine, or a half-empty one while nothing is in sight.
    const CWeapon& gun = me.GetWeapon();
    // last.reload limits R to one frame at a time. With a magazine of 30 and no target, 14 rounds
    // reload (28 < 30) and 15 do not.
    if (!gun.IsReloading() && !last.reload &&
        (gun.GetAmmo() == 0 || (!target && gun.GetAmmo() * 2 < gun.GetMagazine()))) {
        press.reload = true;
    }
    lastPosition = player;
    Apply(press);
}

// Sets every key on each call, so what a press leaves false is let go.
void Pilot::Apply(const Press& press) {
    pt::SetKeyDown('W', press.up);
    pt::SetKeyDown('S', press.down);
    pt::SetKeyDown('A', press.left);
    pt::SetKeyDown('D', press.right);
    pt::SetKeyDown('R', press.reload);
    pt::SetKeyDown(platform::VK_SPACE, press.avoid);
    pt::SetKeyDown(platform::VK_LBUTTON, press.shot);
    // The cursor 200 pixels from the middle of the window toward the aim; the
    // gun aims from the player, who stands in the middle.
    const float d = std::max(Length(press.aim), 0.001f);
    // An aim of (30, 40) has length 50 and becomes (120, 160), the cursor at (760, 200). Window y
    // grows downward, hence the minus. A zero aim puts the cursor in the middle.
    pt::SetCursorClientPos(640 + static_cast<int>(std::lround(press.aim.x / d * 200.0f)),
                           360 - static_cast<int>(std::lround(press.aim.y / d * 200.0f)));
    last = press;
}

// Keeps the aim so the cursor stays put. A dodge or unstick count still running is not cleared, so
// the next Fly takes it up again.
void Pilot::ReleaseAll() {
    Press none;
    none.aim = last.aim;
    Apply(none);
}

}  // namespace test_support

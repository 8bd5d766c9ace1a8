// A small player for the whole-run tests. Each frame it looks at the game
// through the game's own interfaces (the floor grid, the rooms, doors, gate
// and items of the map manager, the player and its gun, the enemies, and the
// enemy bullets and bombs among the registered colliders) and decides what a
// person at the keyboard would press: W, A, S and D to walk, the left mouse
// button to shoot, R to reload, Space to dodge or slide, and the cursor to
// aim. It presses them through the input layer's scripted keys and cursor
// and changes nothing in the game.
//
// Its plan, in order: get away from a bomb that is about to go off; dodge an
// enemy bullet that is about to hit; shoot the nearest enemy (or bomb) in
// line of sight; walk along a breadth-first path over the walkable cells to
// the next goal (the enemies of the room it is in, a heal item when HP is
// low, a pick-up, the next room that still holds enemies, then the gate),
// sliding where a corridor runs straight ahead.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/simple_math.h"

class GameScene;
class CCollider;
class CMapManager;

namespace test_support {

struct Cell {
    int x = 0;  // column
    int y = 0;  // row
    bool operator==(const Cell&) const = default;
};

class Pilot {
public:
    enum class Mode {
        Play,  // plays to win, and stops at the game clear
        // Plays on after the game clear: picks up what lies about and walks
        // to the gate.
        WalkOn,
        // Stops playing: walks into the next room that holds enemies and
        // stands there, shooting and dodging nothing.
        GiveUp,
    };

    void SetMode(Mode value) { mode = value; }
    Mode GetMode() const { return mode; }

    // Reads the game after a frame and presses what the next frame reads.
    void Fly(const GameScene& game);
    // Lets go of every key and the mouse button.
    void ReleaseAll();

    // What it decided last, for a failing test's message.
    const std::string& Intent() const { return intent; }
    int Dodges() const { return dodges; }
    int Slides() const { return slides; }

private:
    struct Press {
        bool up = false;
        bool down = false;
        bool left = false;
        bool right = false;
        bool shot = false;
        bool reload = false;
        bool avoid = false;
        Float2 aim{200.0f, 0.0f};  // from the player toward the cursor

        // The four direction keys of another press.
        void WalkAs(const Press& other) {
            up = other.up;
            down = other.down;
            left = other.left;
            right = other.right;
        }
    };
    struct Mover {
        const CCollider* collider = nullptr;
        Float2 position;
        Float2 velocity;
    };

    // The floor as walkable cells: room floor and corridor, a door's cell
    // only while the door is unlocked.
    void ReadFloor(const CMapManager& map);
    bool Walkable(Cell c) const;
    bool IsCorridor(Cell c) const;
    // Breadth-first over walkable cells to the nearest goal cell; the path
    // starts with `from`, and is empty when no goal can be reached.
    std::vector<Cell> PathTo(Cell from, const std::vector<Cell>& goals) const;
    bool LineOfSight(Float2 from, Float2 to) const;

    // Enemy bullets and bombs among the registered colliders, with their
    // velocity since the last frame.
    void ReadMovers();
    // Frames until the first enemy bullet touches the player, if one will
    // within the look-ahead.
    std::optional<int> FramesToHit(Float2 player, Float2* bulletVelocity) const;
    std::optional<Float2> ArmedBombNear(Float2 player) const;
    std::optional<Float2> ChooseTarget(const GameScene& game, Float2 player) const;
    std::vector<std::vector<Cell>> Goals(const GameScene& game, Float2 player) const;

    void Steer(Press& press, Float2 player, Cell next) const;
    void StartDodge(Press& press, Float2 player, Float2 bulletVelocity);
    void FleeFrom(Press& press, Float2 player, Float2 danger) const;
    void Shoot(Press& press, const GameScene& game, Float2 player, Float2 target);
    bool SlideAhead(Press& press, Float2 player, const std::vector<Cell>& path) const;
    void Unstick(Press& press, Float2 player, bool wantsToMove);
    void Apply(const Press& press);

    Mode mode = Mode::Play;
    std::vector<std::uint8_t> walkable;  // row by row
    std::vector<std::uint8_t> corridor;
    std::vector<Mover> bullets;
    std::vector<Mover> bombs;
    std::map<const CCollider*, Float2> lastPositions;

    Press last;
    int dodgeFrames = 0;  // frames left of a dodge the pilot started
    Press dodgeKeys;
    Float2 lastPosition;
    int stuckFrames = 0;
    int unstickFrames = 0;
    Press unstickKeys;
    std::uint32_t wander = 12345;
    int dodges = 0;
    int slides = 0;
    std::string intent;
};

}  // namespace test_support

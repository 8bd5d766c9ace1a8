// Prints a floor of the labyrinth as text, so that a person can look at what
// the generator makes:
//   floorview SEED [random|first|special] [LAST_CUT]
// SEED seeds the game's random source; LAST_CUT (0 to 4, default 0) is the
// kind of the previous floor's last cut, which the first cut may not undo.
//
//   #  wall    .  room floor    :  corridor    D  door (its room index below)
//   P  the player's start       G  the gate    0-9 area index at the room's corner
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/random.h"
#include "gameplay/floor/floor_generator.h"

namespace {

struct Door {
    int column;
    int row;
    int roomIndex;
    DoorSide side;
};

const char* SideName(DoorSide side) {
    switch (side) {
        case kDoorTop: return "top";
        case kDoorBottom: return "bottom";
        case kDoorLeft: return "left";
        case kDoorRight: return "right";
        default: return "?";
    }
}

char CellChar(TileCode code) {
    if (code == kTileEmpty) return ' ';
    if (code == kTileRoomFloor) return '.';
    if (code == kTileCorridor) return ':';
    return IsWallCode(code) ? '#' : '?';
}

int Usage() {
    std::fprintf(stderr, "usage: floorview SEED [random|first|special] [LAST_CUT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) return Usage();
    char* end = nullptr;
    const unsigned long seed = std::strtoul(argv[1], &end, 10);
    if (*end != '\0') return Usage();
    const std::string layout = argc >= 3 ? argv[2] : "random";
    const int lastCut = argc >= 4 ? std::atoi(argv[3]) : 0;
    if (lastCut < 0 || lastCut > 4) return Usage();

    TileGrid grid{};
    std::vector<AreaData> areas;
    std::vector<Door> doors;
    CFloorGenerator generator(grid, areas);
    generator.SetDoorSink([&](int column, int row, int roomIndex, DoorSide side) {
        doors.push_back({column, row, roomIndex, side});
    });
    GqRandom::GetInstance()->Seed(static_cast<std::uint32_t>(seed));
    CFloorGenerator::SetLastCutCode(lastCut);
    if (layout == "random")
        generator.BuildRandomFloor();
    else if (layout == "first")
        generator.LayOutFirstFloor();
    else if (layout == "special")
        generator.LayOutSpecialFloor();
    else
        return Usage();

    std::vector<std::string> picture(kGridSize, std::string(kGridSize, ' '));
    for (int y = 0; y < kGridSize; ++y)
        for (int x = 0; x < kGridSize; ++x) picture[y][x] = CellChar(grid[y][x].code);
    for (const AreaData& a : areas) {
        if (a.index < 10) picture[a.roomY + 1][a.roomX + 1] = static_cast<char>('0' + a.index);
    }
    for (const Door& d : doors) picture[d.row][d.column] = 'D';
    const AreaData& first = areas.front();
    const AreaData& last = areas.back();
    picture[first.roomY + first.roomH / 2][first.roomX + first.roomW / 2] = 'P';
    picture[last.roomY + last.roomH / 2][last.roomX + last.roomW / 2] = 'G';

    std::printf("%s floor, seed %lu, last cut before %d, last cut after %d\n", layout.c_str(), seed,
                lastCut, CFloorGenerator::GetLastCutCode());
    std::printf("    %s\n", std::string(kGridSize, '-').c_str());
    for (int y = 0; y < kGridSize; ++y) std::printf("%3d|%s|\n", y, picture[y].c_str());
    std::printf("    %s\n", std::string(kGridSize, '-').c_str());
    for (const AreaData& a : areas) {
        std::printf("area %d: cells (%d, %d) %d x %d, room (%d, %d) %d x %d\n", a.index, a.x, a.y, a.w,
                    a.h, a.roomX, a.roomY, a.roomW, a.roomH);
    }
    for (const Door& d : doors) {
        std::printf("door at (%d, %d) in the %s wall, opens when area %d is cleared\n", d.column,
                    d.row, SideName(d.side), d.roomIndex);
    }
    return 0;
}

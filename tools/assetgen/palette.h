#pragma once

#include "tools/assetgen/color.h"

// QUORVANT's look, shared by every texture the generator draws.
//
// Style guide
// - Setting: a night-time tech labyrinth. Deep navy surroundings, steel-grey machinery, and a few
//   saturated accents that carry meaning:
//     cyan    the player and everything friendly (HUD frames, cursor, the player's visor);
//     amber   rewards and the player's own fire (bullets, pick-up banners, highlights);
//     red     hostile things (enemy eyes and bullets, damage, locked doors are tinted by the game);
//     green   healing; violet the energy weapons and the exit gate.
// - Light comes from the top left: upper faces one step lighter, lower-right faces one step darker,
//   and a thin highlight on rounded shapes. Sprites carry a dark outline (kOutline) one or two
//   texels wide so that they read against any floor.
// - UI: opaque navy panels with cyan borders, white bold capitals (DejaVu Sans Bold) with a dark
//   outline; buttons are words on transparent ground so the highlight bar shows behind them.
// - Art that the game tints is white or grey only; art that the game draws smaller than its texels
//   uses strokes at least 1 / scale texels wide; alpha is 0 or at least 0.1 (the writer enforces it).
namespace assetgen::palette {

constexpr Color kOutline = Hex(0x080B14);
constexpr Color kNavyDeep = Hex(0x0B1020);
constexpr Color kNavy = Hex(0x141C33);
constexpr Color kNavyLight = Hex(0x22304F);
constexpr Color kNavyEdge = Hex(0x34476E);

constexpr Color kSteelDark = Hex(0x3A4254);
constexpr Color kSteel = Hex(0x5A6478);
constexpr Color kSteelLight = Hex(0x8A94A8);
constexpr Color kSilver = Hex(0xC5CCD8);
constexpr Color kWhite = Hex(0xF2F5FA);

constexpr Color kCyanDark = Hex(0x126A7A);
constexpr Color kCyan = Hex(0x2EC4D6);
constexpr Color kCyanLight = Hex(0x8FF0FF);

constexpr Color kAmberDark = Hex(0x9A5A12);
constexpr Color kAmber = Hex(0xFFB23F);
constexpr Color kAmberLight = Hex(0xFFE08A);

constexpr Color kRedDark = Hex(0x7A1C2C);
constexpr Color kRed = Hex(0xE0405A);
constexpr Color kRedLight = Hex(0xFF8A98);

constexpr Color kGreenDark = Hex(0x1E7A3E);
constexpr Color kGreen = Hex(0x4FD67A);
constexpr Color kGreenLight = Hex(0xB5FFC8);

constexpr Color kVioletDark = Hex(0x4A2E91);
constexpr Color kViolet = Hex(0x9A6CFF);
constexpr Color kVioletLight = Hex(0xD2BFFF);

constexpr Color kWood = Hex(0x8A5A34);
constexpr Color kWoodLight = Hex(0xB8804E);

constexpr Color kTransparent = Color{0, 0, 0, 0};

}  // namespace assetgen::palette

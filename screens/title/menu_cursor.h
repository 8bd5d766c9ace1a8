// Up and Down of a vertical title menu whose cursor wraps around.
#pragma once

struct MenuSound;

// The cursor after this frame's Up and Down presses, each playing the select
// sound. Down counts on from where Up left it before the wrap, so both in one
// frame leave the cursor where it was.
int MoveWrappedCursor(int cursor, int count, const MenuSound& select);

/*
 * Moves a menu cursor by one entry and wraps it at both ends.
 */
#include "screens/title/menu_cursor.h"

#include "framework/key_config.h"
#include "screens/title/menu_sound.h"

int MoveWrappedCursor(int cursor, int count, const MenuSound& select) {
    const KeyConfig* keys = KeyConfig::GetInstance();
    int unwrapped = cursor;
    int result = cursor;
    if (keys->IsPressed(kActionUp)) {
        // Kept without the wrap: with 4 entries, Up from 0 gives -1 here and 3 as the result, and
        // a Down in the same frame then returns to 0.
        unwrapped = cursor - 1;
        result = unwrapped < 0 ? count - 1 : unwrapped;
        select.Play();
    }
    if (keys->IsPressed(kActionDown)) {
        result = unwrapped + 1;
        if (result > count - 1) result = 0;
        select.Play();
    }
    return result;
}

// The entries of a vertical title menu, one below the other at a spacing of
// 96 from the first one's height down, and the highlight cursor behind the
// chosen entry. The title menu and the mode select are each one column.
#pragma once

#include <array>
#include <cstddef>

#include "screens/title/button_gui.h"

template <std::size_t N>
class MenuColumn {
public:
    // The cursor on the first entry; every entry a GameStart button with its
    // own image.
    void Init(float topY, const std::array<const char*, N>& images) {
        firstY = topY;
        cursorSprite.InitCursor();
        cursorSprite.x = 0.0f;
        cursorSprite.y = firstY;
        for (std::size_t i = 0; i < N; ++i) {
            ButtonGUI& entry = entries[i];
            entry.InitGameStart();
            entry.x = 0.0f;
            entry.y = EntryY(static_cast<int>(i));
            entry.SetTexture(images[i]);
        }
    }
    // The cursor behind the entry.
    void Update(int cursor) {
        cursorSprite.y = EntryY(cursor);
        cursorSprite.Update();
        for (ButtonGUI& entry : entries) entry.Update();
    }
    void UpdateMatrix() {
        cursorSprite.UpdateMatrix();
        for (ButtonGUI& entry : entries) entry.UpdateMatrix();
    }
    // The cursor, then the entries over it.
    void Draw() const {
        cursorSprite.Draw();
        for (const ButtonGUI& entry : entries) entry.Draw();
    }
    void Release() {
        cursorSprite.Release();
        for (ButtonGUI& entry : entries) entry.Release();
    }

    const ButtonGUI& GetEntry(int index) const { return entries[static_cast<std::size_t>(index)]; }
    const ButtonGUI& GetCursorSprite() const { return cursorSprite; }

private:
    float EntryY(int index) const { return firstY - static_cast<float>(index) * spacing; }

    std::array<ButtonGUI, N> entries;
    ButtonGUI cursorSprite;
    float firstY = 0.0f;
    float spacing = 96.0f;
};

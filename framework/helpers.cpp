/*
 * Plain geometry on floats, a view test and debug printing, with no state of its own. IsOnScreen
 * only adds the scene manager's current camera position to IsInView, which does the test.
 * DebugPrintf formats into a stack buffer, then converts the text with ToUtf16 before handing it
 * on.
 */
#include "framework/helpers.h"

#include <cmath>
#include <cstdarg>
#include <cwchar>
#include <string>

#include "framework/scene_manager.h"
#include "platform/system.h"

// Two equal points give 0, as atan2 accepts a zero pair.
float AngleTo(float x1, float y1, float x2, float y2) { return std::atan2(y2 - y1, x2 - x1); }

float Distance(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

bool IsOnScreen(float x, float y, int halfWidth, int halfHeight) {
    return IsInView(x, y, halfWidth, halfHeight, SceneManager::GetInstance()->GetCameraPos());
}

bool IsInView(float x, float y, int halfWidth, int halfHeight, Float2 view) {
    const float dx = x - view.x;
    const float dy = y - view.y;
    const float w = static_cast<float>(halfWidth);
    const float h = static_cast<float>(halfHeight);
    // The view's half size grows by the box's: with a half width of 32, dx must lie strictly
    // between -672 and 672.
    return -640.0f - w < dx && dx < 640.0f + w && -360.0f - h < dy && dy < 360.0f + h;
}

namespace {

// wchar_t holds UTF-32 here; the debugger output takes UTF-16.
std::u16string ToUtf16(const wchar_t* text) {
    std::u16string out;
    for (; *text != L'\0'; ++text) {
        const auto c = static_cast<char32_t>(*text);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            // Ten high and ten low bits make a surrogate pair: U+1F600 leaves 0xF600, which splits
            // into 0x3D and 0x200 and gives D83D DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            out.push_back(u'\uFFFD');
        }
    }
    return out;
}

}  // namespace

void DebugPrintf(const wchar_t* format, ...) {
    wchar_t buffer[1024] = {};
    va_list args;
    va_start(args, format);
    std::vswprintf(buffer, 1024, format, args);
    va_end(args);
    // vswprintf reports a text that does not fit as an error, so the end is set by hand; ToUtf16
    // runs until it meets a zero.
    buffer[1023] = L'\0';
    platform::OutputDebugString(ToUtf16(buffer));
}

#include "screens/title/title_select_state.h"

TitleSelectState* TitleSelectState::GetInstance() {
    // Never destroyed, like the title scene's other values that outlive it.
    static TitleSelectState* const instance = new TitleSelectState;
    return instance;
}

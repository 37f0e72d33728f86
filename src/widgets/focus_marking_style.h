#pragma once

namespace kvr {

// Makes the application's style draw the focus on every control that has
// it, as the desktop does: a button, a list, an option, a tab or a scroll bar
// holding the focus shows its focus frame whether the focus came by the keyboard, by a
// click or by the window when it opened. (The toolkit's own styles draw it
// only once a key has moved the focus in that window.) Call it once the
// application object exists.
void markEveryFocus();

} // namespace kvr

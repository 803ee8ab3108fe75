#pragma once
// The one place that hears that the user acts. Every entry point that
// changes the document or starts a mouse action in the picture calls it
// first: the routed commands (menus, keys, the tool bars), the panes'
// actions, a drop, opening a thumbnail, the close box, the option bar's
// controls, the layers window, and the view's button presses and arrow
// keys. Opening a menu or moving the pointer is no action.
//
// What waits for the user's next action ends here: a paste still waiting
// for another program ends with nothing, before the action runs.
void UserActs();

#pragma once
// Whether a window of this program owns the clipboard. The toolkit answers
// a read of its own clipboard at once, without the event loop; a read from
// another program has to go through X and may wait on that program.

bool ClipboardOwnedHere();

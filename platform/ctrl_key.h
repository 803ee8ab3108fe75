#pragma once
// Whether Ctrl is held down at the moment of the call: the filter dialog
// puts its previews off while it is. Tests replace the polling.

using CtrlKeyProbe = bool (*)();

bool IsCtrlKeyDown();
// nullptr restores the polling of the keyboard.
void SetCtrlKeyProbe(CtrlKeyProbe probe);

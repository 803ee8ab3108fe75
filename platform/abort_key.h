#pragma once
// The cancel test of every long operation: true while Esc or the right
// mouse button is held down at the moment of the call. It polls the
// keyboard and pointer state directly, since nothing is dispatched while an
// operation runs, and at most every few milliseconds (the answer between
// two looks is the last one), since operations ask once a line.

using AbortKeyProbe = bool (*)();

bool IsAbortKeyDown();
// Replaces the polling (tests simulate a held key); nullptr restores it.
void SetAbortKeyProbe(AbortKeyProbe probe);

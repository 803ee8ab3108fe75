#pragma once
// One-line text boxes at the height of one line. Right after a box is made
// the toolkit measures it as one line of its font inside its frame; once the
// box is on screen, GTK measures it again by the font's whole line spacing,
// and a sizer that asks then stretches it to half again as tall as the other
// controls of its row. Pinning the first measure keeps it at that height.

class wxTextCtrl;

// Call right after the box is made, before the event loop has shown it:
// its least size becomes width (-1: the width it asks for) by the height it
// measures now.
void KeepOneLineHeight(wxTextCtrl& edit, int width);

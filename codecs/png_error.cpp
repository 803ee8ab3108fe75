/*
 * Hands libpng an error routine that long-jumps and a silent warning one.
 */
#include "codecs/png_error.h"

void PngErrorJump(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void PngWarningSilent(png_structp, png_const_charp) {}

#pragma once
// Error and warning routines handed to libpng. Errors long-jump to the jump
// buffer of the glue function that owns the structure, without printing;
// warnings are dropped.

#include <png.h>

[[noreturn]] void PngErrorJump(png_structp png, png_const_charp message);
void PngWarningSilent(png_structp png, png_const_charp message);

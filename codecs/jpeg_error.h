#pragma once
// The libjpeg error manager of our reader and writer. The library reports a
// fatal error by calling error_exit, which must not return; ours long-jumps
// back to the glue function that owns the codec object. That function keeps
// no C++ object with a destructor alive across its setjmp.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

struct JpegErrorManager {
    jpeg_error_mgr standard;  // first, so the library's err pointer is also ours
    std::jmp_buf jump;
    // Set when the coded data ran out before the picture did (the file
    // ended, or a marker came where data should go on): the library then
    // goes on with made-up empty data to the last row. A marker inside
    // arithmetic-coded data gives no warning: the coding rules let that data
    // end early and be read on as zeros (only a file that ends sets this).
    bool dataEnded;
};

// Fills manager with the standard routines, replaces the fatal-error routine
// by JpegErrorExit, silences the message output and notes a premature end of
// data in dataEnded, and returns the pointer to store in the codec object's
// err field.
jpeg_error_mgr* JpegUseErrorManager(JpegErrorManager* manager);

// Long-jumps to the owning glue function's jump buffer; never returns.
[[noreturn]] void JpegErrorExit(j_common_ptr codec);

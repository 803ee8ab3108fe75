#include "codecs/jpeg_error.h"

#include <jerror.h>

namespace {

// Warnings (corrupt data the library can step over, a stream cut short) do
// not stop decoding and are not shown anywhere; the standard routine would
// print them to stderr. They are counted as the standard routine counts
// them, and a premature end is noted for the reader.
void JpegNoteMessage(j_common_ptr codec, int level) {
    if (level >= 0) return;
    JpegErrorManager* manager = reinterpret_cast<JpegErrorManager*>(codec->err);
    ++manager->standard.num_warnings;
    // The file ended, or a marker stands where coded data should go on.
    const int code = manager->standard.msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) manager->dataEnded = true;
}

void JpegSilentOutput(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* JpegUseErrorManager(JpegErrorManager* manager) {
    jpeg_error_mgr* standard = jpeg_std_error(&manager->standard);
    standard->error_exit = JpegErrorExit;
    standard->emit_message = JpegNoteMessage;
    standard->output_message = JpegSilentOutput;
    manager->dataEnded = false;
    return standard;
}

void JpegErrorExit(j_common_ptr codec) {
    JpegErrorManager* manager = reinterpret_cast<JpegErrorManager*>(codec->err);
    std::longjmp(manager->jump, 1);
}

#include "codecs/jpeg_error.h"

namespace {

// Warnings (corrupt data the library can step over, a stream cut short) do
// not stop decoding and are not shown anywhere; the standard routine would
// print them to stderr.
void JpegSilentOutput(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* JpegUseErrorManager(JpegErrorManager* manager) {
    jpeg_error_mgr* standard = jpeg_std_error(&manager->standard);
    standard->error_exit = JpegErrorExit;
    standard->output_message = JpegSilentOutput;
    return standard;
}

void JpegErrorExit(j_common_ptr codec) {
    JpegErrorManager* manager = reinterpret_cast<JpegErrorManager*>(codec->err);
    std::longjmp(manager->jump, 1);
}

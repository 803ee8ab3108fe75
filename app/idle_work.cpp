/*
 * Steps through the idle stages one unit per call, keeping their progress in IdleWork's flags and
 * a file-wide suspend flag.
 */
#include "app/idle_work.h"

namespace {
int32_t gIdleSuspended = 0;
}  // namespace

void SetIdleSuspended(int32_t flag) { gIdleSuspended = flag; }
bool IdleSuspended() { return gIdleSuspended != 0; }

bool IdleWork::Run(bool baseWantsMore) {
    if (baseWantsMore) return true;
    // A call arriving while a step still runs is turned away.
    if (busy_) return false;
    busy_ = true;
    bool more = false;
    if (IdleSuspended()) {
        more = false;
    } else if (!panesCached_) {
        panesCached_ = steps_.CachePanes();
        more = true;
    } else if (pluginsRemaining_) {
        // Until the view paints, plug-ins wait and the burst ends.
        if (viewHasPainted_) {
            const int32_t index = steps_.LoadNextPlugin();
            if (index < 0) {
                pluginsRemaining_ = false;
            } else {
                steps_.RegisterPlugin(index);
                more = true;
            }
        }
    } else {
        more = steps_.BuildNextThumbnail();
    }
    busy_ = false;
    return more;
}

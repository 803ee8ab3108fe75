/*
 * Made on first use, with seed 1 until CrtSrand is called.
 */
#include "imagelib/numeric.h"

CrtRandom& CrtGlobalRandom() {
    static CrtRandom generator;
    return generator;
}

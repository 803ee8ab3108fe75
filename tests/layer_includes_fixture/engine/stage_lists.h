#pragma once
#include "stages/colour/colour_stages.h"
#include "stages/colour/colour_kernel.h"

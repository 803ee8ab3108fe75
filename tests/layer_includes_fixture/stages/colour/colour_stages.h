#pragma once
#include "engine/filter_engine.h"

#pragma once
// Puts back the record step and the screen combination of an image
// descriptor when a stage that changed them returns, on every path.

#include <cstdint>

#include "imagelib/packed_dib.h"

class WriteOptionsScope {
public:
    explicit WriteOptionsScope(DibInfo& info)
        : info_(info), recordStep_(info.recordStep), screenCombine_(info.screenCombine) {}
    ~WriteOptionsScope() {
        info_.recordStep = recordStep_;
        info_.screenCombine = screenCombine_;
    }
    WriteOptionsScope(const WriteOptionsScope&) = delete;
    WriteOptionsScope& operator=(const WriteOptionsScope&) = delete;

private:
    DibInfo& info_;
    int32_t recordStep_;
    int32_t screenCombine_;
};

#pragma once
// All a test can see of a layer stack, to compare it before and after.

#include <cstdint>
#include <string>
#include <vector>

#include "app/layer_stack.h"

// Each item's text, slot, check and picture (the block itself and its
// bytes), and the current layer.
struct LayerStackView {
    std::vector<std::string> texts;
    std::vector<int32_t> slots;
    std::vector<bool> checked;
    std::vector<PackedDib*> blocks;
    std::vector<std::vector<uint8_t>> bytes;
    int32_t current = -1;
    bool operator==(const LayerStackView&) const = default;
};

inline LayerStackView ViewOf(const LayerStack& stack) {
    LayerStackView view;
    for (int32_t i = 0; i < stack.Count(); ++i) {
        PackedDib* image = stack.Slot(stack.Item(i).slot).image;
        DibInfo info{};
        DibGetInfo(image, &info);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(image);
        view.texts.push_back(stack.ItemText(i));
        view.slots.push_back(stack.Item(i).slot);
        view.checked.push_back(stack.Item(i).checked);
        view.blocks.push_back(image);
        view.bytes.emplace_back(bytes, bytes + info.blockSize);
    }
    view.current = stack.CurrentPosition();
    return view;
}

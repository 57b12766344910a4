#include "platform/render/SortingLayer.h"

#include <algorithm>

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
}  // namespace

void SortingLayer::Define(const std::vector<std::string>& backToFront) {
    auto& layers = Layers();
    layers = backToFront;
    if (std::find(layers.begin(), layers.end(), "Default") == layers.end()) layers.insert(layers.begin(), "Default");
}

int SortingLayer::IndexOf(std::string_view name) {
    auto& layers = Layers();
    if (name.empty()) name = "Default";
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == name) return static_cast<int>(i);
    }
    layers.emplace_back(name);
    return static_cast<int>(layers.size()) - 1;
}

const std::vector<std::string>& SortingLayer::Names() { return Layers(); }

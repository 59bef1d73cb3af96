#pragma once
// A render backend for benchmarks: it takes every frame's draw list, as a window does, and only
// hashes it, so a frame pays for building the list but draws nothing.

#include <benchmark/benchmark.h>

#include <optional>

#include "engine/render/RenderPipeline.h"

namespace bench_support {

class ListOnlyBackend final : public engine::RenderBackend {
public:
    void Present(const engine::DrawList& list) override { benchmark::DoNotOptimize(list.Hash()); }
    [[nodiscard]] engine::Vector2Int size() const override { return {0, 0}; }
    [[nodiscard]] std::optional<engine::ImageData> ReadPixels(const engine::DrawList&) override {
        return std::nullopt;
    }
};

}  // namespace bench_support

#pragma once
// Probes that window tests share: a window's child by path and a press of its button.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "src/Common/UIButton.h"
#include "src/VelkResFrame/IUI.h"

namespace test {

struct WindowProbes {
    static engine::GameObject* Child(const VelkResFrame::IUI& window, const std::string& path) {
        auto* t = window.game() ? window.game()->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static void Tap(const VelkResFrame::IUI& window, const std::string& path) {
        auto* go = Child(window, path);
        auto* bt = go ? go->GetComponent<Common::UIButton>() : nullptr;
        ASSERT_NE(bt, nullptr) << path;
        bt->onClick.Invoke();
    }
};

}  // namespace test

#pragma once
// Class names without their namespace: windows are known by them ("UIShop"), and log lines name
// components by them.

#include <string>
#include <typeinfo>

namespace VelkResFrame {

/// "VelkResFrame::UINotice" → "UINotice"; template arguments are kept ("Pool<Island::Fish>" →
/// "Pool<Island::Fish>").
[[nodiscard]] std::string ClassNameOf(const std::type_info& type);

template <class T>
[[nodiscard]] const std::string& ClassNameOf() {
    static const std::string name = ClassNameOf(typeid(T));
    return name;
}

}  // namespace VelkResFrame

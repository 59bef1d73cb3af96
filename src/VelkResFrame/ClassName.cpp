#include "src/VelkResFrame/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace VelkResFrame {

std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // The namespace ends at the last "::" before any template argument list.
    const size_t args = full.find('<');
    const size_t cut = full.rfind("::", args == std::string::npos ? std::string::npos : args);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace VelkResFrame

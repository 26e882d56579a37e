/*
 * Turns a compiler's type name into dotted form and cuts it to its last part.
 */
#include "game/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string DemangledName(const std::type_info& info) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                              std::free);
    // If demangling fails, the raw type name is used instead.
    std::string name = status == 0 && raw ? raw.get() : info.name();
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // Each "::" becomes one dot, and the extra step skips its second colon: "a::B" gives
        // "a.B".
        if (name.compare(i, 2, "::") == 0) {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string ShortTypeName(const std::string& fullName) {
    size_t dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace game

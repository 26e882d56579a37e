// Namespace-qualified class names as the logs print them ("Pylo.Runtime.X"
// for the runtime's classes, the bare name for the game's own).
#pragma once

#include <string>
#include <typeinfo>

namespace game {

std::string DemangledName(const std::type_info& info);

template <class T>
std::string FullTypeName() {
    return DemangledName(typeid(T));
}

// The part after the last dot.
std::string ShortTypeName(const std::string& fullName);

}  // namespace game

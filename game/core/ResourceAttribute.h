// Marks a Singleton class as coming from an object template. A class opts in
// with `static Pylo::Runtime::ResourceAttribute Resource() { return ResourceAttribute("Name"); }`.
#pragma once

#include <string>
#include <type_traits>

namespace Pylo::Runtime {

class ResourceAttribute {
public:
    explicit ResourceAttribute(std::string name) : _name(std::move(name)) {}
    bool IsDontDestroyOnLoad() const { return _isDontDestroyOnLoad; }
    const std::string& Name() const { return _name; }

private:
    bool _isDontDestroyOnLoad = true;
    std::string _name;
};

template <class T, class = void>
struct HasResourceAttribute : std::false_type {};
template <class T>
struct HasResourceAttribute<T, std::void_t<decltype(T::Resource())>> : std::true_type {};

}  // namespace Pylo::Runtime

// The containers the stored form knows, for the writer, the reader and the
// key alike, and the mark of records whose text a writer may keep.
#pragma once

#include <array>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

namespace record_json_detail {
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
}  // namespace record_json_detail

// A record declaring `static constexpr bool kKeepStoredText = true`: one of
// many alike in a record that is saved often (the monsters of the party).
template <class T>
concept KeepsStoredText = requires { requires T::kKeepStoredText; };

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "base/variant/variant.h"

namespace framework {

// Value kinds of a property beyond the scalar types: the value is a Variant whose stored type is a
// map, an array, or (only where a property really carries mixed values) anything.
struct VariantMap {};
struct VariantArray {};
struct AnyVariant {};

// A property id that carries its value type: ViewModel::Publish(key, value) accepts a value of
// exactly that type, so an int published to a bool or string property does not compile.
template <typename T>
struct PropertyKey {
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                    std::is_same_v<T, uint32_t> || std::is_same_v<T, uint64_t> || std::is_same_v<T, double> ||
                    std::is_same_v<T, std::string> || std::is_same_v<T, VariantMap> ||
                    std::is_same_v<T, VariantArray> || std::is_same_v<T, AnyVariant>,
                "a property holds one of the Variant kinds");
  using Type = T;
  int id;
  constexpr operator int() const { return id; }  // NOLINT: ids stay usable where plain ints are expected
};

// What a key of type T accepts as a published value.
template <typename T>
struct PublishedType {
  using Type = T;
};
template <>
struct PublishedType<VariantMap> {
  using Type = base::variant::Variant;
};
template <>
struct PublishedType<VariantArray> {
  using Type = base::variant::Variant;
};
template <>
struct PublishedType<AnyVariant> {
  using Type = base::variant::Variant;
};

// True when Publish(PropertyKey<T>, V) compiles: V is exactly the key's type (string literals count
// as strings).
template <typename T, typename V>
inline constexpr bool kPublishable =
    std::is_same_v<std::decay_t<V>, typename PublishedType<T>::Type> ||
    (std::is_same_v<T, std::string> && std::is_same_v<std::decay_t<V>, const char*>);

}  // namespace framework

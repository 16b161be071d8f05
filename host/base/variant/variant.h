#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/host_api.h"
#include "base/variant/flat_map.h"

namespace base::variant {

// The host's dynamically typed value. The set of types is closed: no new types.
//
// Strings, arrays and maps live in shared copy-on-write storage, so copying a
// Variant is O(1) whatever it holds; a write clones only storage that is shared.
// Not thread-safe: a Variant and its copies belong to one thread (the UI thread);
// they share storage through a plain, non-atomic count.
//
// Typed getters never throw; they return the default when the stored type does
// not fit:
//   GetBoolean          bool; any integer (non-zero is true)
//   GetInt32/GetUint32  any integer kind, or a double with an integral value,
//   GetInt64/GetUint64  when the value fits the target range
//   GetDouble           any number
//   GetString           string only
class HOST_API Variant {
 public:
  // The types from kString on keep their value in shared storage.
  enum class Type { kNull, kBool, kInt32, kUint32, kInt64, kUint64, kDouble, kString, kArray, kMap, kPointer };
  using Array = std::vector<Variant>;
  // Members in byte-wise key order, as std::map keeps them; inserting or erasing
  // invalidates references into the map (see FlatMap).
  using Map = FlatMap<Variant>;

  Variant() = default;
  Variant(bool v);
  Variant(int32_t v);
  Variant(uint32_t v);
  Variant(int64_t v);
  Variant(uint64_t v);
  Variant(long long v) : Variant(static_cast<int64_t>(v)) {}
  Variant(unsigned long long v) : Variant(static_cast<uint64_t>(v)) {}
  Variant(double v);
  Variant(const char* v);
  Variant(std::string v);
  Variant(Array v);
  Variant(Map v);
  // Raw pointers must go through FromPointer; this catches accidental bool conversion.
  template <typename T>
  Variant(T* p) = delete;

  ~Variant() {
    if (HasBox()) Release();
  }
  Variant(const Variant& o) noexcept : type_(o.type_) {
    u64_ = o.u64_;
    if (HasBox()) ++box_->refs;
  }
  Variant(Variant&& o) noexcept : type_(o.type_) {
    u64_ = o.u64_;
    o.type_ = Type::kNull;
  }
  Variant& operator=(const Variant& o) noexcept {
    Variant copy(o);
    swap(copy);
    return *this;
  }
  Variant& operator=(Variant&& o) noexcept {
    Variant moved(std::move(o));
    swap(moved);
    return *this;
  }
  void swap(Variant& o) noexcept {
    std::swap(type_, o.type_);
    std::swap(u64_, o.u64_);
  }

  static Variant MakeArray();
  static Variant MakeMap();
  template <typename T>
  static Variant FromPointer(std::shared_ptr<T> p) {
    return FromPointerImpl(std::static_pointer_cast<void>(std::move(p)), &typeid(T));
  }
  // Parses JSON text (at most 512 levels deep); on failure returns null and sets *ok to false.
  static Variant FromJson(const std::string& json, bool* ok = nullptr);

  Type type() const { return type_; }
  static const char* TypeName(Type t);
  bool IsNull() const { return type_ == Type::kNull; }
  bool IsBool() const { return type_ == Type::kBool; }
  bool IsInteger() const;
  bool IsNumber() const { return IsInteger() || type_ == Type::kDouble; }
  bool IsString() const { return type_ == Type::kString; }
  bool IsArray() const { return type_ == Type::kArray; }
  bool IsMap() const { return type_ == Type::kMap; }
  bool IsPointer() const { return type_ == Type::kPointer; }

  bool GetBoolean(bool def = false) const;
  int32_t GetInt32(int32_t def = 0) const;
  uint32_t GetUint32(uint32_t def = 0) const;
  int64_t GetInt64(int64_t def = 0) const;
  uint64_t GetUint64(uint64_t def = 0) const;
  double GetDouble(double def = 0.0) const;
  std::string GetString(const std::string& def = std::string()) const;
  // Borrowed view of a stored string; empty for other types.
  const std::string& StringRef() const;

  template <typename T>
  std::shared_ptr<T> GetPointer() const {
    return std::static_pointer_cast<T>(GetPointerImpl(&typeid(T)));
  }

  // Map access. Get returns null for a missing key or a non-map value.
  bool Has(std::string_view key) const;
  Variant Get(std::string_view key) const;
  const Variant* Find(std::string_view key) const;
  // Turns a null value into a map first; on any other non-map value it does nothing and returns false.
  bool Set(std::string_view key, Variant value);
  bool Remove(std::string_view key);

  // Array access. Add turns a null value into an array first; on other non-array values it returns false.
  bool Add(Variant value);
  Variant At(size_t index) const;
  size_t Size() const;  // elements of an array or a map, characters of a string, else 0

  // Read-only views; an empty container for other types.
  const Array& AsArray() const;
  const Map& AsMap() const;
  // Writable access; clones shared storage first. Null becomes an empty container;
  // other types are replaced by an empty container.
  Array& MutableArray();
  Map& MutableMap();

  // Compact JSON. Pointers are written as null; a non-finite double as null.
  std::string ToString() const;
  // The same JSON with the values of secret keys (passwords, tokens, signatures, keys) replaced by
  // "***", whatever their type except booleans and null.
  std::string ToSafeString() const;

  bool operator==(const Variant& other) const;
  bool operator!=(const Variant& other) const { return !(*this == other); }

 private:
  static Variant FromPointerImpl(std::shared_ptr<void> p, const std::type_info* type);
  std::shared_ptr<void> GetPointerImpl(const std::type_info* type) const;
  bool GetIntegral(int64_t* as_signed, uint64_t* as_unsigned, bool* is_unsigned) const;

  struct Pointee {
    std::shared_ptr<void> ptr;
    const std::type_info* type;
  };
  // Shared storage of a string, Array, Map or Pointee, as type_ says (copy-on-write).
  struct Box {
    size_t refs = 1;
  };
  template <typename T>
  struct Boxed : Box {
    explicit Boxed(T v) : value(std::move(v)) {}
    T value;
  };
  template <typename T>
  static Variant Hold(Type type, T value);
  template <typename T>
  T& Stored() const {
    return static_cast<Boxed<T>*>(box_)->value;
  }

  bool HasBox() const { return type_ >= Type::kString; }
  void Release() noexcept {
    if (--box_->refs == 0) Destroy();
  }
  void Destroy() noexcept;
  // Makes box_ exclusively owned before a write.
  void Detach();

  Type type_ = Type::kNull;
  union {
    bool b_;
    int32_t i32_;
    uint32_t u32_;
    int64_t i64_;
    uint64_t u64_;
    double d_ = 0;
    Box* box_;
  };
};

// True for keys whose values never reach a log ("password", "token", "sign", "secret", "session_key", ...).
HOST_API bool IsSecretKey(std::string_view key);

}  // namespace base::variant

namespace framework {
// Compact JSON of the value (Variant::ToString); use ToSafeString for logs.
HOST_API std::string VariantToString(const base::variant::Variant& value);
// The members of a map as strings (numbers and booleans printed, arrays and maps as JSON).
HOST_API std::map<std::string, std::string> VariantToStdMap(const base::variant::Variant& value);
}  // namespace framework

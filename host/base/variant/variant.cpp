/*
 * Implements Variant, a tagged value that holds scalars directly in a union and holds strings,
 * arrays, maps and typed pointers in a heap box that several Variants may share. Mutating
 * accessors call Detach to take a private copy of a shared box before writing. FromJson builds a
 * Variant through nlohmann's SAX events, and ToString and ToSafeString walk it recursively back to
 * compact JSON, the latter masking values under secret-looking keys. The numeric getters convert
 * between integer kinds and whole doubles with range checks, and fall back to the caller's default
 * rather than wrapping.
 */
#include "base/variant/variant.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

namespace base::variant {
namespace {

// These empty values are never destroyed, so a reference returned for a value of the wrong kind
// stays valid for the whole process, even while static objects are torn down.
const std::string& EmptyString() {
  static const std::string* s = new std::string();
  return *s;
}
const Variant::Array& EmptyArray() {
  static const Variant::Array* a = new Variant::Array();
  return *a;
}
const Variant::Map& EmptyMap() {
  static const Variant::Map* m = new Variant::Map();
  return *m;
}

void AppendEscaped(std::string& out, std::string_view s) {
  out.push_back('"');
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

// Writes compact JSON with no spaces. Pointers and non-finite doubles become null because JSON
// cannot express them. With redact set, the masking applies in maps at every depth, because redact
// is passed down the recursion.
void AppendJson(std::string& out, const Variant& v, bool redact) {
  switch (v.type()) {
    case Variant::Type::kNull:
    case Variant::Type::kPointer: out += "null"; break;
    case Variant::Type::kBool: out += v.GetBoolean() ? "true" : "false"; break;
    case Variant::Type::kInt32:
    case Variant::Type::kInt64: out += std::to_string(v.GetInt64()); break;
    case Variant::Type::kUint32:
    case Variant::Type::kUint64: out += std::to_string(v.GetUint64()); break;
    case Variant::Type::kDouble: {
      double d = v.GetDouble();
      if (!std::isfinite(d)) {
        out += "null";
      } else {
        // nlohmann formats the double so that the text reads back as the same value.
        out += nlohmann::json(d).dump();
      }
      break;
    }
    case Variant::Type::kString: AppendEscaped(out, v.StringRef()); break;
    case Variant::Type::kArray: {
      out.push_back('[');
      bool first = true;
      for (const auto& item : v.AsArray()) {
        if (!first) out.push_back(',');
        first = false;
        AppendJson(out, item, redact);
      }
      out.push_back(']');
      break;
    }
    case Variant::Type::kMap: {
      out.push_back('{');
      bool first = true;
      // Members come out in the map's byte-wise key order, so equal maps always print the same
      // text.
      for (const auto& [key, item] : v.AsMap()) {
        if (!first) out.push_back(',');
        first = false;
        AppendEscaped(out, key);
        out.push_back(':');
        // Whatever a secret key holds is hidden, containers included ("tokens": [...]);
        // only a flag or a null says nothing secret ("has_password": true).
        if (redact && IsSecretKey(key) && !item.IsBool() && !item.IsNull()) {
          out += "\"***\"";
        } else {
          AppendJson(out, item, redact);
        }
      }
      out.push_back('}');
      break;
    }
  }
}

// Builds a Variant straight from the parser's events, without an intermediate document.
// A map's members are gathered in arrival order and sorted once when the object closes.
class VariantSax : public nlohmann::json_sax<nlohmann::json> {
 public:
  // Holds the top-level value; FromJson reads it only when the parse succeeded.
  Variant result;

  bool null() override { return Put(Variant()); }
  bool boolean(bool v) override { return Put(Variant(v)); }
  bool number_integer(number_integer_t v) override { return Put(Variant(static_cast<int64_t>(v))); }
  // An unsigned number that fits in int64 becomes int64, so 42 parses as the same kind as -42.
  // Only values above the int64 maximum stay uint64.
  bool number_unsigned(number_unsigned_t v) override {
    if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Put(Variant(static_cast<int64_t>(v)));
    return Put(Variant(static_cast<uint64_t>(v)));
  }
  // The raw number text is ignored, and a number written with a fraction stays a double even when
  // it is whole, such as 3.0.
  bool number_float(number_float_t v, const string_t&) override { return Put(Variant(v)); }
  bool string(string_t& v) override { return Put(Variant(std::move(v))); }
  // Returning false stops the parse, so binary input, like any parse error, makes sax_parse report
  // failure.
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return Open(/*is_map=*/true); }
  // The key waits here until the next value or container consumes it by move.
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(/*is_map=*/false); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // One open container. Its finished children go into items for an array or members for a map.
  struct Frame {
    bool is_map;
    Variant::Array items;
    Variant::Map::Entries members;
    std::string key;  // the key under which the container goes into its parent map
  };

  // Attaches a finished value: at the top level it becomes result, in a map it takes the pending
  // key_, and in an array it is appended.
  bool Put(Variant v) {
    if (stack_.empty()) {
      result = std::move(v);
    } else if (stack_.back().is_map) {
      stack_.back().members.emplace_back(std::move(key_), std::move(v));
    } else {
      stack_.back().items.push_back(std::move(v));
    }
    return true;
  }
  bool Open(bool is_map) {
    // Values are destroyed and printed recursively: refuse nesting deep enough to exhaust the stack.
    if (stack_.size() >= kMaxDepth) return false;
    // The pending key moves into the frame, which frees key_ for the inner container's own keys.
    // Close restores it before attaching the container to its parent.
    stack_.push_back(Frame{is_map, {}, {}, std::move(key_)});
    return true;
  }
  bool Close() {
    // The frame is moved out before pop_back, so its contents survive its removal from the stack.
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    key_ = std::move(frame.key);
    // Of repeated keys the last one counts, as most JSON readers do.
    return Put(frame.is_map ? Variant(Variant::Map::FromUnsorted(std::move(frame.members)))
                            : Variant(std::move(frame.items)));
  }

  // Open fails when 512 containers are already open, so 512 nested arrays parse and 513 make
  // FromJson fail.
  static constexpr size_t kMaxDepth = 512;
  std::vector<Frame> stack_;
  std::string key_;
};

}  // namespace

// Scalars live directly in the union without a box; type_ names the valid member.
Variant::Variant(bool v) : type_(Type::kBool) { b_ = v; }
Variant::Variant(int32_t v) : type_(Type::kInt32) { i32_ = v; }
Variant::Variant(uint32_t v) : type_(Type::kUint32) { u32_ = v; }
Variant::Variant(int64_t v) : type_(Type::kInt64) { i64_ = v; }
Variant::Variant(uint64_t v) : type_(Type::kUint64) { u64_ = v; }
Variant::Variant(double v) : type_(Type::kDouble) { d_ = v; }
// Copies and moves carry the whole union through u64_.
static_assert(sizeof(void*) <= sizeof(uint64_t));

// Boxes the value on the heap and tags the result. Destroy later deletes the box through the Boxed
// type that this same tag names, because box_ itself carries no type.
template <typename T>
Variant Variant::Hold(Type type, T value) {
  Variant v;
  v.box_ = new Boxed<T>(std::move(value));
  v.type_ = type;
  return v;
}

// A null C string becomes an empty string and is not read.
Variant::Variant(const char* v) : Variant(Hold(Type::kString, std::string(v ? v : ""))) {}
Variant::Variant(std::string v) : Variant(Hold(Type::kString, std::move(v))) {}
Variant::Variant(Array v) : Variant(Hold(Type::kArray, std::move(v))) {}
Variant::Variant(Map v) : Variant(Hold(Type::kMap, std::move(v))) {}

// Frees the box through the Boxed type that matches the tag and leaves the Variant null. Scalar
// kinds have nothing to free.
void Variant::Destroy() noexcept {
  switch (type_) {
    case Type::kString: delete static_cast<Boxed<std::string>*>(box_); break;
    case Type::kArray: delete static_cast<Boxed<Array>*>(box_); break;
    case Type::kMap: delete static_cast<Boxed<Map>*>(box_); break;
    case Type::kPointer: delete static_cast<Boxed<Pointee>*>(box_); break;
    default: break;
  }
  type_ = Type::kNull;
}

Variant Variant::MakeArray() { return Variant(Array()); }
Variant Variant::MakeMap() { return Variant(Map()); }

// The type_info is kept beside the type-erased pointer so that GetPointerImpl can refuse a request
// for a different type.
Variant Variant::FromPointerImpl(std::shared_ptr<void> p, const std::type_info* type) {
  return Hold(Type::kPointer, Pointee{std::move(p), type});
}

std::shared_ptr<void> Variant::GetPointerImpl(const std::type_info* type) const {
  if (type_ != Type::kPointer) return nullptr;
  const Pointee& pointee = Stored<Pointee>();
  // A request for a different type yields null, never a pointer cast to the wrong type.
  if (*pointee.type != *type) return nullptr;
  return pointee.ptr;
}

Variant Variant::FromJson(const std::string& json, bool* ok) {
  VariantSax sax;
  // With strict set, the whole input must be one JSON value with nothing after it. On failure the
  // result is null and *ok is false.
  bool parsed = nlohmann::json::sax_parse(json, &sax, nlohmann::json::input_format_t::json, /*strict=*/true);
  if (ok) *ok = parsed;
  return parsed ? std::move(sax.result) : Variant();
}

const char* Variant::TypeName(Type t) {
  switch (t) {
    case Type::kNull: return "null";
    case Type::kBool: return "bool";
    case Type::kInt32: return "int32";
    case Type::kUint32: return "uint32";
    case Type::kInt64: return "int64";
    case Type::kUint64: return "uint64";
    case Type::kDouble: return "double";
    case Type::kString: return "string";
    case Type::kArray: return "array";
    case Type::kMap: return "map";
    case Type::kPointer: return "pointer";
  }
  return "unknown";
}

bool Variant::IsInteger() const {
  return type_ == Type::kInt32 || type_ == Type::kUint32 || type_ == Type::kInt64 || type_ == Type::kUint64;
}

// Sets only the out-parameter that matches the stored kind, and is_unsigned says which one that
// is. Strings, containers and doubles that are not whole return false.
bool Variant::GetIntegral(int64_t* as_signed, uint64_t* as_unsigned, bool* is_unsigned) const {
  switch (type_) {
    case Type::kInt32: *as_signed = i32_; *is_unsigned = false; return true;
    case Type::kInt64: *as_signed = i64_; *is_unsigned = false; return true;
    case Type::kUint32: *as_unsigned = u32_; *is_unsigned = true; return true;
    case Type::kUint64: *as_unsigned = u64_; *is_unsigned = true; return true;
    // For example, 3.0 gives 3 while 3.5 and 1e19 fail. The upper bound is exclusive because it
    // equals 2^63, one past the int64 maximum.
    case Type::kDouble:
      // Only integral doubles inside the int64 range, as JSON numbers often arrive that way.
      if (std::isfinite(d_) && std::trunc(d_) == d_ && d_ >= -9.2233720368547758e18 && d_ < 9.2233720368547758e18) {
        *as_signed = static_cast<int64_t>(d_);
        *is_unsigned = false;
        return true;
      }
      return false;
    default: return false;
  }
}

namespace {
// Narrows to T only when the value fits and otherwise returns def. For example, GetInt32 of int64
// 5000000000 gives def, and so does GetUint32 of int32 -1.
template <typename T>
T ClampIntegral(int64_t s, uint64_t u, bool is_unsigned, T def) {
  if (is_unsigned) {
    return u <= static_cast<uint64_t>(std::numeric_limits<T>::max()) ? static_cast<T>(u) : def;
  }
  if constexpr (std::is_signed_v<T>) {
    return (s >= std::numeric_limits<T>::min() && s <= std::numeric_limits<T>::max()) ? static_cast<T>(s) : def;
  } else {
    return (s >= 0 && static_cast<uint64_t>(s) <= std::numeric_limits<T>::max()) ? static_cast<T>(s) : def;
  }
}
}  // namespace

bool Variant::GetBoolean(bool def) const {
  if (type_ == Type::kBool) return b_;
  int64_t s = 0;
  uint64_t u = 0;
  bool is_unsigned = false;
  // Only integer kinds count, as true when nonzero. A double such as 1.0, a string or a container
  // returns def.
  if (IsInteger() && GetIntegral(&s, &u, &is_unsigned)) return is_unsigned ? u != 0 : s != 0;
  return def;
}

// Each getter accepts any integer kind, or a whole double within the int64 range, then
// range-checks for its own type.
#define DEFINE_INTEGRAL_GETTER(Name, T)                                   \
  T Variant::Name(T def) const {                                          \
    int64_t s = 0;                                                        \
    uint64_t u = 0;                                                       \
    bool is_unsigned = false;                                             \
    if (!GetIntegral(&s, &u, &is_unsigned)) return def;                   \
    return ClampIntegral<T>(s, u, is_unsigned, def);                      \
  }
DEFINE_INTEGRAL_GETTER(GetInt32, int32_t)
DEFINE_INTEGRAL_GETTER(GetUint32, uint32_t)
DEFINE_INTEGRAL_GETTER(GetInt64, int64_t)
DEFINE_INTEGRAL_GETTER(GetUint64, uint64_t)
#undef DEFINE_INTEGRAL_GETTER

double Variant::GetDouble(double def) const {
  // 64-bit integers above 2^53 may round, so for example 2^53+1 comes back as 2^53.
  switch (type_) {
    case Type::kDouble: return d_;
    case Type::kInt32: return i32_;
    case Type::kUint32: return u32_;
    case Type::kInt64: return static_cast<double>(i64_);
    case Type::kUint64: return static_cast<double>(u64_);
    default: return def;
  }
}

std::string Variant::GetString(const std::string& def) const {
  return type_ == Type::kString ? Stored<std::string>() : def;
}

// Returns a reference, unlike GetString, so no copy is made. A non-string yields the shared empty
// string.
const std::string& Variant::StringRef() const {
  return type_ == Type::kString ? Stored<std::string>() : EmptyString();
}

const Variant::Array& Variant::AsArray() const {
  return type_ == Type::kArray ? Stored<Array>() : EmptyArray();
}

const Variant::Map& Variant::AsMap() const {
  return type_ == Type::kMap ? Stored<Map>() : EmptyMap();
}

// Copy-on-write: when other Variants share the box (refs above 1), this one switches to its own
// copy of the contents, so later writes do not show through the others.
void Variant::Detach() {
  if (!HasBox() || box_->refs == 1) return;
  switch (type_) {
    case Type::kString: *this = Hold(type_, Stored<std::string>()); break;
    case Type::kArray: *this = Hold(type_, Stored<Array>()); break;
    case Type::kMap: *this = Hold(type_, Stored<Map>()); break;
    default: break;  // pointees are never written through
  }
}

// Any non-array, even a string or map, is replaced by an empty array here. Add checks the type
// first to avoid this.
Variant::Array& Variant::MutableArray() {
  if (type_ != Type::kArray) *this = MakeArray();
  Detach();
  return Stored<Array>();
}

Variant::Map& Variant::MutableMap() {
  if (type_ != Type::kMap) *this = MakeMap();
  Detach();
  return Stored<Map>();
}

bool Variant::Has(std::string_view key) const { return Find(key) != nullptr; }

const Variant* Variant::Find(std::string_view key) const {
  if (type_ != Type::kMap) return nullptr;
  const Map& m = Stored<Map>();
  auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}

Variant Variant::Get(std::string_view key) const {
  const Variant* v = Find(key);
  return v ? *v : Variant();
}

// Only a map or null accepts a key; null first becomes a map, so Set on null leaves a one-member
// map.
bool Variant::Set(std::string_view key, Variant value) {
  if (type_ != Type::kMap && type_ != Type::kNull) return false;
  MutableMap().insert_or_assign(key, std::move(value));
  return true;
}

bool Variant::Remove(std::string_view key) {
  // The Has check comes first so that removing a missing key never detaches a shared box.
  if (type_ != Type::kMap || !Has(key)) return false;
  MutableMap().erase(key);
  return true;
}

bool Variant::Add(Variant value) {
  if (type_ != Type::kArray && type_ != Type::kNull) return false;
  MutableArray().push_back(std::move(value));
  return true;
}

// Returns a copy, and null for an index that is out of range or for a non-array.
Variant Variant::At(size_t index) const {
  const Array& a = AsArray();
  return index < a.size() ? a[index] : Variant();
}

// A string's size counts bytes, not characters.
size_t Variant::Size() const {
  switch (type_) {
    case Type::kArray: return AsArray().size();
    case Type::kMap: return AsMap().size();
    case Type::kString: return StringRef().size();
    default: return 0;
  }
}

std::string Variant::ToString() const {
  std::string out;
  AppendJson(out, *this, false);
  return out;
}

// Same JSON as ToString, except that secret-keyed values are masked.
std::string Variant::ToSafeString() const {
  std::string out;
  AppendJson(out, *this, true);
  return out;
}

bool Variant::operator==(const Variant& o) const {
  // Different numeric kinds compare by value. Two integers compare exactly, so int32 -1 differs
  // from uint64 18446744073709551615. A double on either side makes both compare as doubles.
  if (IsNumber() && o.IsNumber() && type_ != o.type_) {
    int64_t s1 = 0, s2 = 0;
    uint64_t u1 = 0, u2 = 0;
    bool un1 = false, un2 = false;
    if (IsInteger() && o.IsInteger() && GetIntegral(&s1, &u1, &un1) && o.GetIntegral(&s2, &u2, &un2)) {
      if (un1 == un2) return un1 ? u1 == u2 : s1 == s2;
      if (un1) return s2 >= 0 && static_cast<uint64_t>(s2) == u1;
      return s1 >= 0 && static_cast<uint64_t>(s1) == u2;
    }
    return GetDouble() == o.GetDouble();
  }
  if (type_ != o.type_) return false;
  // Two Variants sharing one box are equal without their contents being compared.
  if (HasBox() && box_ == o.box_) return true;
  switch (type_) {
    case Type::kNull: return true;
    case Type::kBool: return b_ == o.b_;
    case Type::kInt32: return i32_ == o.i32_;
    case Type::kUint32: return u32_ == o.u32_;
    case Type::kInt64: return i64_ == o.i64_;
    case Type::kUint64: return u64_ == o.u64_;
    case Type::kDouble: return d_ == o.d_;
    case Type::kString: return StringRef() == o.StringRef();
    case Type::kArray: return AsArray() == o.AsArray();
    case Type::kMap: return AsMap() == o.AsMap();
    // Pointers compare by address only; their recorded types are not checked.
    case Type::kPointer: return Stored<Pointee>().ptr == o.Stored<Pointee>().ptr;
  }
  return false;
}

// Matches parts case-insensitively anywhere in the key, so AccessToken and db_password_hash count
// as secret. "sign" and "key" match only as the whole key, so keyboard does not.
bool IsSecretKey(std::string_view key) {
  std::string k;
  k.reserve(key.size());
  for (char c : key) k.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  static const char* const kSecretParts[] = {"password", "passwd", "pwd", "token", "secret", "signature",
                                             "session_key", "sessionkey", "sign_key", "private_key"};
  for (const char* part : kSecretParts) {
    if (k.find(part) != std::string::npos) return true;
  }
  return k == "sign" || k == "key";
}

}  // namespace base::variant

namespace framework {

std::string VariantToString(const base::variant::Variant& value) { return value.ToString(); }

// Flattens one level of a map into strings: strings as they are, null as empty, and anything else
// as its JSON text, such as 5 giving "5". Input that is not a map gives an empty result.
std::map<std::string, std::string> VariantToStdMap(const base::variant::Variant& value) {
  using base::variant::Variant;
  std::map<std::string, std::string> out;
  for (const auto& [key, item] : value.AsMap()) {
    switch (item.type()) {
      case Variant::Type::kString: out[key] = item.StringRef(); break;
      case Variant::Type::kNull: out[key] = std::string(); break;
      default: out[key] = item.ToString(); break;
    }
  }
  return out;
}

}  // namespace framework

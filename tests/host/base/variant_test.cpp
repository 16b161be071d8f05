/*
 * Tests the Variant value type: getter conversions and defaults, type tags, map and array access,
 * copy-on-write sharing, numeric equality across kinds, typed pointers, JSON parsing and writing,
 * redaction and map key order. Several tests compare addresses from AsArray, AsMap or StringRef to
 * prove that copies share storage until a mutable accessor or Set detaches only the edited path.
 * Maps are expected to iterate, compare and serialise in std::map key order whatever the insertion
 * order, and the JSON tests check that 64-bit integers keep their exact kind and value through a
 * round trip.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/variant/variant.h"

namespace {

using base::variant::Variant;

// The getter table of variant.h: which stored types each getter accepts.
struct GetterCase {
  // Each expected field is what that getter returns when called with the default in its comment,
  // so a field equal to its default means the getter rejected the stored type.
  const char* name;
  Variant value;
  bool boolean;   // GetBoolean(false)
  int64_t i64;    // GetInt64(-7)
  int32_t i32;    // GetInt32(-7)
  uint32_t u32;   // GetUint32(7)
  uint64_t u64;   // GetUint64(7)
  double dbl;     // GetDouble(-0.5)
  std::string str;  // GetString("def")
};

void PrintTo(const GetterCase& c, std::ostream* os) { *os << c.name; }

class VariantGetterTest : public testing::TestWithParam<GetterCase> {};

// NaN never equals itself, so that case is checked with std::isnan instead of EXPECT_DOUBLE_EQ.
TEST_P(VariantGetterTest, ReturnsTheValueOrTheDefault) {
  const GetterCase& c = GetParam();
  EXPECT_EQ(c.value.GetBoolean(false), c.boolean);
  EXPECT_EQ(c.value.GetInt64(-7), c.i64);
  EXPECT_EQ(c.value.GetInt32(-7), c.i32);
  EXPECT_EQ(c.value.GetUint32(7), c.u32);
  EXPECT_EQ(c.value.GetUint64(7), c.u64);
  if (std::isnan(c.dbl)) {
    EXPECT_TRUE(std::isnan(c.value.GetDouble(-0.5)));
  } else {
    EXPECT_DOUBLE_EQ(c.value.GetDouble(-0.5), c.dbl);
  }
  EXPECT_EQ(c.value.GetString("def"), c.str);
}

constexpr int64_t kI64Max = std::numeric_limits<int64_t>::max();
constexpr uint64_t kU64Max = std::numeric_limits<uint64_t>::max();

// Traced examples: uint32_max is out of int32 range, so GetInt32 returns -7. uint64_max exceeds
// int64, so GetInt64 returns -7. 42.0 is accepted by every integer getter, but 2.5 is not. Doubles
// and strings give false from GetBoolean, while nonzero integers give true. "12" is not converted
// to a number.
INSTANTIATE_TEST_SUITE_P(
    Table, VariantGetterTest,
    testing::Values(
        GetterCase{"null", Variant(), false, -7, -7, 7, 7, -0.5, "def"},
        GetterCase{"bool", Variant(true), true, -7, -7, 7, 7, -0.5, "def"},
        GetterCase{"int32", Variant(int32_t{-5}), true, -5, -5, 7, 7, -5.0, "def"},
        GetterCase{"zero", Variant(int32_t{0}), false, 0, 0, 0, 0, 0.0, "def"},
        GetterCase{"uint32_max", Variant(uint32_t{4294967295u}), true, 4294967295ll, -7, 4294967295u, 4294967295ull,
                   4294967295.0, "def"},
        GetterCase{"int64_max", Variant(kI64Max), true, kI64Max, -7, 7, static_cast<uint64_t>(kI64Max),
                   static_cast<double>(kI64Max), "def"},
        GetterCase{"uint64_max", Variant(kU64Max), true, -7, -7, 7, kU64Max, static_cast<double>(kU64Max), "def"},
        GetterCase{"integral_double", Variant(42.0), false, 42, 42, 42, 42, 42.0, "def"},
        GetterCase{"fraction", Variant(2.5), false, -7, -7, 7, 7, 2.5, "def"},
        GetterCase{"nan", Variant(std::nan("")), false, -7, -7, 7, 7, std::nan(""), "def"},
        GetterCase{"numeric_string", Variant("12"), false, -7, -7, 7, 7, -0.5, "12"},
        GetterCase{"array", Variant(Variant::Array{Variant(1)}), false, -7, -7, 7, 7, -0.5, "def"},
        GetterCase{"map", Variant::MakeMap(), false, -7, -7, 7, 7, -0.5, "def"}),
    [](const testing::TestParamInfo<GetterCase>& info) { return std::string(info.param.name); });

// 1LL is tagged kInt64 like int64_t. IsInteger excludes doubles, and IsNumber excludes bool.
TEST(VariantTest, TypeTagsAndPredicates) {
  EXPECT_EQ(Variant().type(), Variant::Type::kNull);
  EXPECT_EQ(Variant(1).type(), Variant::Type::kInt32);
  EXPECT_EQ(Variant(1u).type(), Variant::Type::kUint32);
  EXPECT_EQ(Variant(int64_t{1}).type(), Variant::Type::kInt64);
  EXPECT_EQ(Variant(1ull).type(), Variant::Type::kUint64);
  EXPECT_EQ(Variant(1LL).type(), Variant::Type::kInt64);
  EXPECT_EQ(Variant(std::string("s")).type(), Variant::Type::kString);
  EXPECT_STREQ(Variant::TypeName(Variant::Type::kMap), "map");
  EXPECT_TRUE(Variant(3u).IsInteger());
  EXPECT_FALSE(Variant(3.0).IsInteger());
  EXPECT_TRUE(Variant(3.0).IsNumber());
  EXPECT_FALSE(Variant(true).IsNumber());
}

// A null Variant becomes a map on its first Set and an array on its first Add. After that,
// operations of the other kind return false. Size of a string is its length in bytes.
TEST(VariantTest, MapAndArrayAccessOnlyOnFittingTypes) {
  Variant map;
  EXPECT_TRUE(map.Set("a", 1));
  EXPECT_TRUE(map.IsMap());
  EXPECT_TRUE(map.Has("a"));
  EXPECT_EQ(map.Get("a").GetInt32(), 1);
  EXPECT_TRUE(map.Get("missing").IsNull());
  EXPECT_EQ(map.Find("missing"), nullptr);
  EXPECT_TRUE(map.Remove("a"));
  EXPECT_FALSE(map.Remove("a"));
  EXPECT_FALSE(map.Add(1)) << "a map is not an array";
  EXPECT_EQ(map.Size(), 0u);

  Variant array;
  EXPECT_TRUE(array.Add("x"));
  EXPECT_TRUE(array.Add(2));
  EXPECT_EQ(array.Size(), 2u);
  EXPECT_EQ(array.At(0).GetString(), "x");
  EXPECT_TRUE(array.At(9).IsNull());
  EXPECT_FALSE(array.Set("k", 1));
  EXPECT_TRUE(array.AsMap().empty());

  Variant text("abc");
  EXPECT_FALSE(text.Set("k", 1));
  EXPECT_FALSE(text.Add(1));
  EXPECT_EQ(text.Size(), 3u);
  EXPECT_EQ(text.GetString(), "abc");
}

TEST(VariantTest, CopiesShareStorageUntilWritten) {
  Variant list = Variant::MakeArray();
  // The mutable reference is used only while filling, before any copy exists.
  Variant::Array& items = list.MutableArray();
  for (int i = 0; i < 10000; ++i) {
    Variant item;
    item.Set("meeting_id", std::to_string(i));
    items.push_back(item);
  }
  // The copy shares the outer array and every item, so no item is duplicated.
  Variant copy = list;
  EXPECT_EQ(&copy.AsArray(), &list.AsArray()) << "copying 10 000 items copies no item";
  EXPECT_EQ(&copy.AsArray()[5].AsMap(), &list.AsArray()[5].AsMap());

  // MutableArray on the copy clones the outer array, and Set on item 5 clones only that item's
  // map. Item 6 therefore still has the same address in both.
  copy.MutableArray()[5].Set("subject", "changed");
  EXPECT_NE(&copy.AsArray(), &list.AsArray());
  EXPECT_FALSE(list.At(5).Has("subject"));
  EXPECT_EQ(copy.At(5).Get("subject").GetString(), "changed");
  EXPECT_EQ(&copy.AsArray()[6].AsMap(), &list.AsArray()[6].AsMap()) << "untouched items stay shared";
  EXPECT_EQ(list.Size(), 10000u);

  // Copied strings share one buffer, and a Set on a copied map leaves the original's value at 1.
  Variant text("shared");
  Variant text_copy = text;
  EXPECT_EQ(&text.StringRef(), &text_copy.StringRef());
  Variant map;
  map.Set("k", 1);
  Variant map_copy = map;
  map_copy.Set("k", 2);
  EXPECT_EQ(map.Get("k").GetInt32(), 1);
}

// Numbers compare by value across int, unsigned and double tags. -1 and the uint64 maximum differ,
// and bools and strings never equal numbers. Arrays compare element by element, and an extra null
// member makes two maps unequal.
TEST(VariantTest, EqualityComparesNumbersAcrossKinds) {
  EXPECT_EQ(Variant(1), Variant(int64_t{1}));
  EXPECT_EQ(Variant(1u), Variant(1));
  EXPECT_EQ(Variant(2), Variant(2.0));
  EXPECT_NE(Variant(-1), Variant(kU64Max));
  EXPECT_NE(Variant(1), Variant(true));
  EXPECT_NE(Variant("1"), Variant(1));
  EXPECT_EQ(Variant(), Variant());
  Variant a, b;
  a.Set("x", Variant::Array{Variant(1), Variant("y")});
  b.Set("x", Variant::Array{Variant(int64_t{1}), Variant("y")});
  EXPECT_EQ(a, b);
  b.Set("z", Variant());
  EXPECT_NE(a, b);
}

// GetPointer returns the pointer only when asked for the stored type. ToString writes a pointer as
// null, and GetBoolean treats it as false.
TEST(VariantTest, PointersAreTypedAndNeverSerialised) {
  auto owned = std::make_shared<std::string>("payload");
  Variant v = Variant::FromPointer(owned);
  EXPECT_TRUE(v.IsPointer());
  EXPECT_EQ(v.GetPointer<std::string>(), owned);
  EXPECT_EQ(v.GetPointer<int>(), nullptr);
  EXPECT_EQ(Variant(3).GetPointer<std::string>(), nullptr);
  EXPECT_EQ(v.ToString(), "null");
  EXPECT_FALSE(v.GetBoolean());
}

struct RoundTripCase {
  const char* json;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.json; }

class VariantJsonRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

// Each text must parse with ok set and be written back byte for byte, which pins number
// formatting, escapes and key order.
TEST_P(VariantJsonRoundTripTest, ParsesAndWritesTheSameText) {
  bool ok = false;
  Variant v = Variant::FromJson(GetParam().json, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(v.ToString(), GetParam().json);
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so its round trip shows integers are
// not routed through double. The int64 extremes and the uint64 maximum cover both signed and
// unsigned limits, and the escaped string fixes which characters are written escaped.
INSTANTIATE_TEST_SUITE_P(
    Texts, VariantJsonRoundTripTest,
    testing::Values(RoundTripCase{"9007199254740993"}, RoundTripCase{"-9223372036854775808"},
                    RoundTripCase{"9223372036854775807"}, RoundTripCase{"18446744073709551615"},
                    RoundTripCase{"0.1"}, RoundTripCase{"-2.5e-08"}, RoundTripCase{"true"}, RoundTripCase{"null"},
                    RoundTripCase{R"("quote \" backslash \\ newline \n tab \t cr \r ctl \u0001")"},
                    RoundTripCase{"\"\xe4\xbc\x9a\xe8\xae\xae \xf0\x9f\x98\x80\""},
                    RoundTripCase{R"({"a":[],"b":{},"c":[1,{"d":null}]})"}));

// 9007199254740993 fits int64 and is tagged kInt64, while 18446744073709551615 does not fit and
// becomes kUint64. "1.0" keeps the kDouble tag. NaN and infinity are written as null.
TEST(VariantTest, JsonNumbersKeepTheirKind) {
  bool ok = false;
  Variant v = Variant::FromJson(R"({"id":9007199254740993,"big":18446744073709551615,"neg":-1,"d":1.0})", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(v.Get("id").type(), Variant::Type::kInt64);
  EXPECT_EQ(v.Get("id").GetUint64(), 9007199254740993ull);
  EXPECT_EQ(v.Get("big").type(), Variant::Type::kUint64);
  EXPECT_EQ(v.Get("neg").GetInt32(), -1);
  EXPECT_EQ(v.Get("d").type(), Variant::Type::kDouble);
  EXPECT_EQ(Variant(std::nan("")).ToString(), "null");
  EXPECT_EQ(Variant(std::numeric_limits<double>::infinity()).ToString(), "null");
}

TEST(VariantTest, InvalidJsonGivesNullAndNotOk) {
  // Every text in this list must fail with ok false and a null result, covering truncated,
  // malformed and trailing input.
  for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "tru", "\"unterminated", "{} {}", "\"\xff\""}) {
    bool ok = true;
    Variant v = Variant::FromJson(text, &ok);
    EXPECT_FALSE(ok) << text;
    EXPECT_TRUE(v.IsNull()) << text;
  }
  // 100000 levels of nesting must be refused while 100 levels parse, so the depth limit lies
  // between those two counts.
  std::string deep(100000, '[');
  bool ok = true;
  EXPECT_TRUE(Variant::FromJson(deep + std::string(100000, ']'), &ok).IsNull());
  EXPECT_FALSE(ok) << "nesting beyond the limit is refused, not a stack overflow";
  EXPECT_TRUE(Variant::FromJson(std::string(100, '[') + std::string(100, ']'), &ok).IsArray());
  EXPECT_TRUE(ok);
}

// Keys such as password, Token in any case, meeting_password, sign, session_key, key, tokens and
// secret have their values hidden at any depth, including whole arrays and subobjects. name,
// keyword and the boolean has_password are written unchanged.
TEST(VariantTest, SafeStringRedactsSecretsAtAnyDepth) {
  bool ok = false;
  Variant v = Variant::FromJson(
      R"({"password":"hunter2","user":{"Token":"abc","name":"Ann","meeting_password":123},)"
      R"("list":[{"sign":"s1","session_key":"k"}],"key":"k2","keyword":"visible",)"
      R"("tokens":["t1","t2"],"secret":{"inner":"s3"},"has_password":true})",
      &ok);
  ASSERT_TRUE(ok);
  const std::string safe = v.ToSafeString();
  // "k" is searched with its quotes because a bare k also appears inside key names such as
  // "keyword".
  for (const char* secret : {"hunter2", "abc", "123", "s1", "\"k\"", "k2", "t1", "s3"}) {
    EXPECT_EQ(safe.find(secret), std::string::npos) << secret << " in " << safe;
  }
  EXPECT_NE(safe.find(R"("password":"***")"), std::string::npos) << safe;
  EXPECT_NE(safe.find(R"("name":"Ann")"), std::string::npos) << safe;
  EXPECT_NE(safe.find(R"("keyword":"visible")"), std::string::npos) << safe;
  EXPECT_NE(safe.find(R"("has_password":true)"), std::string::npos) << safe;
  EXPECT_NE(v.ToString().find("hunter2"), std::string::npos) << "ToString is the unredacted form";
}

// Strings are flattened as their raw text, numbers and bools as text, null as an empty string and
// arrays as JSON. A non-map gives an empty map.
TEST(VariantTest, FrameworkHelpersFlattenMaps) {
  Variant v;
  v.Set("s", "text");
  v.Set("n", int64_t{12});
  v.Set("b", true);
  v.Set("nothing", Variant());
  v.Set("list", Variant::Array{Variant(1)});
  auto flat = framework::VariantToStdMap(v);
  EXPECT_EQ(flat.at("s"), "text");
  EXPECT_EQ(flat.at("n"), "12");
  EXPECT_EQ(flat.at("b"), "true");
  EXPECT_EQ(flat.at("nothing"), "");
  EXPECT_EQ(flat.at("list"), "[1]");
  EXPECT_EQ(framework::VariantToString(v), v.ToString());
  EXPECT_TRUE(framework::VariantToStdMap(Variant(3)).empty());
}

// Key sets whose order is easy to get wrong: shared first bytes, a key that starts another,
// bytes above 0x7f (ordered as unsigned, as std::string orders them), an embedded NUL, the
// empty key and keys shorter than the first bytes compared at once.
struct KeyOrderCase {
  const char* name;
  std::vector<std::string> keys;
};
void PrintTo(const KeyOrderCase& c, std::ostream* os) { *os << c.name; }

class VariantKeyOrderTest : public testing::TestWithParam<KeyOrderCase> {};

// The expected order comes from a std::map. Four rounds insert the keys as given, reversed and
// then twice shuffled. Each round checks iteration order, lookup, equality and text against a map
// built from the std::map, and a JSON round trip.
TEST_P(VariantKeyOrderTest, IteratesAndWritesKeysInStdMapOrderWhateverTheInsertionOrder) {
  std::vector<std::string> keys = GetParam().keys;
  std::map<std::string, Variant> expected;
  for (size_t i = 0; i < keys.size(); ++i) expected[keys[i]] = Variant(static_cast<int32_t>(i));
  std::vector<std::string> expected_order;
  for (const auto& [key, value] : expected) expected_order.push_back(key);

  // The fixed seed makes the shuffles, and so any failure, repeatable.
  std::mt19937 shuffle(7);
  for (int round = 0; round < 4; ++round) {
    if (round == 1) std::reverse(keys.begin(), keys.end());
    if (round >= 2) std::shuffle(keys.begin(), keys.end(), shuffle);
    Variant map;
    for (const std::string& key : keys) map.Set(key, expected.at(key));

    std::vector<std::string> order;
    for (const auto& [key, value] : map.AsMap()) {
      order.push_back(key);
      EXPECT_EQ(value, expected.at(key));
    }
    EXPECT_EQ(order, expected_order) << "round " << round;
    for (const std::string& key : keys) EXPECT_EQ(map.Get(key), expected.at(key)) << key;

    // Builds a Variant::Map from the std::map's iterator range, the reference form every round's
    // map must match.
    Variant from_std_map(Variant::Map(expected.begin(), expected.end()));
    EXPECT_EQ(map.ToString(), from_std_map.ToString());
    EXPECT_EQ(map, from_std_map);
    bool ok = false;
    EXPECT_EQ(Variant::FromJson(map.ToString(), &ok).ToString(), map.ToString());
    EXPECT_TRUE(ok);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, VariantKeyOrderTest,
    testing::Values(
        KeyOrderCase{"meeting_fields", {"meeting_id", "meeting_code", "meeting_url", "meeting_type", "meeting",
                                        "media_set_type", "member_count", "mute_on_join", "m"}},
        KeyOrderCase{"prefixes_of_each_other", {"", "a", "ab", "abc", "abcd", "abcde", "abcdef", "abd", "b"}},
        KeyOrderCase{"high_bytes", {"z", "\x7f", "\xc2\x80", "\xc3\xa9t\xc3\xa9", "\xef\xbf\xbf", "\xf0\x9f\x98\x80", "A", "~"}},
        KeyOrderCase{"embedded_nul", {std::string("a\0b", 3), std::string("a\0", 2), "a", std::string("\0", 1),
                                      std::string("abc\0", 4), "abc", std::string("abc\0\0", 5)}},
        KeyOrderCase{"short_and_long", {"is", "is_", "is_a", "is_host", "is_creator", "is_collected",
                                        "current_sub_meeting_id", "current_sub_meeting_id_2", "c"}}),
    [](const testing::TestParamInfo<KeyOrderCase>& info) { return std::string(info.param.name); });

// 2000 keys inserted in a seeded shuffle must all be found. The near misses, such as "key_01",
// "key_2000" or a wrong prefix, must all be absent.
TEST(VariantTest, FindsSetsAndRemovesAmongManyKeys) {
  constexpr int kKeys = 2000;
  std::vector<int> order(kKeys);
  for (int i = 0; i < kKeys; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(11));
  auto key_of = [](int i) { return "key_" + std::to_string(i); };

  Variant map;
  for (int i : order) ASSERT_TRUE(map.Set(key_of(i), i));
  ASSERT_EQ(map.Size(), static_cast<size_t>(kKeys));
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(map.Get(key_of(i)).GetInt32(-1), i) << key_of(i);
  for (const char* missing : {"", "key_", "key_1999x", "key_-1", "kez_1", "key_2000", "key_01"}) {
    EXPECT_FALSE(map.Has(missing)) << missing;
  }

  // Overwriting keeps one member per key; removing every other key leaves the rest reachable.
  for (int i : order) ASSERT_TRUE(map.Set(key_of(i), i * 10));
  EXPECT_EQ(map.Size(), static_cast<size_t>(kKeys));
  for (int i : order) {
    if (i % 2) {
      ASSERT_TRUE(map.Remove(key_of(i)));
    }
  }
  EXPECT_FALSE(map.Remove(key_of(1))) << "already removed";
  ASSERT_EQ(map.Size(), static_cast<size_t>(kKeys / 2));
  for (int i = 0; i < kKeys; ++i) {
    EXPECT_EQ(map.Has(key_of(i)), i % 2 == 0) << key_of(i);
    if (i % 2 == 0) {
      EXPECT_EQ(map.Get(key_of(i)).GetInt32(), i * 10) << key_of(i);
    }
  }
  // The members must still iterate in key order after the shuffled inserts and removals.
  const Variant::Map& members = map.AsMap();
  EXPECT_TRUE(std::is_sorted(members.begin(), members.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; }));
}

// Each step mirrors std::map. A duplicate in the initializer list keeps the first value, and
// emplace never overwrites. insert_or_assign reports false when it assigns, and operator[] inserts
// a null member. lower_bound("bb") lands on "c" because "b" < "bb" < "c".
TEST(VariantTest, MapBehavesLikeTheStdMapItReplaces) {
  Variant::Map map{{"b", 1}, {"a", 2}, {"b", 3}};
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.find("b")->second, Variant(1)) << "of duplicates the first stays, as in std::map";

  EXPECT_FALSE(map.emplace("a", 9).second);
  EXPECT_EQ(map["a"], Variant(2)) << "emplace leaves an existing member alone";
  EXPECT_FALSE(map.insert_or_assign("a", 9).second);
  EXPECT_EQ(map["a"], Variant(9));
  EXPECT_TRUE(map["c"].IsNull()) << "operator[] adds a null member";
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.count("c"), 1u);
  EXPECT_EQ(map.lower_bound("bb")->first, "c");

  auto next = map.erase(map.find("b"));
  ASSERT_NE(next, map.end());
  EXPECT_EQ(next->first, "c") << "erase returns the member after the erased one in key order";
  EXPECT_EQ(map.erase("b"), 0u);
  EXPECT_EQ(map.erase("a"), 1u);
  // After "a" and "b" are erased, only the null member "c" added by operator[] remains.
  EXPECT_EQ(Variant(map).ToString(), R"({"c":null})");

  // A Map built from a plain initializer_list of std::pair is still written in key order, x before
  // y.
  std::initializer_list<std::pair<const std::string, Variant>> std_pairs{{"y", 1}, {"x", 2}};
  EXPECT_EQ(Variant(Variant::Map(std_pairs)).ToString(), R"({"x":2,"y":1})");
}

// Each pair is compared both ways to check that equality is symmetric. Insertion order, even in
// nested maps, does not matter, 1 equals 1.0, and an empty map is not an empty array.
TEST(VariantTest, MapsAreEqualWhateverTheirInsertionOrder) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {R"({"x":1,"y":"s","z":[1,2]})", R"({"z":[1,2],"x":1,"y":"s"})", true},
      {R"({"x":1})", R"({"x":1.0})", true},
      {R"({"x":1})", R"({"x":2})", false},
      {R"({"x":1})", R"({"y":1})", false},
      {R"({"x":1})", R"({"x":1,"y":null})", false},
      {R"({"n":{"a":1,"b":2}})", R"({"n":{"b":2,"a":1}})", true},
      {"{}", "[]", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Variant::FromJson(c.a) == Variant::FromJson(c.b), c.equal) << c.a << " vs " << c.b;
    EXPECT_EQ(Variant::FromJson(c.b) == Variant::FromJson(c.a), c.equal) << c.b << " vs " << c.a;
  }
}

// Editing through the copy's mutable accessors clones meeting, rule, days, list and list[1]. The
// "other" branch, list[0] and the subject string stay shared with the original, as the address
// checks below show. int64_t{1} << 40 is written as 1099511627776.
TEST(VariantTest, CopyThenEditClonesOnlyThePathToTheEdit) {
  bool ok = false;
  const Variant original = Variant::FromJson(
      R"({"meeting":{"rule":{"until":1,"days":[1,3]},"subject":"Plan"},"list":[{"x":1},{"x":2}],"other":{"k":0}})",
      &ok);
  ASSERT_TRUE(ok);
  const std::string before = original.ToString();

  Variant copy = original;
  Variant::Map& meeting = copy.MutableMap()["meeting"].MutableMap();
  meeting["rule"].MutableMap()["days"].MutableArray().push_back(5);
  meeting["rule"].Set("until", int64_t{1} << 40);
  copy.MutableMap()["list"].MutableArray()[1].Set("x", 20);

  EXPECT_EQ(original.ToString(), before) << "the original never sees the copy's edits";
  EXPECT_EQ(copy.Get("meeting").Get("rule").ToString(), R"({"days":[1,3,5],"until":1099511627776})");
  EXPECT_EQ(copy.Get("list").ToString(), R"([{"x":1},{"x":20}])");
  EXPECT_EQ(&copy.Get("other").AsMap(), &original.Get("other").AsMap()) << "an untouched branch stays shared";
  EXPECT_EQ(&copy.Get("list").AsArray()[0].AsMap(), &original.Get("list").AsArray()[0].AsMap());
  EXPECT_EQ(&copy.Get("meeting").Get("subject").StringRef(), &original.Get("meeting").Get("subject").StringRef());
  EXPECT_NE(&copy.Get("meeting").Get("rule").AsMap(), &original.Get("meeting").Get("rule").AsMap());

  // Editing the original afterwards leaves the copy alone too, and either outlives the other.
  Variant edited_original = original;
  edited_original.Set("other", "replaced");
  EXPECT_EQ(copy.Get("other").ToString(), R"({"k":0})");
  // survivor keeps a subtree taken from a temporary that is destroyed and from a copy that is then
  // reset, so shared data must live as long as any holder.
  Variant survivor;
  {
    Variant temporary = copy;
    survivor = temporary.Get("meeting");
  }
  copy = Variant();
  EXPECT_EQ(survivor.Get("subject").GetString(), "Plan");
  // Self-assignment and self-move-assignment through an alias must leave the value intact.
  Variant self = survivor;
  Variant& alias = self;
  self = alias;
  self = std::move(alias);
  EXPECT_EQ(self, survivor);
}

// Each length, from 0 to 100000, must give a shared buffer on copy, an exact size and equality
// with the C-string form. It must also work as a map key next to a one-byte-longer key and survive
// a JSON round trip.
TEST(VariantTest, StringsOfAnyLengthAreSharedAndRoundTrip) {
  for (size_t length : {0u, 1u, 3u, 4u, 5u, 15u, 16u, 22u, 23u, 24u, 100u, 100000u}) {
    const std::string text(length, 'x');
    Variant value(text);
    Variant copy = value;
    EXPECT_EQ(&copy.StringRef(), &value.StringRef()) << length;
    EXPECT_EQ(copy.Size(), length);
    EXPECT_EQ(copy, Variant(text.c_str()));
    EXPECT_NE(copy, Variant(text + "y"));

    Variant map;
    map.Set(text, text);
    map.Set(text + "y", "other");
    EXPECT_EQ(map.Get(text).GetString(), text) << length;
    bool ok = false;
    const Variant parsed = Variant::FromJson(map.ToString(), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(parsed, map) << length;
  }
}

// A repeated key keeps its last value, so "a" becomes 1 and the inner "b" becomes 3. The output is
// written in key order, and the int64 minimum and 2^53 + 1 keep their exact values.
TEST(VariantTest, JsonObjectsKeep64BitIntegersAndTheLastOfRepeatedKeys) {
  bool ok = false;
  const Variant v = Variant::FromJson(
      R"({"z":-9223372036854775808,"a":18446744073709551615,"m":9007199254740993,"a":1,"k":[{"b":2,"b":3}]})", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(v.ToString(), R"({"a":1,"k":[{"b":3}],"m":9007199254740993,"z":-9223372036854775808})");
  EXPECT_EQ(v.Get("z").GetInt64(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(v.Get("m").GetUint64(), 9007199254740993ull);
  // FromJson is called here without an ok pointer, and the uint64 maximum still comes back exact.
  EXPECT_EQ(Variant::FromJson(R"({"big":18446744073709551615})").Get("big").GetUint64(), kU64Max);
}

}  // namespace

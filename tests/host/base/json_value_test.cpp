/*
 * Checks JsonValue reading, strict integer conversion, parse failure, indented output with secret
 * masking, and Set. Readers take a default and return it for missing members, wrong types or
 * out-of-range numbers instead of failing. Indexing a non-object or reading an element past the
 * end gives null.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "base/json/json_value.h"
#include "support/log_capture.h"

namespace {

using base::json::JsonValue;

TEST(JsonValueTest, ReadsMembersOfAReply) {
  JsonValue reply;
  // big is 2^64-1, and neg is -(2^53+1), which a double cannot hold exactly, so both values show
  // that integers are kept exactly.
  ASSERT_TRUE(reply.ParseFromJson(
      R"({"errInfo":{"errorCode":0,"msg":"ok"},"memberLimit":300,"big":18446744073709551615,)"
      R"("neg":-9007199254740993,"list":[1,"two"],"ratio":1.5,"flag":true})"));
  EXPECT_TRUE(reply.IsObject());
  EXPECT_TRUE(reply["errInfo"].IsObject());
  EXPECT_TRUE(reply["errInfo"]["errorCode"].IsInteger());
  EXPECT_EQ(reply["errInfo"]["errorCode"].AsInteger(-1), 0);
  EXPECT_TRUE(reply["errInfo"]["msg"].IsString());
  EXPECT_EQ(reply["errInfo"]["msg"].AsString(), "ok");
  EXPECT_EQ(reply["memberLimit"].AsInteger(), 300);
  EXPECT_EQ(reply["big"].AsUInt64(), 18446744073709551615ull);
  // 2^64-1 does not fit in int64, so AsInteger returns the given default.
  EXPECT_EQ(reply["big"].AsInteger(-1), -1) << "does not fit int64: the default";
  EXPECT_EQ(reply["neg"].AsInteger(), -9007199254740993ll);
  EXPECT_EQ(reply["list"].Size(), 2u);
  EXPECT_EQ(reply["list"].At(1).AsString(), "two");
  EXPECT_TRUE(reply["list"].At(5).IsNull());
  EXPECT_FALSE(reply["ratio"].IsInteger());
  EXPECT_DOUBLE_EQ(reply["ratio"].AsDouble(), 1.5);
  EXPECT_TRUE(reply["flag"].AsBool());
  EXPECT_TRUE(reply.HasMember("flag"));
}

TEST(JsonValueTest, WrongTypesAndMissingKeysReadAsDefaults) {
  JsonValue v;
  ASSERT_TRUE(v.ParseFromJson(R"({"s":"12","n":5})"));
  EXPECT_TRUE(v["missing"].IsNull());
  EXPECT_TRUE(v["missing"]["deeper"].IsNull());
  // A numeric string is not converted: "12" reads as the default 7.
  EXPECT_EQ(v["s"].AsInteger(7), 7);
  EXPECT_EQ(v["n"].AsString("d"), "d");
  EXPECT_FALSE(v["n"].IsObject());
  EXPECT_TRUE(v["n"]["x"].IsNull());
  EXPECT_EQ(v["n"].Size(), 0u);
}

// ReadInt64 writes out only on success, so out keeps 42 otherwise. Only integers from INT64_MIN to
// INT64_MAX pass; 1e30 and 3.0 are refused even though 3.0 is a whole number.
TEST(JsonValueTest, ReadInt64AcceptsOnlyIntegersInRange) {
  struct Case {
    const char* json;
    bool ok;
    int64_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"-7", true, -7},
      {"9223372036854775807", true, INT64_MAX},
      {"-9223372036854775808", true, INT64_MIN},
      {"9223372036854775808", false, 0},
      {"18446744073709551615", false, 0},
      {"1e30", false, 0},
      {"3.0", false, 0},
      {"\"3\"", false, 0},
      {"null", false, 0},
      {"true", false, 0},
  };
  for (const Case& c : cases) {
    JsonValue v;
    ASSERT_TRUE(v.ParseFromJson(c.json)) << c.json;
    int64_t out = 42;
    EXPECT_EQ(v.ReadInt64(&out), c.ok) << c.json;
    EXPECT_EQ(out, c.ok ? c.value : 42) << c.json;
  }
}

TEST(JsonValueTest, MalformedTextFailsAndLeavesNull) {
  tarvix_test::LogCapture capture;
  // Covers empty input, unclosed objects and arrays, a bad literal and trailing text after a
  // complete value.
  for (const char* text : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} trailing"}) {
    JsonValue v;
    ASSERT_TRUE(v.ParseFromJson(R"({"old":1})"));
    EXPECT_FALSE(v.ParseFromJson(text)) << text;
    // A failed parse resets a value that held an object to null.
    EXPECT_TRUE(v.IsNull()) << text;
  }
  EXPECT_TRUE(capture.Contains("malformed JSON", 3));
}

TEST(JsonValueTest, StyledStringIsIndentedAndParsesBack) {
  JsonValue v;
  ASSERT_TRUE(v.ParseFromJson(R"({"b":[1,{"c":"x\"y"}],"a":9223372036854775807})"));
  const std::string styled = v.ToStyledString();
  // Members are indented three spaces per level, and INT64_MAX is written in full.
  EXPECT_NE(styled.find("\n   \"a\": 9223372036854775807"), std::string::npos) << styled;
  EXPECT_EQ(styled.back(), '\n');
  JsonValue back;
  ASSERT_TRUE(back.ParseFromJson(styled));
  EXPECT_EQ(back.ToVariant(), v.ToVariant());
  // A default JsonValue prints as "null" with a trailing newline.
  EXPECT_EQ(JsonValue().ToStyledString(), "null\n");
}

TEST(JsonValueTest, StyledStringHidesSecretsAtAnyDepth) {
  JsonValue v;
  ASSERT_TRUE(v.ParseFromJson(
      R"({"token":"t-1","data":{"list":[{"Password":"p-2","has_password":true,"sign":"s-3"}],"session_key":null},)"
      R"("memberLimit":300})"));
  const std::string styled = v.ToStyledString();
  // The string values of token, Password, and sign are replaced with "***" wherever they appear,
  // including inside arrays of objects.
  for (const char* secret : {"t-1", "p-2", "s-3"}) EXPECT_EQ(styled.find(secret), std::string::npos) << styled;
  JsonValue back;
  ASSERT_TRUE(back.ParseFromJson(styled));
  EXPECT_EQ(back["token"].AsString(), "***");
  EXPECT_EQ(back["data"]["list"].At(0)["Password"].AsString(), "***");
  EXPECT_EQ(back["data"]["list"].At(0)["sign"].AsString(), "***");
  // A flag or a null tells nothing secret; other members are shown as they are.
  EXPECT_TRUE(back["data"]["list"].At(0)["has_password"].AsBool());
  EXPECT_TRUE(back["data"]["session_key"].IsNull());
  EXPECT_EQ(back["memberLimit"].AsInteger(), 300);
  // The value itself is untouched.
  EXPECT_EQ(v["token"].AsString(), "t-1");
}

TEST(JsonValueTest, SetBuildsObjects) {
  JsonValue v;
  // 1<<60 is 1152921504606846976, which must come out exactly as an integer.
  EXPECT_TRUE(v.Set("k", JsonValue(base::variant::Variant(int64_t{1} << 60))));
  EXPECT_EQ(v.ToString(), R"({"k":1152921504606846976})");
  JsonValue s(base::variant::Variant("text"));
  // Set on a value that is not null or an object fails and leaves the value unchanged.
  EXPECT_FALSE(s.Set("k", JsonValue()));
  EXPECT_EQ(s.AsString(), "text");
}

}  // namespace

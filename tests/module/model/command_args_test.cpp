/*
 * Checks the helpers that read typed values out of Variant command arguments: plain integers,
 * uint32 values, time-zone offsets, meeting types, list indexes and id text. Each reader returns
 * whether it accepted the value and writes its output only on success. The tests check this by
 * seeding the output with a sentinel and comparing it afterwards. Integer Variants of any width
 * are accepted, and some readers also take decimal text.
 */
#include "schedule_meeting/util/command_args.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace schedule_meeting {
namespace {

using base::variant::Variant;

TEST(CommandArgsTest, ReadIntegerTakesNumbersAndDecimalTextOnly) {
  struct Case {
    Variant value;
    bool ok;
    int64_t expected;
  };
  // Text is accepted when it is a whole decimal number, with optional surrounding spaces and a
  // sign. Fractions, trailing letters and values past int64 are refused. uint64 values are taken
  // up to 9223372036854775807, the int64 maximum; 9223372036854775808 is one past it and is
  // refused. Doubles, booleans, null and maps are refused even when whole.
  const Case cases[] = {
      {Variant(42), true, 42},
      {Variant(int64_t{-7}), true, -7},
      {Variant(uint32_t{9}), true, 9},
      {Variant("1700000000"), true, 1700000000},
      {Variant(" 15 "), true, 15},
      {Variant("-3"), true, -3},
      {Variant(""), false, 0},
      {Variant("12a"), false, 0},
      {Variant("1.5"), false, 0},
      {Variant("99999999999999999999"), false, 0},
      {Variant(uint64_t{9223372036854775807u}), true, 9223372036854775807},
      {Variant(uint64_t{9223372036854775808u}), false, 0},
      {Variant(std::numeric_limits<uint64_t>::max()), false, 0},
      {Variant(1.5), false, 0},
      {Variant(true), false, 0},
      {Variant(), false, 0},
      {Variant::MakeMap(), false, 0},
  };
  for (const Case& c : cases) {
    int64_t out = -1;
    EXPECT_EQ(ReadInteger(c.value, &out), c.ok) << c.value.ToString();
    EXPECT_EQ(out, c.ok ? c.expected : -1) << "a refused value leaves the output alone: " << c.value.ToString();
  }
}

TEST(CommandArgsTest, ReadUint32RefusesTextNegativesAndOverflow) {
  // Only integer Variants in 0..4294967295 are accepted. Text is refused here even though
  // ReadInteger takes it.
  uint32_t out = 5;
  EXPECT_TRUE(ReadUint32(Variant(0), &out));
  EXPECT_EQ(out, 0u);
  EXPECT_TRUE(ReadUint32(Variant(int64_t{std::numeric_limits<uint32_t>::max()}), &out));
  EXPECT_EQ(out, std::numeric_limits<uint32_t>::max());
  out = 5;
  EXPECT_FALSE(ReadUint32(Variant(-1), &out));
  EXPECT_FALSE(ReadUint32(Variant(int64_t{std::numeric_limits<uint32_t>::max()} + 1), &out));
  EXPECT_FALSE(ReadUint32(Variant(std::numeric_limits<uint64_t>::max()), &out));
  EXPECT_FALSE(ReadUint32(Variant("3"), &out));
  EXPECT_EQ(out, 5u);
}

TEST(CommandArgsTest, ReadZoneOffsetTurnsMinutesWithin14HoursIntoSeconds) {
  struct Case {
    Variant minutes;
    bool ok;
    int32_t seconds;
  };
  // The input is minutes and the output seconds, so 345 minutes gives 345 * 60 = 20700 seconds.
  // The accepted range is -840..840 minutes, 14 hours either way, which is 50400 seconds; 841 and
  // 28800 fall outside it. Text with spaces and a sign is read as ReadInteger reads it, but 5:45
  // is refused.
  const Case cases[] = {
      {Variant(345), true, 20700},
      {Variant("480"), true, 28800},
      {Variant(" -210 "), true, -12600},
      {Variant(840), true, 50400},
      {Variant(-840), true, -50400},
      {Variant(841), false, 0},
      {Variant(28800), false, 0},  // seconds are not minutes
      {Variant(std::numeric_limits<int32_t>::max()), false, 0},
      {Variant(std::numeric_limits<int64_t>::min()), false, 0},
      {Variant(std::numeric_limits<uint64_t>::max()), false, 0},
      {Variant(5.5), false, 0},
      {Variant("5:45"), false, 0},
      {Variant(), false, 0},
  };
  for (const Case& c : cases) {
    int32_t out = 7;
    EXPECT_EQ(ReadZoneOffset(c.minutes, &out), c.ok) << c.minutes.ToString();
    EXPECT_EQ(out, c.ok ? c.seconds : 7) << c.minutes.ToString();
  }
}

TEST(CommandArgsTest, ReadScheduleMeetingTypeKnowsTheFourTypes) {
  // Types 0 through 3 are accepted and copied as they are. 4, negatives, text, the double 1.0,
  // true, null and uint64 max are all refused.
  for (uint32_t type = 0; type <= 3; ++type) {
    uint32_t out = 99;
    EXPECT_TRUE(ReadScheduleMeetingType(Variant(type), &out)) << type;
    EXPECT_EQ(out, type);
  }
  for (const Variant& value : {Variant(4), Variant(-1), Variant("1"), Variant(1.0), Variant(true), Variant(),
                               Variant(std::numeric_limits<uint64_t>::max())}) {
    uint32_t out = 99;
    EXPECT_FALSE(ReadScheduleMeetingType(value, &out)) << value.ToString();
    EXPECT_EQ(out, 99u);
  }
}

TEST(CommandArgsTest, ReadIndexFromNumberOrIndexMap) {
  // A plain integer, or a map whose index entry is an integer, gives the index. Anything else,
  // including text, gives -1.
  EXPECT_EQ(ReadIndex(Variant(3)), 3);
  EXPECT_EQ(ReadIndex(Variant::Map{{"index", 4}}), 4);
  EXPECT_EQ(ReadIndex(Variant::Map{{"other", 4}}), -1);
  EXPECT_EQ(ReadIndex(Variant::Map{{"index", "4"}}), -1);
  EXPECT_EQ(ReadIndex(Variant("4")), -1);
  EXPECT_EQ(ReadIndex(Variant()), -1);
}

TEST(CommandArgsTest, IdTextKeepsTextAndPrintsEveryIntegerKind) {
  // Text comes back unchanged, and every integer kind up to uint64 max is printed in decimal.
  // Doubles, null and arrays give an empty string.
  EXPECT_EQ(IdText(Variant("card-1")), "card-1");
  EXPECT_EQ(IdText(Variant(std::numeric_limits<uint64_t>::max())), "18446744073709551615");
  EXPECT_EQ(IdText(Variant(int64_t{-12})), "-12");
  EXPECT_EQ(IdText(Variant(uint32_t{7})), "7");
  EXPECT_EQ(IdText(Variant(1.0)), "");
  EXPECT_EQ(IdText(Variant()), "");
  EXPECT_EQ(IdText(Variant::MakeArray()), "");
}

}  // namespace
}  // namespace schedule_meeting

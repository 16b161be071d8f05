#include "sdk/localization/localized_string.h"

#include <regex>

#include <QFile>
#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace {

using base::variant::Variant;
namespace utils = tarvix_common::utils;

TEST(LocalizedStringTest, KnownIdsResolveToTheirText) {
  EXPECT_EQ(utils::GetLocalizedString(0x8890A14D), "Schedule");
  EXPECT_EQ(utils::GetAssetLocalizedString(0x833B933A), "Cancel");
  // Ids the home page and the schedule entry rely on.
  for (uint32_t id : {0xA62E57B8u, 0x8890A14Du, 0x8E59B760u, 0xDDFE8FABu, 0x763AA6B8u, 0x833B933Au}) {
    EXPECT_TRUE(utils::HasLocalizedString(id)) << utils::MissingLocalizedStringText(id);
  }
}

TEST(LocalizedStringTest, MissingIdShowsPlaceholderAndLogsOnce) {
  tarvix_test::LogCapture log(1);
  EXPECT_EQ(utils::GetLocalizedString(0x00ABCDEF), "[0x00ABCDEF]");
  EXPECT_EQ(utils::GetAssetLocalizedString(0x00ABCDEF), "[0x00ABCDEF]");
  EXPECT_EQ(log.Count("[0x00ABCDEF]", 1), 1) << log.Dump();
  EXPECT_EQ(utils::GetLocalizedString(0x00ABCDEE), "[0x00ABCDEE]");
  EXPECT_EQ(log.Count("[0x00ABCDEE]", 1), 1);
}

// Every entry later added to the table must keep the key form, or the lookup silently misses it.
TEST(LocalizedStringTest, TableEntriesAreWellFormed) {
  QFile file(":/tarvix/strings/en.json");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  bool ok = false;
  const Variant table = Variant::FromJson(file.readAll().toStdString(), &ok);
  ASSERT_TRUE(ok && table.IsMap());
  const std::regex key_form("0x[0-9A-F]{8}");
  for (const auto& [key, text] : table.AsMap()) {
    EXPECT_TRUE(std::regex_match(key, key_form)) << key;
    EXPECT_TRUE(text.IsString() && !text.GetString().empty()) << key;
  }
}

struct FormatCase {
  const char* format;
  std::vector<Variant> args;
  const char* expected;
};

class FormatStringTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatStringTest, Formats) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(utils::FormatString(c.format, c.args), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatStringTest,
    ::testing::Values(FormatCase{"{0} of {1}", {Variant(3), Variant("May")}, "3 of May"},
                      FormatCase{"{1}, {0}, {1}", {Variant("a"), Variant("b")}, "b, a, b"},
                      FormatCase{"{{0}} is {0}", {Variant(int64_t{-12})}, "{0} is -12"},
                      FormatCase{"flag {0}", {Variant(true)}, "flag true"},
                      FormatCase{"{0} and {2}", {Variant("x")}, "x and {2}"},
                      FormatCase{"{a} {} { 0} {0", {Variant("x")}, "{a} {} { 0} {0"},
                      FormatCase{"100%s {0}", {Variant(uint64_t{18446744073709551615u})},
                                 "100%s 18446744073709551615"},
                      FormatCase{"", {}, ""}));

TEST(FormatStringByIdTest, MissingArgumentIsLoggedAndPlaceholderKept) {
  tarvix_test::LogCapture log(1);
  EXPECT_EQ(utils::FormatString("{0}/{1}", {Variant(1)}), "1/{1}");
  EXPECT_TRUE(log.Contains("{1}", 1));
  EXPECT_EQ(utils::FormatString(0x8890A14D, {}), "Schedule");
}

}  // namespace

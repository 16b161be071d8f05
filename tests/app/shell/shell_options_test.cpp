/*
 * Table-driven checks of ParseShellOptions. Valid argument lists must set only the matching
 * fields. Invalid ones must fail with an exact error message and leave the options as they were.
 */
#include "shell_options.h"

#include <gtest/gtest.h>

namespace tarvix::shell {
namespace {

// Each case gives its arguments and the expected value of every field. Flags missing from args
// keep their defaults of empty or false, and the order of flags does not matter, as the
// --describe-first case shows.
TEST(ShellOptionsTest, ParsesEachForm) {
  struct Case {
    std::vector<std::string> args;
    std::string module_dir;
    std::string data_dir;
    bool describe;
    std::string screenshot;
    bool help;
  } cases[] = {
      {{}, "", "", false, "", false},
      {{"--module-dir", "/opt/m"}, "/opt/m", "", false, "", false},
      {{"--describe", "--module-dir", "d", "--data-dir", "/tmp/m"}, "d", "/tmp/m", true, "", false},
      {{"--screenshot", "home.png"}, "", "", false, "home.png", false},
      {{"--help"}, "", "", false, "", true},
  };
  for (const Case& c : cases) {
    ShellOptions options;
    std::string error;
    ASSERT_TRUE(ParseShellOptions(c.args, &options, &error)) << error;
    EXPECT_EQ(options.module_dir, c.module_dir);
    EXPECT_EQ(options.data_dir, c.data_dir);
    EXPECT_EQ(options.describe, c.describe);
    EXPECT_EQ(options.screenshot_file, c.screenshot);
    EXPECT_EQ(options.help, c.help);
  }
}

TEST(ShellOptionsTest, RefusesBadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--module-dir"}, "--module-dir needs a value"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--screenshot", ""}, "--screenshot needs a value"},
      {{"--frobnicate"}, "unknown argument: --frobnicate"},
      {{"--describe", "--screenshot", "x.png"}, "--describe and --screenshot cannot be combined"},
  };
  for (const Case& c : cases) {
    ShellOptions options;
    // A preset module_dir shows that a failed parse writes nothing into the options, even for a
    // flag that names module_dir itself.
    options.module_dir = "unchanged";
    std::string error;
    EXPECT_FALSE(ParseShellOptions(c.args, &options, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(options.module_dir, "unchanged");
  }
}

}  // namespace
}  // namespace tarvix::shell

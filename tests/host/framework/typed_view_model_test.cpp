/*
 * Tests the typed view-model layer. PropertyKey<T> lets Publish accept only values of the key's
 * type, which the CanPublish trait checks at compile time. The argument readers turn a Variant
 * into a value or a missing, wrong-type or out-of-range error, and CommandArgs adds logging on top
 * of them. A static Command table dispatches ids to handlers after an optional analytics report
 * step, and ReadAs renders every reader result as text so one table of cases covers all readers.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/viewmodel/command_args.h"
#include "framework/viewmodel/command_table.h"
#include "framework/viewmodel/view_model.h"
#include "support/analytics_recorder.h"
#include "sdk/analytics/analytics_util.h"
#include "support/log_capture.h"

namespace {

using base::variant::Variant;
using framework::ArgError;
using framework::IntegerText;

// ---------------------------------------------------------------- typed publish

constexpr framework::PropertyKey<bool> kFlag{1};
constexpr framework::PropertyKey<std::string> kTitle{2};
constexpr framework::PropertyKey<int64_t> kTime{3};
constexpr framework::PropertyKey<framework::VariantMap> kData{4};

// The specialisation is chosen only when Publish(key, value) is a valid expression; otherwise the
// primary false_type applies.
template <typename Key, typename V, typename = void>
struct CanPublish : std::false_type {};
template <typename Key, typename V>
struct CanPublish<Key, V,
                  std::void_t<decltype(std::declval<framework::ViewModel&>().Publish(std::declval<Key>(),
                                                                                      std::declval<V>()))>>
    : std::true_type {};

static_assert(CanPublish<decltype(kFlag), bool>::value);
// No conversion into the key's type is allowed, so int is refused for a bool key and int32 for an
// int64 key.
static_assert(!CanPublish<decltype(kFlag), int>::value, "no int->bool");
static_assert(!CanPublish<decltype(kFlag), int64_t>::value);
static_assert(CanPublish<decltype(kTitle), std::string>::value);
// A character pointer is accepted for a string key.
static_assert(CanPublish<decltype(kTitle), const char*>::value);
static_assert(!CanPublish<decltype(kTitle), int32_t>::value, "no int->string");
static_assert(!CanPublish<decltype(kTitle), Variant>::value);
static_assert(CanPublish<decltype(kTime), int64_t>::value);
static_assert(!CanPublish<decltype(kTime), int32_t>::value, "no silent widening either");
static_assert(!CanPublish<decltype(kTime), double>::value);
static_assert(CanPublish<decltype(kData), Variant>::value);
static_assert(!CanPublish<decltype(kData), bool>::value);

TEST(TypedPropertyTest, PublishStoresTheTypedValueAndNotifiesEveryTime) {
  framework::ViewModel view_model;
  int notified = 0;
  // The observer fires on every Publish, even for an unchanged value, so two identical publishes
  // notify twice.
  view_model.AddPropertyObserver(kTime, [&notified](int, const Variant&) { ++notified; });
  view_model.Publish(kTime, int64_t{1700000000});
  view_model.Publish(kTime, int64_t{1700000000});
  EXPECT_EQ(notified, 2);
  // The stored Variant keeps the key's type: kInt64 for an int64 key and kBool for a bool key.
  EXPECT_EQ(view_model.GetPropValue(kTime).type(), Variant::Type::kInt64);
  view_model.Publish(kTitle, "Plan");
  EXPECT_EQ(view_model.GetPropValue(kTitle), Variant("Plan"));
  view_model.Publish(kFlag, true);
  EXPECT_EQ(view_model.GetPropValue(kFlag).type(), Variant::Type::kBool);
}

// ---------------------------------------------------------------- readers

enum class Want { kBool, kInt32, kInt64, kUint32, kUint64, kDouble, kString };

// Reads value as the wanted type; the text form of the value read, or the error.
std::string ReadAs(Want want, const Variant& value, IntegerText text) {
  // An error becomes its ArgErrorName, strings are quoted, bools are spelled out, and numbers go
  // through std::to_string, so 3.0 shows as 3.000000.
  auto show = [](const auto& result) -> std::string {
    if (!result.ok()) return framework::ArgErrorName(result.error);
    using T = std::decay_t<decltype(*result.value)>;
    if constexpr (std::is_same_v<T, std::string>) return "'" + *result.value + "'";
    else if constexpr (std::is_same_v<T, bool>) return *result.value ? "true" : "false";
    else return std::to_string(*result.value);
  };
  // Only the integer readers take the IntegerText setting.
  switch (want) {
    case Want::kBool: return show(framework::ReadBool(value));
    case Want::kInt32: return show(framework::ReadInt32(value, text));
    case Want::kInt64: return show(framework::ReadInt64(value, text));
    case Want::kUint32: return show(framework::ReadUint32(value, text));
    case Want::kUint64: return show(framework::ReadUint64(value, text));
    case Want::kDouble: return show(framework::ReadDouble(value));
    case Want::kString: return show(framework::ReadString(value));
  }
  // Reached only for a value outside the enum; it keeps every path returning.
  return "?";
}

struct ReaderCase {
  const char* name;
  Variant value;
  Want want;
  IntegerText text;
  std::string expected;
};

TEST(CommandArgReaderTest, EachInputAndTypeGivesValueMissingWrongTypeOrOutOfRange) {
  // With kNo, integer readers refuse text; with kYes, they parse it with surrounding spaces
  // trimmed, so " 42 " gives 42 and "4x" is the wrong type.
  constexpr auto kNo = IntegerText::kRejected;
  constexpr auto kYes = IntegerText::kAccepted;
  // Integers cross between signed and unsigned only when the value fits. uint32 7 reads as int32,
  // but uint32 max into int32 or -1 into an unsigned type is out of range. int32 min reads, while
  // int32 min minus one does not.
  const ReaderCase cases[] = {
      {"null is missing", Variant(), Want::kInt64, kNo, "missing"},
      {"null string", Variant(), Want::kString, kNo, "missing"},
      {"bool", Variant(true), Want::kBool, kNo, "true"},
      {"int is no bool", Variant(1), Want::kBool, kNo, "wrong type"},
      {"bool is no int", Variant(true), Want::kInt32, kNo, "wrong type"},
      {"int32 into int64", Variant(int32_t{-5}), Want::kInt64, kNo, "-5"},
      {"uint32 into int32 fits", Variant(uint32_t{7}), Want::kInt32, kNo, "7"},
      {"uint32 max into int32", Variant(std::numeric_limits<uint32_t>::max()), Want::kInt32, kNo, "out of range"},
      {"int64 into int32", Variant(int64_t{1} << 40), Want::kInt32, kNo, "out of range"},
      {"int64 min", Variant(std::numeric_limits<int64_t>::min()), Want::kInt64, kNo, "-9223372036854775808"},
      {"int32 min", Variant(std::numeric_limits<int32_t>::min()), Want::kInt32, kNo, "-2147483648"},
      {"int32 min - 1", Variant(int64_t{std::numeric_limits<int32_t>::min()} - 1), Want::kInt32, kNo, "out of range"},
      {"uint64 max into int64", Variant(std::numeric_limits<uint64_t>::max()), Want::kInt64, kNo, "out of range"},
      {"uint64 max", Variant(std::numeric_limits<uint64_t>::max()), Want::kUint64, kNo, "18446744073709551615"},
      {"negative into unsigned", Variant(-1), Want::kUint32, kNo, "out of range"},
      {"negative into uint64", Variant(int64_t{-1}), Want::kUint64, kNo, "out of range"},
      {"uint32 past its range", Variant(int64_t{1} << 32), Want::kUint32, kNo, "out of range"},
      {"double is no integer", Variant(2.0), Want::kInt64, kNo, "wrong type"},
      {"text rejected", Variant("42"), Want::kInt64, kNo, "wrong type"},
      {"text accepted", Variant(" 42 "), Want::kInt64, kYes, "42"},
      {"negative text", Variant("-3"), Want::kInt32, kYes, "-3"},
      {"text not a number", Variant("4x"), Want::kInt64, kYes, "wrong type"},
      {"text past int32", Variant("3000000000"), Want::kInt32, kYes, "out of range"},
      {"text uint64 max", Variant("18446744073709551615"), Want::kUint64, kYes, "18446744073709551615"},
      {"int as double", Variant(3), Want::kDouble, kNo, "3.000000"},
      {"string", Variant("a"), Want::kString, kNo, "'a'"},
      {"int is no string", Variant(1), Want::kString, kNo, "wrong type"},
      {"map is no int", Variant::MakeMap(), Want::kInt64, kNo, "wrong type"},
  };
  // The case name is streamed so a failure names the row that broke.
  for (const ReaderCase& c : cases) EXPECT_EQ(ReadAs(c.want, c.value, c.text), c.expected) << c.name;
}

TEST(CommandArgReaderTest, RejectionsAreLoggedOnceWithCommandAndKeyButNotTheValue) {
  tarvix_test::LogCapture logs;
  Variant raw = Variant::MakeMap();
  // A string where an integer is wanted, used to check that the value itself never reaches the
  // log.
  raw.Set("count", "secret-text");
  raw.Set("ok", 3);
  const framework::CommandArgs args(77, raw);
  // Get reads and logs any rejection, Find logs nothing for an absent key, and Read returns the
  // error without logging.
  EXPECT_EQ(args.Get<int64_t>("ok"), 3);
  EXPECT_FALSE(args.Get<int64_t>("count").has_value());
  EXPECT_FALSE(args.Find<int64_t>("absent").has_value());  // absent is fine for Find
  EXPECT_FALSE(args.Get<int64_t>("needed").has_value());
  EXPECT_FALSE(args.Read<bool>("ok").ok());                // Read never logs
  EXPECT_TRUE(logs.Contains("malformed input: command 77 argument 'count' wrong type", 1)) << logs.Dump();
  EXPECT_TRUE(logs.Contains("malformed input: command 77 argument 'needed' missing", 1)) << logs.Dump();
  // Only count and needed are logged; the absent Find and the Read add nothing.
  EXPECT_EQ(logs.Count("malformed input"), 2) << logs.Dump();
  EXPECT_FALSE(logs.Contains("secret-text"));
  // A bare value argument is read with the empty key.
  EXPECT_EQ(framework::CommandArgs(5, Variant(uint32_t{9})).Get<int32_t>(""), 9);
}

// ---------------------------------------------------------------- command table

Variant Args(const Variant& report_id, const char* v = nullptr) {
  // statistics_report_id feeds the table's report step, and v is set only when given.
  Variant args = Variant::MakeMap();
  args.Set("statistics_report_id", report_id);
  if (v) args.Set("v", v);
  return args;
}

class TableViewModel : public framework::ViewModel {
 public:
  void Handle(int command, const Variant& args) override;
  std::vector<int> CommandIds() const override;

  std::vector<std::string> calls;

 private:
  // Logs an analytics event per handled call, so Names shows the report step ahead of the handler.
  void Record(const std::string& what) {
    calls.push_back(what);
    tarvix_common::utils::analytics::LogEvent("handled_" + what);
  }
  // Each row pairs an id with a handler and an optional Statistics setting. Row 1 omits the
  // setting and reports; row 2 uses kNone and does not.
  static const framework::Command<TableViewModel> kCommands[];
};

const framework::Command<TableViewModel> TableViewModel::kCommands[] = {
    {1, [](TableViewModel& self, const Variant& args) { self.Record("one:" + args.Get("v").GetString()); }},
    {2, [](TableViewModel& self, const Variant&) { self.Record("two"); }, framework::Statistics::kNone},
};

void TableViewModel::Handle(int command, const Variant& args) {
  framework::DispatchCommand(*this, kCommands, command, args);
}
std::vector<int> TableViewModel::CommandIds() const { return framework::CommandIdsOf(kCommands); }

TEST(CommandTableTest, DispatchRunsTheReportStepThenTheHandler) {
  tarvix_test::AnalyticsRecorder analytics;
  TableViewModel view_model;
  view_model.Handle(1, Args("report_one", "x"));
  EXPECT_EQ(view_model.calls, std::vector<std::string>{"one:x"});
  // The report id is logged first, then the handler's event.
  EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"report_one", "handled_one:x"}));

  // A row without the step does not report; a report id that is no string or empty is not reported.
  analytics.Clear();
  view_model.Handle(2, Args("report_two"));
  // A numeric or empty report id is skipped, but the handler still runs, and the absent v gives an
  // empty string.
  view_model.Handle(1, Args(Variant(5)));
  view_model.Handle(1, Args(""));
  EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"handled_two", "handled_one:", "handled_one:"}));
}

TEST(CommandTableTest, UnknownIdIsReportedAndOtherwiseIgnored) {
  tarvix_test::AnalyticsRecorder analytics;
  TableViewModel view_model;
  // An unknown id runs no handler, yet its string report id is still reported; the non-map args
  // report nothing.
  view_model.Handle(99, Args("unknown"));
  view_model.Handle(98, Variant(3));
  EXPECT_TRUE(view_model.calls.empty());
  EXPECT_EQ(analytics.Names(), std::vector<std::string>{"unknown"});
}

TEST(CommandTableTest, TheTableIsEnumerable) {
  // CommandIdsOf lists the ids in row order, and the base ViewModel has none.
  EXPECT_EQ(TableViewModel().CommandIds(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(framework::ViewModel().CommandIds().empty());
}

}  // namespace

// A home-page meeting list of 10 000 records held three ways: the host's Variant, Qt's
// QVariantMap/QVariantList and nlohmann::json. Each is built, copied, copied-and-edited
// and read in one run; the table at the end gives each time relative to QVariant, the
// baseline measured in the same run, and Variant's against the faster of the two others.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <QString>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "base/variant/variant.h"

namespace {

using base::variant::Variant;

// The number of records; EditCopy changes record kMeetings / 2 (5000), and CopySharesItems checks
// the list size against it.
constexpr int kMeetings = 10000;

// The raw values, prepared once so building measures the containers, not the formatting.
struct RawMeeting {
  std::string meeting_id, meeting_code, subject, creator_uid, creator_nickname, join_url, meeting_url, location,
      time_zone_id, current_sub_meeting_id, app_id, sub_meeting_id, days_of_week;
  int64_t begin_time, end_time, last_modify_time, until_date;
  int state, meeting_type, create_type, media_set_type, member_count, rule_type, rule_interval, until_type,
      until_count;
  bool is_recurring, is_webinar, is_host, is_creator, has_password, enable_waiting_room, mute_on_join,
      is_collected, in_meeting;
};

const std::vector<RawMeeting>& RawMeetings() {
  // A function-local static, built once on the first call (in main, before any benchmark), so
  // every builder reads the same records and the string formatting is never timed.
  static const std::vector<RawMeeting> raw = [] {
    std::vector<RawMeeting> out;
    out.reserve(kMeetings);
    for (int i = 0; i < kMeetings; ++i) {
      const std::string n = std::to_string(i);
      // Begin times are half an hour apart: record 0 starts at 1700000000 and record 2 at
      // 1700003600.
      const int64_t begin = 1700000000 + int64_t{i} * 1800;
      // Values are listed in RawMeeting's declaration order. The meeting id is "1", then zeros,
      // then n, padded to 19 characters: for i = 42 that is "1" followed by 16 zeros and "42".
      // in_meeting is always false.
      out.push_back(RawMeeting{"1" + std::string(18 - n.size(), '0') + n, std::to_string(100000000 + i),
                               "Weekly planning review " + n, "uid_" + n, "Member " + n,
                               "https://meet.example.invalid/j/" + n, "https://meet.example.invalid/m/" + n,
                               "Room " + std::to_string(i % 40), "Europe/Berlin", "sub_" + n, "app_" + n, "sub_" + n,
                               "1,3,5", begin, begin + 3600, begin - 86400, begin + 86400 * 90, i % 5, i % 3, i % 2,
                               i % 4, 2 + i % 300, i % 4, 1 + i % 3, i % 2, 10 + i % 20, i % 7 == 0, i % 11 == 0,
                               i % 2 == 0, i % 3 == 0, i % 5 == 0, i % 4 == 0, i % 6 == 0, i % 9 == 0, false});
    }
    return out;
  }();
  return raw;
}

// Writes one record through a sink so the three representations get the same fields.
template <typename Sink>
void EmitMeeting(const RawMeeting& m, Sink& s) {
  // The same call order for every sink type, so all three representations hold the same keys and
  // values.
  s.Str("meeting_id", m.meeting_id);
  s.Str("meeting_code", m.meeting_code);
  s.Str("subject", m.subject);
  s.Str("creator_uid", m.creator_uid);
  s.Str("creator_nickname", m.creator_nickname);
  s.Str("join_url", m.join_url);
  s.Str("meeting_url", m.meeting_url);
  s.Str("location", m.location);
  s.Str("time_zone_id", m.time_zone_id);
  s.Str("current_sub_meeting_id", m.current_sub_meeting_id);
  s.Str("app_id", m.app_id);
  s.Str("sub_meeting_id", m.sub_meeting_id);
  s.Int64("begin_time", m.begin_time);
  s.Int64("end_time", m.end_time);
  s.Int64("last_modify_time", m.last_modify_time);
  s.Int("state", m.state);
  s.Int("meeting_type", m.meeting_type);
  s.Int("create_type", m.create_type);
  s.Int("media_set_type", m.media_set_type);
  s.Int("member_count", m.member_count);
  s.Bool("is_recurring", m.is_recurring);
  s.Bool("is_webinar", m.is_webinar);
  s.Bool("is_host", m.is_host);
  s.Bool("is_creator", m.is_creator);
  s.Bool("has_password", m.has_password);
  s.Bool("enable_waiting_room", m.enable_waiting_room);
  s.Bool("mute_on_join", m.mute_on_join);
  s.Bool("is_collected", m.is_collected);
  s.Bool("in_meeting", m.in_meeting);
  // The rule is built in a fresh sink of the same type and attached as a nested map; each reader
  // takes until_date from it.
  Sink rule = s.Child();
  rule.Int("type", m.rule_type);
  rule.Int("interval", m.rule_interval);
  rule.Int("until_type", m.until_type);
  rule.Int64("until_date", m.until_date);
  rule.Int("until_count", m.until_count);
  rule.Str("days_of_week", m.days_of_week);
  // Attach moves the child's map out, so the child is not used after this.
  s.Attach("recurring_rule", rule);
}

// The emplace calls here, like the other sinks' insert and emplace calls, run once per key because
// EmitMeeting emits each key once.
struct VariantSink {
  Variant::Map map;
  void Str(const char* k, const std::string& v) { map.emplace(k, Variant(v)); }
  void Int64(const char* k, int64_t v) { map.emplace(k, Variant(v)); }
  // Stored as int32_t so that ReadVariantList's GetInt32 reads it back.
  void Int(const char* k, int v) { map.emplace(k, Variant(int32_t{v})); }
  void Bool(const char* k, bool v) { map.emplace(k, Variant(v)); }
  VariantSink Child() { return {}; }
  void Attach(const char* k, VariantSink& child) { map.emplace(k, Variant(std::move(child.map))); }
};

struct QtSink {
  QVariantMap map;
  void Str(const char* k, const std::string& v) { map.insert(QString::fromLatin1(k), QString::fromStdString(v)); }
  // Stored as qint64 so that toLongLong returns the full 64-bit time.
  void Int64(const char* k, int64_t v) { map.insert(QString::fromLatin1(k), QVariant::fromValue<qint64>(v)); }
  void Int(const char* k, int v) { map.insert(QString::fromLatin1(k), v); }
  void Bool(const char* k, bool v) { map.insert(QString::fromLatin1(k), v); }
  QtSink Child() { return {}; }
  void Attach(const char* k, QtSink& child) { map.insert(QString::fromLatin1(k), std::move(child.map)); }
};

struct JsonSink {
  nlohmann::json map = nlohmann::json::object();
  void Str(const char* k, const std::string& v) { map.emplace(k, v); }
  void Int64(const char* k, int64_t v) { map.emplace(k, v); }
  void Int(const char* k, int v) { map.emplace(k, v); }
  void Bool(const char* k, bool v) { map.emplace(k, v); }
  JsonSink Child() { return {}; }
  void Attach(const char* k, JsonSink& child) { map.emplace(k, std::move(child.map)); }
};

Variant BuildVariantList() {
  Variant list = Variant::MakeArray();
  // The array reference is taken once and reserved up front, so the loop times element
  // construction and not reallocation.
  Variant::Array& items = list.MutableArray();
  items.reserve(kMeetings);
  for (const RawMeeting& m : RawMeetings()) {
    VariantSink sink;
    EmitMeeting(m, sink);
    items.emplace_back(std::move(sink.map));
  }
  return list;
}

QVariantList BuildQtList() {
  QVariantList list;
  list.reserve(kMeetings);
  for (const RawMeeting& m : RawMeetings()) {
    QtSink sink;
    EmitMeeting(m, sink);
    list.append(std::move(sink.map));
  }
  return list;
}

nlohmann::json BuildJsonList() {
  nlohmann::json list = nlohmann::json::array();
  // nlohmann::json has no reserve of its own, so the underlying array_t is reserved directly.
  list.get_ref<nlohmann::json::array_t&>().reserve(kMeetings);
  for (const RawMeeting& m : RawMeetings()) {
    JsonSink sink;
    EmitMeeting(m, sink);
    list.push_back(std::move(sink.map));
  }
  return list;
}

// What a list view does per item: times, state, subject and one nested field.
int64_t ReadVariantList(const Variant& list) {
  // Every field read is folded into one sum so the reads cannot be optimised away; main compares
  // the three sums to confirm the lists hold the same data.
  int64_t sum = 0;
  for (const Variant& item : list.AsArray()) {
    sum += item.Get("begin_time").GetInt64() + item.Get("end_time").GetInt64() + item.Get("state").GetInt32();
    // std::string::size counts bytes and QString::size counts UTF-16 units; the two agree because
    // every subject is ASCII.
    sum += static_cast<int64_t>(item.Get("subject").StringRef().size()) + item.Get("is_recurring").GetBoolean();
    sum += item.Get("recurring_rule").Get("until_date").GetInt64();
  }
  return sum;
}

int64_t ReadQtList(const QVariantList& list) {
  // Function-local statics, so the timed loop does not construct a QString key on each lookup.
  static const QString kBegin = "begin_time", kEnd = "end_time", kState = "state", kSubject = "subject",
                       kRecurring = "is_recurring", kRule = "recurring_rule", kUntil = "until_date";
  int64_t sum = 0;
  for (const QVariant& value : list) {
    // toMap returns a QVariantMap by value; Qt's implicit sharing makes this a reference-count
    // copy, not a copy of the entries.
    const QVariantMap item = value.toMap();
    sum += item.value(kBegin).toLongLong() + item.value(kEnd).toLongLong() + item.value(kState).toInt();
    sum += item.value(kSubject).toString().size() + item.value(kRecurring).toBool();
    sum += item.value(kRule).toMap().value(kUntil).toLongLong();
  }
  return sum;
}

int64_t ReadJsonList(const nlohmann::json& list) {
  int64_t sum = 0;
  for (const nlohmann::json& item : list) {
    // value() returns the given default for a missing key, so a missing field adds 0 to the sum.
    sum += item.value("begin_time", int64_t{0}) + item.value("end_time", int64_t{0}) + item.value("state", 0);
    sum += static_cast<int64_t>(item.value("subject", std::string()).size()) + item.value("is_recurring", false);
    sum += item["recurring_rule"].value("until_date", int64_t{0});
  }
  return sum;
}

// The temporary list is destroyed at the end of each iteration, so destruction is timed along with
// building.
void BuildVariant(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildVariantList());
}
void BuildQt(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildQtList());
}
void BuildJson(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildJsonList());
}

void CopyVariant(benchmark::State& state) {
  const Variant list = BuildVariantList();
  for (auto _ : state) {
    // A Variant copy shares the whole array (CopySharesItems checks this), and a QVariantList copy
    // is implicitly shared too; the nlohmann copy below duplicates every record.
    Variant copy = list;
    benchmark::DoNotOptimize(copy);
  }
}
void CopyQt(benchmark::State& state) {
  const QVariantList list = BuildQtList();
  for (auto _ : state) {
    QVariantList copy = list;
    benchmark::DoNotOptimize(copy);
  }
}
void CopyJson(benchmark::State& state) {
  const nlohmann::json list = BuildJsonList();
  for (auto _ : state) {
    nlohmann::json copy = list;
    benchmark::DoNotOptimize(copy);
  }
}

// A push changes one meeting in a copy of the list: the cost of copy-on-write.
void EditCopyVariant(benchmark::State& state) {
  const Variant list = BuildVariantList();
  for (auto _ : state) {
    Variant copy = list;
    // MutableArray on the copy detaches its array from list, and Set then changes record 5000; the
    // other records stay shared with list.
    copy.MutableArray()[kMeetings / 2].Set("state", 2);
    benchmark::DoNotOptimize(copy);
  }
}
void EditCopyQt(benchmark::State& state) {
  const QVariantList list = BuildQtList();
  for (auto _ : state) {
    QVariantList copy = list;
    // Non-const operator[] detaches the copied QList, copying its 10000 QVariant handles; the map
    // is then taken out, changed and stored back.
    QVariantMap item = copy[kMeetings / 2].toMap();
    item.insert(QStringLiteral("state"), 2);
    copy[kMeetings / 2] = item;
    benchmark::DoNotOptimize(copy);
  }
}
void EditCopyJson(benchmark::State& state) {
  const nlohmann::json list = BuildJsonList();
  for (auto _ : state) {
    nlohmann::json copy = list;
    // The json copy is already a deep copy, so the edit itself is a single assignment.
    copy[kMeetings / 2]["state"] = 2;
    benchmark::DoNotOptimize(copy);
  }
}

void ReadVariant(benchmark::State& state) {
  const Variant list = BuildVariantList();
  for (auto _ : state) benchmark::DoNotOptimize(ReadVariantList(list));
}
void ReadQt(benchmark::State& state) {
  const QVariantList list = BuildQtList();
  for (auto _ : state) benchmark::DoNotOptimize(ReadQtList(list));
}
void ReadJson(benchmark::State& state) {
  const nlohmann::json list = BuildJsonList();
  for (auto _ : state) benchmark::DoNotOptimize(ReadJsonList(list));
}

// Prints the usual console output, then each operation's time relative to QVariant and
// Variant's time relative to the faster of QVariant and nlohmann::json. With repetitions
// the median of each is used.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Splits each name at its first '/': "EditCopy/QVariant" goes to operation "EditCopy", kind
  // "QVariant". Names without a slash are skipped, and repetitions append, so the medians below
  // cover every repetition.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const size_t slash = name.find('/');
      if (slash == std::string::npos) continue;
      times_[name.substr(0, slash)][name.substr(slash + 1)].push_back(run.GetAdjustedRealTime());
    }
  }

  // times_ is ordered by operation name, so rows print as Build, Copy, EditCopy, Read.
  void PrintRatios() const {
    std::printf("\nTime relative to QVariant (same run; below 1 is faster); last column: Variant relative to\n"
                "the faster of QVariant and nlohmann\n");
    std::printf("%-10s %12s %12s %12s %12s\n", "operation", "Variant", "QVariant", "nlohmann", "vs faster");
    for (const auto& [op, kinds] : times_) {
      auto median = [&](const char* kind) {
        auto it = kinds.find(kind);
        if (it == kinds.end() || it->second.empty()) return 0.0;
        std::vector<double> t = it->second;
        std::sort(t.begin(), t.end());
        const size_t n = t.size();
        // An odd count takes the middle value, so {3, 1, 2} gives 2; an even count averages the
        // two middle values, so {1, 2, 3, 4} gives 2.5.
        return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
      };
      const double variant = median("Variant"), qt = median("QVariant"), json = median("nlohmann");
      // A row needs both comparison baselines; a missing Variant reading prints as 0.
      if (qt <= 0 || json <= 0) continue;
      // For example, Variant 40, QVariant 100 and nlohmann 80 print 0.400, 1.000, 0.800, and 40 /
      // 80 = 0.500 in the last column.
      std::printf("%-10s %12.3f %12.3f %12.3f %12.3f\n", op.c_str(), variant / qt, 1.0, json / qt,
                  variant / std::min(qt, json));
    }
  }

 private:
  // Operation, then kind, then the adjusted real time of each repetition.
  std::map<std::string, std::map<std::string, std::vector<double>>> times_;
};

// The premise of the Copy rows: a copied Variant list shares its items.
bool CopySharesItems() {
  // The premise is checked on a list that is never timed.
  const Variant list = BuildVariantList();
  const Variant copy = list;
  // Equal array addresses show that copying shared the array itself rather than duplicating it.
  if (list.Size() != kMeetings || &copy.AsArray() != &list.AsArray()) return false;
  Variant edited = list;
  // Record 0 starts with state 0 (0 % 5); the edit sets it to 9 through the edited copy only.
  edited.MutableArray()[0].Set("state", 9);
  // After the edit, record 1's map must still be the same object in both lists, and the original's
  // record 0 must still read 0, so the write copied only what it changed.
  return &edited.AsArray()[1].AsMap() == &list.AsArray()[1].AsMap() && list.At(0).Get("state").GetInt32() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Runs before any registration, so the Copy rows are never reported without the sharing they
  // depend on.
  if (!CopySharesItems()) {
    std::fprintf(stderr, "copying a Variant list copied its items: copy-on-write is broken\n");
    return 1;
  }
  // Each list is built and read once outside timing; equal sums confirm that the builders and
  // readers agree.
  const int64_t v = ReadVariantList(BuildVariantList()), q = ReadQtList(BuildQtList()),
                j = ReadJsonList(BuildJsonList());
  if (v != q || v != j) {
    std::fprintf(stderr, "the three lists differ (%lld, %lld, %lld)\n", static_cast<long long>(v),
                 static_cast<long long>(q), static_cast<long long>(j));
    return 1;
  }

  struct Entry {
    const char* name;
    void (*fn)(benchmark::State&);
  };
  const Entry entries[] = {
      {"Build/Variant", BuildVariant},       {"Build/QVariant", BuildQt},       {"Build/nlohmann", BuildJson},
      {"Copy/Variant", CopyVariant},         {"Copy/QVariant", CopyQt},         {"Copy/nlohmann", CopyJson},
      {"EditCopy/Variant", EditCopyVariant}, {"EditCopy/QVariant", EditCopyQt}, {"EditCopy/nlohmann", EditCopyJson},
      {"Read/Variant", ReadVariant},         {"Read/QVariant", ReadQt},         {"Read/nlohmann", ReadJson},
  };
  // The names carry the operation/kind split that RatioReporter needs; one shared unit keeps the
  // ratios unit-free.
  for (const Entry& e : entries) benchmark::RegisterBenchmark(e.name, e.fn)->Unit(benchmark::kMicrosecond);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Uses times that the reporter gathered during RunSpecifiedBenchmarks.
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

/*
 * Keeps the process's single configuration store as a map of Variants, loaded from a JSON file and
 * written back after each change. Load hands the parsed map to Replace, which compares the old and
 * new maps and, for each differing key, applies side effects and sends a reloaded notification.
 * SetValue and Remove edit the map, Save it, and then notify the delegates registered for that
 * key. Delegates are held by raw pointer under their registration id, and their destructor
 * unregisters them through g_service. persisting_ gates Save, so a file that could not be read or
 * parsed is left as it was.
 */
#include "sdk/configure/configure_service.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include "base/log/log.h"
#include "sdk/environment/environment.h"
#include "sdk/util/file_util.h"
#include "sdk/util/url_util.h"

namespace tarvixsdk {
namespace {

using base::variant::Variant;

// Created by QueryConfigureService and never deleted; the delegate destructor reads it.
ConfigureService* g_service = nullptr;

// The value as it may appear in a log line.
std::string LoggableValue(const std::string& key, const Variant& value) {
  // Secret keys are masked before their value is formatted at all.
  if (base::variant::IsSecretKey(key)) return "***";
  // URL settings may carry a password or a query.
  if (value.IsString()) return "\"" + ::util::url::TextForLog(value.StringRef()) + "\"";
  return value.ToSafeString();
}

// Walks arrays and maps recursively, so a pointer at any depth rejects the whole value.
bool Storable(const Variant& value) {
  switch (value.type()) {
    case Variant::Type::kPointer:
      return false;
    case Variant::Type::kArray:
      for (const Variant& item : value.AsArray()) {
        if (!Storable(item)) return false;
      }
      return true;
    case Variant::Type::kMap:
      for (const auto& [k, item] : value.AsMap()) {
        if (!Storable(item)) return false;
      }
      return true;
    default:
      return true;
  }
}

// Compared as JSON: a value read back from the file is the same value even when its integer width differs.
bool SameValue(const Variant& a, const Variant& b) { return a.type() == b.type() ? a == b : a.ToString() == b.ToString(); }

}  // namespace

IConfigureValueDelegate::~IConfigureValueDelegate() {
  // When the service was never created, there are no registrations to drop.
  if (g_service) g_service->RemoveDelegate(this);
}

ConfigureService::ConfigureService() = default;
ConfigureService::~ConfigureService() = default;

std::string ConfigureService::DefaultFilePath() {
  return utils::environment::GetXdgBaseDirectory("XDG_CONFIG_HOME", ".config") + "/tarvix/settings.json";
}

void ConfigureService::UseFile(const std::string& path) {
  if (path.empty()) {
    // The current store, file or memory, stays as it is.
    TLOG(1) << "configure: empty file path, keeping " << (path_.empty() ? std::string("memory") : path_);
    return;
  }
  Load(path);
}

void ConfigureService::UseMemory() {
  // Clearing the path first makes Save a no-op. Replace then reports every existing key as
  // reloaded with a null value.
  path_.clear();
  persisting_ = false;
  Replace({});
}

std::string ConfigureService::FilePath() const { return path_; }
bool ConfigureService::IsPersisting() const { return persisting_; }

void ConfigureService::Load(const std::string& path) {
  // path_ is set before any check, so FilePath names the file even when it is not persisting.
  path_ = path;
  persisting_ = false;
  QFile file(QString::fromStdString(path));
  if (!file.exists()) {
    // A missing file still persists, so the first SetValue creates it.
    persisting_ = true;
    TLOG(6) << "configure: no file yet at " << path;
    Replace({});
    return;
  }
  // persisting_ stays false here, so later changes never overwrite a file that exists but could
  // not be read.
  if (!file.open(QIODevice::ReadOnly)) {
    TLOG(3) << "configure: cannot read " << path << ": " << file.errorString().toStdString()
            << "; using defaults and leaving the file alone";
    Replace({});
    return;
  }
  bool ok = false;
  Variant parsed = Variant::FromJson(file.readAll().toStdString(), &ok);
  // Valid JSON that is not an object, such as an array, also counts as damaged.
  if (!ok || !parsed.IsMap()) {
    TLOG(1) << "configure: file is damaged, leaving it untouched and using defaults: " << path;
    Replace({});
    return;
  }
  persisting_ = true;
  TLOG(6) << "configure: loaded " << parsed.Size() << " values from " << path;
  Replace(parsed.AsMap());
}

void ConfigureService::Replace(Variant::Map values) {
  Variant::Map old;
  old.swap(values_);
  // values_ holds the new map before any delegate runs, so delegates that query the service see
  // the new state.
  values_ = std::move(values);
  std::vector<std::pair<std::string, Variant>> changes;
  for (const auto& [key, value] : values_) {
    auto it = old.find(key);
    if (it == old.end() || !SameValue(it->second, value)) changes.emplace_back(key, value);
  }
  // Old {a:1, b:2} replaced by {a:1, c:3} reports c=3 first, then b as null; a is not reported.
  for (const auto& [key, value] : old) {
    if (!values_.count(key)) changes.emplace_back(key, Variant());
  }
  for (const auto& [key, value] : changes) {
    ApplySideEffects(key, value);
    Notify(key, value, kConfigureValueReloaded);
  }
}

void ConfigureService::Save() {
  // Nothing is written in memory mode or after a load that left persisting_ false.
  if (!persisting_ || path_.empty()) return;
  const QString path = QString::fromStdString(path_);
  if (!util::file::EnsurePrivateDirExist(QFileInfo(path).absolutePath().toStdString())) {
    TLOG(3) << "configure: cannot create directory for " << path_;
    return;
  }

  // The map is re-parsed so it can be pretty-printed with indent 2. Passing false for exceptions
  // makes a parse failure come back as a discarded value instead of a throw.
  nlohmann::json doc = nlohmann::json::parse(Variant(values_).ToString(), nullptr, false);
  if (doc.is_discarded()) {
    TLOG(1) << "configure: values do not form JSON, not saved";
    return;
  }
  // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed write
  // leaves the old file intact.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    TLOG(3) << "configure: cannot write " << path_ << ": " << file.errorString().toStdString();
    return;
  }
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const std::string text = doc.dump(2) + "\n";
  file.write(text.data(), static_cast<qint64>(text.size()));
  if (!file.commit()) {
    TLOG(3) << "configure: saving " << path_ << " failed: " << file.errorString().toStdString();
  }
}

bool ConfigureService::Has(const std::string& key) const { return values_.count(key) != 0; }

Variant ConfigureService::GetValue(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? Variant() : it->second;
}

bool ConfigureService::GetValue(const std::string& key, Variant* value) const {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  if (value) *value = it->second;
  return true;
}

bool ConfigureService::QueryString(const std::string& key, std::string* value) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.IsString()) return false;
  if (value) *value = it->second.GetString();
  return true;
}

// A missing key gives a null Variant here, and the typed getter then returns def.
bool ConfigureService::GetBool(const std::string& key, bool def) const { return GetValue(key).GetBoolean(def); }
int32_t ConfigureService::GetInt32(const std::string& key, int32_t def) const { return GetValue(key).GetInt32(def); }
int64_t ConfigureService::GetInt64(const std::string& key, int64_t def) const { return GetValue(key).GetInt64(def); }
uint32_t ConfigureService::GetUint32(const std::string& key, uint32_t def) const {
  return GetValue(key).GetUint32(def);
}
double ConfigureService::GetDouble(const std::string& key, double def) const { return GetValue(key).GetDouble(def); }
std::string ConfigureService::GetString(const std::string& key, const std::string& def) const {
  return GetValue(key).GetString(def);
}

bool ConfigureService::SetValue(const std::string& key, Variant value) {
  if (key.empty()) {
    TLOG(1) << "configure: empty key rejected";
    return false;
  }
  if (!Storable(value)) {
    TLOG(1) << "configure: value of " << key << " holds a pointer and cannot be stored";
    return false;
  }
  auto it = values_.find(key);
  // An equal value counts as success, with no save and no notification.
  if (it != values_.end() && SameValue(it->second, value)) return true;
  values_[key] = value;
  TLOG(6) << "configure: set " << key << " = " << LoggableValue(key, value);
  // The value is stored and saved before side effects and notification, so delegates see the
  // persisted state and the log level already applied.
  Save();
  ApplySideEffects(key, value);
  Notify(key, value, kConfigureValueChanged);
  return true;
}

bool ConfigureService::Remove(const std::string& key) {
  if (!values_.erase(key)) return false;
  TLOG(6) << "configure: removed " << key;
  Save();
  Notify(key, Variant(), kConfigureValueRemoved);
  return true;
}

int32_t ConfigureService::AddDelegate(const std::string& key, IConfigureValueDelegate* delegate) {
  if (!delegate || key.empty()) {
    TLOG(1) << "configure: delegate registration needs a delegate and a key";
    return 0;
  }
  // Ids start at 1 and only increase, so 0 never names a registration. The same delegate may
  // register for the same key more than once, and each registration has its own id.
  const int32_t id = next_id_++;
  delegates_[id] = Registration{key, delegate};
  return id;
}

void ConfigureService::RemoveDelegate(int32_t id) { delegates_.erase(id); }

void ConfigureService::RemoveDelegate(IConfigureValueDelegate* delegate) {
  for (auto it = delegates_.begin(); it != delegates_.end();) {
    // erase returns the following iterator, so the loop stays valid while it removes entries.
    it = it->second.delegate == delegate ? delegates_.erase(it) : std::next(it);
  }
}

void ConfigureService::Notify(const std::string& key, const Variant& value, int32_t state) {
  std::vector<int32_t> ids;
  for (const auto& [id, reg] : delegates_) {
    if (reg.key == key) ids.push_back(id);
  }
  // A delegate may add or remove registrations while it is told; look each one up again.
  for (int32_t id : ids) {
    auto it = delegates_.find(id);
    if (it == delegates_.end()) continue;
    it->second.delegate->OnConfigureChange(id, key, value, state);
  }
}

void ConfigureService::ApplySideEffects(const std::string& key, const Variant& value) {
  if (key != kLogLevelKey || value.IsNull()) return;
  // A non-numeric value becomes -1 and is rejected by the range check below.
  const int64_t level = value.GetInt64(-1);
  if (level < 0 || level > 7) {
    TLOG(1) << "configure: log.level must be 0..7, got " << value.ToSafeString();
    return;
  }
  base::log::SetLogLevel(static_cast<int>(level));
}

ConfigureService* QueryConfigureService() {
  // The first call also loads the default file, so later callers find the store already populated.
  if (!g_service) {
    // Lives until exit: delegates destroyed late still unregister safely.
    g_service = new ConfigureService();
    g_service->UseFile(ConfigureService::DefaultFilePath());
  }
  return g_service;
}

}  // namespace tarvixsdk

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace tarvixsdk {

// Keys with a meaning to the host itself.
inline constexpr char kLogLevelKey[] = "log.level";                 // int 0..7, applied to the log at once
inline constexpr char kAccountSignedInKey[] = "account.signed_in";  // bool
// "free" (the default), "pro", "business" or "enterprise".
inline constexpr char kAccountTypeKey[] = "account.type";

// Why a delegate is told about a key. The numbers are stable; callers compare with them.
enum ConfigureValueState : int32_t {
  kConfigureValueChanged = 2,   // set through the service (a new key counts as changed)
  kConfigureValueRemoved = 3,   // removed; the value passed is null
  kConfigureValueReloaded = 4,  // differs after the store was (re)loaded; null when the key is gone
};

// Receives changes of the keys it registered for. Unregisters itself when destroyed,
// so a delegate never outlives its registrations.
class HOST_API IConfigureValueDelegate {
 public:
  virtual ~IConfigureValueDelegate();
  // id: the registration id AddDelegate returned.
  virtual void OnConfigureChange(int32_t id, const std::string& key, const base::variant::Variant& value,
                                 int32_t state) = 0;
};

// Typed configuration values by string key, persisted as one JSON object.
//
// Default store: <XDG_CONFIG_HOME or ~/.config>/tarvix/settings.json, loaded on first use.
// Writes go to disk at once through an atomic replace, with owner-only permissions because
// some keys hold credentials. A file that cannot be parsed is reported, never overwritten;
// the service then runs on defaults in memory.
//
// Values whose key looks secret (Variant's IsSecretKey: "cgi.token", "cgi.sign_key", ...)
// never reach a log. Setting "log.level" (0..7) applies it to base::log::SetLogLevel.
//
// UI thread only.
class HOST_API ConfigureService {
 public:
  ~ConfigureService();
  ConfigureService(const ConfigureService&) = delete;
  ConfigureService& operator=(const ConfigureService&) = delete;

  static std::string DefaultFilePath();

  // Switch the backing store. Keys whose value differs afterwards are reported with kConfigureValueReloaded.
  // UseFile loads the file (a missing file is an empty store); UseMemory starts empty with no file.
  void UseFile(const std::string& path);
  void UseMemory();
  // The file in use; empty when in memory.
  std::string FilePath() const;
  // False when the file was damaged and is being left alone (changes stay in memory).
  bool IsPersisting() const;

  bool Has(const std::string& key) const;
  // Null when the key is missing.
  base::variant::Variant GetValue(const std::string& key) const;
  // True when the key exists; *value receives it.
  bool GetValue(const std::string& key, base::variant::Variant* value) const;
  // True only when the key exists and holds a string.
  bool QueryString(const std::string& key, std::string* value) const;

  // The default when the key is missing or its value does not fit the type (Variant's getter rules).
  bool GetBool(const std::string& key, bool def = false) const;
  int32_t GetInt32(const std::string& key, int32_t def = 0) const;
  int64_t GetInt64(const std::string& key, int64_t def = 0) const;
  uint32_t GetUint32(const std::string& key, uint32_t def = 0) const;
  double GetDouble(const std::string& key, double def = 0.0) const;
  std::string GetString(const std::string& key, const std::string& def = std::string()) const;

  // Rejects an empty key and values that cannot be stored as JSON (pointers). Delegates hear
  // of a value only when it differs from the stored one.
  bool SetValue(const std::string& key, base::variant::Variant value);
  bool SetBool(const std::string& key, bool value) { return SetValue(key, value); }
  bool SetInt32(const std::string& key, int32_t value) { return SetValue(key, value); }
  bool SetInt64(const std::string& key, int64_t value) { return SetValue(key, value); }
  bool SetUint32(const std::string& key, uint32_t value) { return SetValue(key, value); }
  bool SetDouble(const std::string& key, double value) { return SetValue(key, value); }
  bool SetString(const std::string& key, std::string value) { return SetValue(key, std::move(value)); }
  // True when the key existed.
  bool Remove(const std::string& key);

  // Returns the registration id (> 0), or 0 for a null delegate or an empty key.
  int32_t AddDelegate(const std::string& key, IConfigureValueDelegate* delegate);
  void RemoveDelegate(int32_t id);
  // Removes every registration of this delegate.
  void RemoveDelegate(IConfigureValueDelegate* delegate);

 private:
  friend ConfigureService* QueryConfigureService();
  ConfigureService();

  struct Registration {
    std::string key;
    IConfigureValueDelegate* delegate = nullptr;
  };

  void Load(const std::string& path);
  void Save();
  void Replace(base::variant::Variant::Map values);
  void Notify(const std::string& key, const base::variant::Variant& value, int32_t state);
  void ApplySideEffects(const std::string& key, const base::variant::Variant& value);

  base::variant::Variant::Map values_;
  std::string path_;
  bool persisting_ = false;
  std::map<int32_t, Registration> delegates_;
  int32_t next_id_ = 1;
};

// The one configuration service of the process (created on first call, lives until exit).
// The shell and tests redirect it with UseFile / UseMemory.
HOST_API ConfigureService* QueryConfigureService();

}  // namespace tarvixsdk

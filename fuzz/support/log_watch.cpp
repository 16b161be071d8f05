/*
 * Makes a target fail when a secret from its input shows up in a log line. A LogWatch registers a
 * log observer for its lifetime, and each record's text is searched for every forbidden string.
 * ForbidSecretsOf gathers the strings held under secret keys and forbids only the distinctive ones
 * that are not already visible in the value's safe form or the given context.
 */
#include "support/log_watch.h"

#include "base/log/log.h"
#include "support/fuzz_env.h"

namespace tarvix_fuzz {
namespace {

using base::variant::Variant;

// The flag carries down, so in {"token":{"a":["x"]}} the string "x" is collected; keys themselves
// are never collected.
void CollectSecrets(const Variant& value, bool under_secret_key, std::vector<std::string>* out) {
  if (value.IsString()) {
    if (under_secret_key) out->push_back(value.StringRef());
  } else if (value.IsArray()) {
    for (const Variant& item : value.AsArray()) CollectSecrets(item, under_secret_key, out);
  } else if (value.IsMap()) {
    for (const auto& [key, item] : value.AsMap()) {
      CollectSecrets(item, under_secret_key || base::variant::IsSecretKey(key), out);
    }
  }
}

}  // namespace

// For example "abc12345" qualifies, while "abc-1234" or "abc1234" does not.
bool IsDistinctiveSecret(const std::string& text) {
  if (text.size() < 8) return false;
  for (unsigned char c : text) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

LogWatch::LogWatch() {
  observer_ = base::log::AddLogObserver([this](const base::log::LogRecord& record) {
    ++lines_;
    for (const std::string& secret : forbidden_) {
      if (record.text.find(secret) != std::string::npos) {
        Fail(record.file.c_str(), record.line, "a secret from the input reached the log: " + record.text);
      }
    }
  });
}

LogWatch::~LogWatch() { base::log::RemoveLogObserver(observer_); }

void LogWatch::Forbid(std::string text) {
  // An empty string would match every log line.
  if (!text.empty()) forbidden_.push_back(std::move(text));
}

void LogWatch::ForbidSecretsOf(const Variant& value, const std::string& context) {
  std::vector<std::string> secrets;
  CollectSecrets(value, false, &secrets);
  if (secrets.empty()) return;
  const std::string shown = value.ToSafeString();
  for (const std::string& secret : secrets) {
    if (!IsDistinctiveSecret(secret)) continue;
    // Text that ToSafeString still shows, or that the context contains, may lawfully appear in the
    // log.
    if (shown.find(secret) != std::string::npos || context.find(secret) != std::string::npos) continue;
    Forbid(secret);
  }
}

}  // namespace tarvix_fuzz

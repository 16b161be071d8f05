#pragma once

#include <string>
#include <vector>

#include "base/variant/variant.h"

namespace tarvix_fuzz {

// Fails the run when a log line shows a text it must never show (a secret taken from the input).
// Watches while it lives.
class LogWatch {
 public:
  LogWatch();
  ~LogWatch();
  LogWatch(const LogWatch&) = delete;
  LogWatch& operator=(const LogWatch&) = delete;

  void Forbid(std::string text);
  // The values under secret keys anywhere in `value` (Variant's IsSecretKey), as far as they can
  // be told apart from everything else the input says: strings of at least 8 letters and digits
  // that appear nowhere in `value` with its secrets hidden, nor in `context`.
  void ForbidSecretsOf(const base::variant::Variant& value, const std::string& context = std::string());
  size_t forbidden_count() const { return forbidden_.size(); }
  size_t lines_seen() const { return lines_; }

 private:
  std::vector<std::string> forbidden_;
  size_t lines_ = 0;
  int observer_ = 0;
};

// True when `text` is at least 8 characters, all ASCII letters and digits.
bool IsDistinctiveSecret(const std::string& text);

}  // namespace tarvix_fuzz

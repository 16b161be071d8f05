#pragma once

#include <cstdint>

#include "base/variant/variant.h"
#include "framework/model/model_impl.h"
#include "sdk/configure/configure_service.h"

namespace tarvix::shell {

// Application model 504: who is signed in. There is no account server behind this client: the
// user is signed in as a user at start, unless the setting "account.signed_in" is false; signing
// in (when the authorisation machine asks) succeeds after a short delay. The account's plan is
// the setting "account.type" ("free" unless set); a change of it or of the sign-in fires the
// account-info event. Numbers in sdk/common/account_model_ids.h.
class AccountModel : public framework::ModelImpl, public tarvixsdk::IConfigureValueDelegate {
 public:
  // sign_in_delay_ms: how long a sign-in takes.
  explicit AccountModel(int64_t sign_in_delay_ms);
  ~AccountModel() override;

  // Reads "account.signed_in" (default true) and "account.type".
  void Init() override;
  bool Call(int call_id, const base::variant::Variant& input, base::variant::Variant* output) override;
  void OnConfigureChange(int32_t id, const std::string& key, const base::variant::Variant& value,
                         int32_t state) override;

  int32_t auth_state() const { return auth_state_; }
  int32_t auth_type() const { return auth_type_; }
  int32_t account_type() const { return account_type_; }

 private:
  bool Authorize(const base::variant::Variant& input);
  void FinishSignIn(uint64_t attempt);
  void SetState(int32_t auth_state, int32_t auth_type);
  base::variant::Variant AccountInfo() const;
  void ReadAccountType();

  int64_t sign_in_delay_ms_;
  int32_t auth_state_;
  int32_t auth_type_ = 0;
  int32_t account_type_ = 0;
  int32_t pending_type_ = 0;
  uint64_t attempt_ = 0;
};

}  // namespace tarvix::shell

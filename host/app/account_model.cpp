/*
 * Keeps the client's account state with no server behind it: Init reads whether to start signed in
 * and which plan applies, Call answers the framework's account calls, and SetState fires the
 * auth-state and account-info events. A sign-in moves to authorizing, posts a delayed task to the
 * main looper, and FinishSignIn commits it only if no newer attempt has started since.
 * auth_state_, auth_type_, pending_type_ and attempt_ are shared between Authorize and
 * FinishSignIn.
 */
#include "account_model.h"

#include <memory>

#include "base/log/log.h"
#include "base/threading/looper_thread.h"
#include "sdk/common/account_model_ids.h"
#include "meeting_service/service_settings.h"
#include "sdk/configure/configure_service.h"

namespace tarvix::shell {

using base::variant::Variant;
namespace auth = framework::auth;

namespace {

struct AccountTypeName {
  const char* name;
  int32_t type;
};
// Setting names to plan types; the match is exact, so "Pro" or " pro" falls back to the free plan.
constexpr AccountTypeName kAccountTypes[] = {
    {"free", auth::kAccountTypeFree},
    {"pro", auth::kAccountTypePro},
    {"business", auth::kAccountTypeBusiness},
    {"enterprise", auth::kAccountTypeEnterprise},
};

}  // namespace

AccountModel::AccountModel(int64_t sign_in_delay_ms)
    : sign_in_delay_ms_(sign_in_delay_ms),
      auth_state_(auth::kAuthStateUnauthorized),
      account_type_(auth::kAccountTypeFree) {
  // The delegate is registered for the plan key, so a change to that setting reaches
  // OnConfigureChange.
  tarvixsdk::QueryConfigureService()->AddDelegate(tarvixsdk::kAccountTypeKey, this);
}

// The delegate base unregisters itself.
AccountModel::~AccountModel() = default;

void AccountModel::Init() {
  // An unset setting reads as true, so a fresh install starts signed in as a user.
  if (tarvixsdk::QueryConfigureService()->GetBool(tarvixsdk::kAccountSignedInKey, true)) {
    auth_state_ = auth::kAuthStateAuthorized;
    auth_type_ = auth::kAuthTypeUser;
  } else {
    auth_state_ = auth::kAuthStateUnauthorized;
    auth_type_ = 0;
  }
  ReadAccountType();
  TLOG(6) << "account starts " << (auth_state_ == auth::kAuthStateAuthorized ? "signed in" : "signed out")
          << ", account type " << account_type_;
}

void AccountModel::ReadAccountType() {
  // Reset first so an unset, null or unknown value leaves the free plan rather than the previous
  // one.
  account_type_ = auth::kAccountTypeFree;
  const Variant value = tarvixsdk::QueryConfigureService()->GetValue(tarvixsdk::kAccountTypeKey);
  if (value.IsNull()) return;
  // A non-string value is compared by its safe rendering, which also keeps a secret out of the
  // warning below.
  const std::string name = value.IsString() ? value.StringRef() : value.ToSafeString();
  for (const AccountTypeName& known : kAccountTypes) {
    if (name == known.name) {
      account_type_ = known.type;
      return;
    }
  }
  TLOG(1) << "setting account.type '" << name << "' is not free, pro, business or enterprise; the free plan applies";
}

// The arguments are ignored: the stored setting is read again, so the event carries whatever plan
// is stored now.
void AccountModel::OnConfigureChange(int32_t, const std::string&, const Variant&, int32_t) {
  ReadAccountType();
  TLOG(6) << "account type " << account_type_;
  FireEvent(auth::kAccountEventAccountInfoChanged, AccountInfo());
}

Variant AccountModel::AccountInfo() const {
  Variant info = Variant::MakeMap();
  info.Set("auth_type", Variant(auth_type_));
  info.Set("account_type", Variant(account_type_));
  info.Set("nickname", Variant(meeting_service::ServiceSettings::Profile(std::string()).nickname));
  info.Set("historical_meetings_switch", Variant(true));
  return info;
}

bool AccountModel::Call(int call_id, const Variant& input, Variant* output) {
  switch (call_id) {
    case auth::kAccountCallGetAuthState: {
      if (output) {
        *output = Variant::MakeMap();
        output->Set("auth_state", Variant(auth_state_));
      }
      return true;
    }
    case auth::kAccountCallGetAccountInfo:
      if (output) *output = AccountInfo();
      return true;
    case auth::kAccountCallIsNetworkAvailable:
      if (output) {
        *output = Variant::MakeMap();
        output->Set("network_available", Variant(true));
      }
      return true;
    case auth::kAccountCallAuthorize:
      return Authorize(input);
    default:
      TLOG(1) << "account model: unknown call " << call_id;
      return false;
  }
}

bool AccountModel::Authorize(const Variant& input) {
  // A missing auth_type reads as 0; the check below refuses any value other than user or visitor.
  const int32_t type = input.Get("auth_type").GetInt32(0);
  if (type != auth::kAuthTypeUser && type != auth::kAuthTypeVisitor) {
    TLOG(1) << "authorize with an unknown auth_type: " << input.ToSafeString();
    return false;
  }
  // Calling again for the type already held does not restart the delay.
  if (auth_state_ == auth::kAuthStateAuthorized && auth_type_ == type) {
    // Already there: report it again so a waiting machine moves on.
    SetState(auth_state_, auth_type_);
    return true;
  }
  pending_type_ = type;
  // Each Authorize takes a new attempt number. Example: visitor as attempt 1, then user as attempt
  // 2 within the delay; task 1 finds attempt_ is 2 and does nothing, task 2 signs in as user.
  const uint64_t attempt = ++attempt_;
  TLOG(6) << "signing in as " << type;
  // auth_type_ stays as it was while authorizing; the requested type waits in pending_type_.
  SetState(auth::kAuthStateAuthorizing, auth_type_);
  // A weak pointer, so a model destroyed before the delay ends is not called; the cast holds
  // because the pointer comes from this object.
  std::weak_ptr<framework::ModelImpl> weak = weak_from_this();
  base::threading::LooperThread::MainLooper()->PostDelayedTask(
      [weak, attempt]() {
        std::shared_ptr<framework::ModelImpl> self = weak.lock();
        if (self) static_cast<AccountModel*>(self.get())->FinishSignIn(attempt);
      },
      sign_in_delay_ms_);
  return true;
}

void AccountModel::FinishSignIn(uint64_t attempt) {
  // Also skips when the state has already left authorizing through another SetState.
  if (attempt != attempt_ || auth_state_ != auth::kAuthStateAuthorizing) return;
  TLOG(6) << "signed in as " << pending_type_;
  SetState(auth::kAuthStateAuthorized, pending_type_);
}

void AccountModel::SetState(int32_t auth_state, int32_t auth_type) {
  auth_state_ = auth_state;
  auth_type_ = auth_type;
  Variant event = Variant::MakeMap();
  event.Set("auth_state", Variant(auth_state_));
  event.Set("auth_type", Variant(auth_type_));
  event.Set("offline_reason", Variant(auth::kOfflineReasonNone));
  FireEvent(auth::kAccountEventAuthStateChanged, event);
  FireEvent(auth::kAccountEventAccountInfoChanged, AccountInfo());
}

}  // namespace tarvix::shell

#pragma once

#include <cstdint>

// The application account model: who is signed in and how. The shell implements it;
// tests script it. It sits in the sdk because the sdk's account predicates read it.
namespace framework::auth {

constexpr int kAccountModelId = 504;

// Call 10: output {"auth_state": int32} (values below).
constexpr int kAccountCallGetAuthState = 10;
// Call 3: output the account map {"auth_type": int32, "account_type": int32 (below), "nickname": string,
// "historical_meetings_switch": bool, ...}.
constexpr int kAccountCallGetAccountInfo = 3;
// Call 9: output {"network_available": bool}.
constexpr int kAccountCallIsNetworkAvailable = 9;
// Call 11: input {"auth_type": int32}; starts signing in; true when the attempt started.
// The outcome arrives as kAccountEventAuthStateChanged.
constexpr int kAccountCallAuthorize = 11;

// Event 2: {"auth_state": int32, "auth_type": int32, "offline_reason": int32}.
constexpr int kAccountEventAuthStateChanged = 2;
// Event 17: the account map of call 3 changed; the new map.
constexpr int kAccountEventAccountInfoChanged = 17;

constexpr int32_t kAuthStateUnauthorized = 0;
constexpr int32_t kAuthStateAuthorizing = 1;
constexpr int32_t kAuthStateAuthorized = 2;
constexpr int32_t kAuthStateOffline = 3;

constexpr int32_t kAuthTypeUser = 1;
constexpr int32_t kAuthTypeVisitor = 2;

// "account_type": the plan of the account. The free plan's meetings run under its limits.
constexpr int32_t kAccountTypeFree = 0;
constexpr int32_t kAccountTypePro = 1;
constexpr int32_t kAccountTypeBusiness = 2;
constexpr int32_t kAccountTypeEnterprise = 3;

// offline_reason of an offline state.
constexpr int32_t kOfflineReasonNone = 0;
constexpr int32_t kOfflineReasonNetwork = 1;

}  // namespace framework::auth

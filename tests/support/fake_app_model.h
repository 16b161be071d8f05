#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/variant/variant.h"
#include "framework/model/model_impl.h"

namespace tarvix_test {

// A scripted application model: answers each call id with a set reply (or a handler),
// records every call with its input, and fires events on demand.
//
//   auto meetings = FakeAppModel::Install(505);         // registered as application model 505
//   meetings->SetReply(26, base::variant::Variant(true));
//   ... run the view model ...
//   EXPECT_EQ(meetings->CallCount(3), 1);
//   meetings->FireEvent(13, payload);                    // a push
//
// Unscripted call ids answer false and leave the output untouched.
class FakeAppModel : public framework::ModelImpl {
 public:
  using Handler = std::function<bool(const base::variant::Variant& input, base::variant::Variant* output)>;
  struct CallRecord {
    int call_id;
    base::variant::Variant input;
  };

  FakeAppModel();
  ~FakeAppModel() override;

  // Makes one and registers it as application model app_model_id (replacing any other).
  // Uninstall or framework::module::GetModuleService()->Clear() removes it.
  static std::shared_ptr<FakeAppModel> Install(int app_model_id);
  static void Uninstall(int app_model_id);

  // The reply of call_id: output is set to `output`, the call answers `result`.
  void SetReply(int call_id, base::variant::Variant output, bool result = true);
  void SetHandler(int call_id, Handler handler);
  void ClearReply(int call_id);

  bool Call(int call_id, const base::variant::Variant& input, base::variant::Variant* output) override;

  const std::vector<CallRecord>& calls() const { return calls_; }
  int CallCount(int call_id) const;
  // Inputs of call_id in order.
  std::vector<base::variant::Variant> InputsOf(int call_id) const;
  // The input of the last call_id call; null when never called.
  base::variant::Variant LastInput(int call_id) const;
  void ClearCalls() { calls_.clear(); }

 private:
  std::map<int, Handler> handlers_;
  std::vector<CallRecord> calls_;
};

}  // namespace tarvix_test

/*
 * Scripts a framework model for tests. handlers_ maps each call id to a function that answers
 * Call, and calls_ logs every Call, scripted or not, in order. Install creates a model and
 * registers it under an application model id; the query methods only scan calls_.
 */
#include "support/fake_app_model.h"

#include "framework/module/module_service.h"

namespace tarvix_test {

using base::variant::Variant;

FakeAppModel::FakeAppModel() = default;
FakeAppModel::~FakeAppModel() = default;

std::shared_ptr<FakeAppModel> FakeAppModel::Install(int app_model_id) {
  auto model = std::make_shared<FakeAppModel>();
  framework::module::RegisterAppModuleModel(app_model_id, model);
  return model;
}

void FakeAppModel::Uninstall(int app_model_id) { framework::module::UnregisterAppModuleModel(app_model_id); }

void FakeAppModel::SetReply(int call_id, Variant output, bool result) {
  // Captures copies of output and result; with a null out pointer the call still answers result.
  handlers_[call_id] = [output, result](const Variant&, Variant* out) {
    if (out) *out = output;
    return result;
  };
}

void FakeAppModel::SetHandler(int call_id, Handler handler) { handlers_[call_id] = std::move(handler); }

void FakeAppModel::ClearReply(int call_id) { handlers_.erase(call_id); }

bool FakeAppModel::Call(int call_id, const Variant& input, Variant* output) {
  // Recorded before the lookup, so unscripted ids are counted too.
  calls_.push_back(CallRecord{call_id, input});
  auto it = handlers_.find(call_id);
  if (it == handlers_.end()) return false;
  // The copy keeps the handler alive if it calls SetReply, SetHandler or ClearReply on its own id,
  // which would replace or erase the map entry mid-call.
  Handler handler = it->second;  // a handler may re-script this model
  return handler(input, output);
}

int FakeAppModel::CallCount(int call_id) const {
  int count = 0;
  for (const CallRecord& record : calls_) count += record.call_id == call_id ? 1 : 0;
  return count;
}

std::vector<Variant> FakeAppModel::InputsOf(int call_id) const {
  std::vector<Variant> inputs;
  for (const CallRecord& record : calls_) {
    if (record.call_id == call_id) inputs.push_back(record.input);
  }
  return inputs;
}

Variant FakeAppModel::LastInput(int call_id) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->call_id == call_id) return it->input;
  }
  return Variant();
}

}  // namespace tarvix_test

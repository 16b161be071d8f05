#pragma once

#include "base/variant/variant.h"
#include "framework/model/model_impl.h"

namespace tarvix::shell {

// Application model 517: reads and writes host configuration values by key.
class ConfigurationModel : public framework::ModelImpl {
 public:
  ConfigurationModel();
  ~ConfigurationModel() override;

  bool Call(int call_id, const base::variant::Variant& input, base::variant::Variant* output) override;

 private:
  bool Read(const base::variant::Variant& input, base::variant::Variant* output);
  bool Write(const base::variant::Variant& input, base::variant::Variant* output);
};

}  // namespace tarvix::shell

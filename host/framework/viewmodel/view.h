#pragma once

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace framework {

// What a view model talks to. The desktop widget kit implements it; a view attaches itself to
// its view model (ViewModel::AttachView) and must detach before it is destroyed.
class HOST_API IView {
 public:
  virtual ~IView();
  // Every SetPropValue reaches here, also a repeated value or null.
  virtual void OnPropertyChanged(int prop_id, const base::variant::Variant& value) = 0;
};

}  // namespace framework

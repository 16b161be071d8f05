#pragma once

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/viewmodel/ui_view_model.h"

namespace framework {

// A view model with a state number and its data, published together as the map
// {"state": int32, "data": Variant} under kStatefulDataPropertyId.
class HOST_API StatefulViewModel : public UIViewModel {
 public:
  static constexpr int kStatefulDataPropertyId = 16842752;

  StatefulViewModel();
  ~StatefulViewModel() override;

  // Publishes (state, data) on every call, as SetPropValue does.
  void SetStatefulData(int state, const base::variant::Variant& data = {});
  // The state last published; 0 before any.
  int GetStatefulState() const;
  // The data last published; null before any.
  base::variant::Variant GetStatefulData() const;

  // The data published with state 0 when the first view is created (a text map, for example).
  // The base has none.
  virtual base::variant::Variant InitStatefulData();

  void OnViewCreated() override;
};

}  // namespace framework

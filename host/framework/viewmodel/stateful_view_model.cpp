/*
 * Stores a view model's state number and its data as one map property, so the two are always
 * written together and read back from the same value.
 */
#include "framework/viewmodel/stateful_view_model.h"

namespace framework {

using base::variant::Variant;

StatefulViewModel::StatefulViewModel() = default;
StatefulViewModel::~StatefulViewModel() = default;

void StatefulViewModel::SetStatefulData(int state, const Variant& data) {
  Variant value = Variant::MakeMap();
  value.Set("state", Variant(static_cast<int32_t>(state)));
  value.Set("data", data);
  SetPropValue(kStatefulDataPropertyId, std::move(value));
}

int StatefulViewModel::GetStatefulState() const { return GetPropValue(kStatefulDataPropertyId).Get("state").GetInt32(); }

Variant StatefulViewModel::GetStatefulData() const { return GetPropValue(kStatefulDataPropertyId).Get("data"); }

Variant StatefulViewModel::InitStatefulData() { return Variant(); }

void StatefulViewModel::OnViewCreated() {
  UIViewModel::OnViewCreated();
  // An existing value, such as one published before the first view was created, is kept. A null
  // initial value publishes nothing.
  if (HasPropValue(kStatefulDataPropertyId)) return;
  Variant initial = InitStatefulData();
  if (!initial.IsNull()) SetStatefulData(0, initial);
}

}  // namespace framework

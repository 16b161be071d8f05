#pragma once

#include <map>
#include <vector>

#include "base/variant/variant.h"
#include "framework/viewmodel/view.h"

namespace tarvix_test {

// A view that keeps every property set of the view model it is attached to.
class PropertyRecorder : public framework::IView {
 public:
  struct Change {
    int id;
    base::variant::Variant value;
  };
  void OnPropertyChanged(int prop_id, const base::variant::Variant& value) override {
    last[prop_id] = value;
    ++sets[prop_id];
    changes.push_back({prop_id, value});
  }
  // The latest value and the number of sets of each id, and every set in order.
  std::map<int, base::variant::Variant> last;
  std::map<int, int> sets;
  std::vector<Change> changes;
};

// A view for tests that only need one attached.
class NullView : public framework::IView {
 public:
  void OnPropertyChanged(int, const base::variant::Variant&) override {}
};

}  // namespace tarvix_test
